#pragma once

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "support/XWindows.h"

// A display of the test's own (a virtual X server, started for it and ended with it), as a user
// at it: windows found by title, what they show, and the mouse and keys through the server's test
// extension (real input, as from the devices). Its own, so that the windows, the pointer and the
// keyboard of tests running beside it are not its.
class XDisplay {
  public:
    XDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        server_ = ::fork();
        if (server_ == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                    "1280x1400x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server writes its display number once it takes clients.
        std::string number;
        char c;
        while (server_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        // A window may go between being listed and being asked about (a program's passing
        // windows): the answer is then no window, not the end of the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        d_ = XOpenDisplay(name_.c_str());
    }
    ~XDisplay() {
        if (d_) XCloseDisplay(d_);
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Its name, for a program's DISPLAY.
    const std::string& name() const { return name_; }
    bool open() const { return d_ != nullptr; }
    Display* display() const { return d_; }
    std::vector<Window> windowsTitled(const std::string& title) const {
        return ::windowsTitled(d_, title);
    }

    // Where a window lies on the screen, and its size.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry geometry(Window w) const {
        XWindowAttributes a{};
        Geometry g;
        if (!XGetWindowAttributes(d_, w, &a)) return g;
        Window child;
        XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &g.x, &g.y, &child);
        g.width = a.width;
        g.height = a.height;
        return g;
    }

    // The window's pixels as the screen shows them (opaque).
    rt::BitmapDataPtr pixels(Window w) const {
        const Geometry g = geometry(w);
        if (g.width <= 0 || g.height <= 0) return nullptr;
        XImage* image =
            XGetImage(d_, w, 0, 0, unsigned(g.width), unsigned(g.height), AllPlanes, ZPixmap);
        if (!image) return nullptr;
        auto out = std::make_shared<rt::BitmapData>(g.width, g.height, false, 0xFF000000u);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                out->setPixel32(x, y, 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu));
        XDestroyImage(image);
        return out;
    }

    // A left click at a point of the window.
    void click(Window w, int x, int y) {
        const Geometry g = geometry(w);
        XTestFakeMotionEvent(d_, DefaultScreen(d_), g.x + x, g.y + y, CurrentTime);
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XFlush(d_);
    }
    // The keys pressed in order and let go in the reverse order, the pointer over the window
    // (without a window manager the keyboard goes to the window under the pointer).
    void keys(Window w, const std::vector<KeySym>& chord) {
        const Geometry g = geometry(w);
        XTestFakeMotionEvent(d_, DefaultScreen(d_), g.x + g.width / 2, g.y + g.height / 2,
                             CurrentTime);
        for (KeySym k : chord) XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, k), True, CurrentTime);
        for (auto k = chord.rbegin(); k != chord.rend(); ++k)
            XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, *k), False, CurrentTime);
        XFlush(d_);
    }

  private:
    pid_t server_ = -1;
    std::string name_;
    Display* d_ = nullptr;
};
