/*
 * Turns a JSON list of drawing commands into PNG files with cairo. parse() checks the recipe,
 * keeps its size and commands and tries them once on a tiny surface; draw() then runs the same
 * commands on a surface of the real size and writes it out. Both hand the commands to a Painter,
 * which keeps the current fill and line from one command to the next. Painter reports bad commands
 * by exception, and parse() and draw() turn these into an error text and false. draw() relies on a
 * parse() that succeeded.
 */
#include "BitmapRecipe.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

using nlohmann::json;

namespace {

// Channels run from 0 to 1, as cairo takes them.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// h is in degrees, s and l run from 0 to 1. Each channel uses the same curve, shifted by k. For h
// = 120, s = 1, l = 0.5, f(0) and f(4) give 0 and f(8) gives 1: pure green.
Rgb hsl(double h, double s, double l) {
    auto f = [&](double k) {
        double kk = std::fmod(k + h / 30, 12);
        double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({kk - 3, 9 - kk, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

// Hues by number, a golden angle apart, so neighbouring levels never look alike.
double hueOf(int n) {
    // Number 1 gives 0 degrees, 2 gives 137.508, 3 gives 275.016, and 4 wraps round from 412.524
    // to 52.524.
    return std::fmod((n - 1) * 137.508, 360);
}

// Runs one picture's commands on a context that it borrows and does not destroy. A new Painter has
// neither fill nor line, so shapes drawn before the first "fill" or "line" leave no mark.
class Painter {
  public:
    Painter(cairo_t* cr, int n) : cr_(cr), n_(n) {}

    // Checks each command's name here, so that command() and the error text in num() can read c[0]
    // as a string.
    void run(const json& commands) {
        for (const json& c : commands) {
            if (!c.is_array() || c.empty() || !c[0].is_string())
                throw std::runtime_error("a command is a list that starts with its name");
            command(c);
        }
    }

  private:
    // i is the position in the command's list, where 0 is the name, so the first argument is 1. A
    // missing argument gets the same error as one of the wrong type.
    double num(const json& c, size_t i) const {
        if (i >= c.size() || !c[i].is_number())
            throw std::runtime_error(c[0].get<std::string>() + ": argument " + std::to_string(i) +
                                     " must be a number");
        return c[i].get<double>();
    }

    // "#RRGGBB" or "hue:S:L" (hue from the picture's number, saturation and lightness in %).
    Rgb colour(const json& v) const {
        if (!v.is_string()) throw std::runtime_error("a colour is a text");
        std::string s = v.get<std::string>();
        if (s.rfind("hue:", 0) == 0) {
            double sat = 0, light = 0;
            if (std::sscanf(s.c_str(), "hue:%lf:%lf", &sat, &light) != 2)
                throw std::runtime_error("bad colour " + s);
            return hsl(hueOf(n_), sat / 100, light / 100);
        }
        if (s.size() != 7 || s[0] != '#') throw std::runtime_error("bad colour " + s);
        unsigned rgb = std::stoul(s.substr(1), nullptr, 16);
        // "#FF8000" gives 255, 128 and 0, which become 1, about 0.502 and 0.
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
    }

    // Finishes every shape except text. The fill comes first, so the inner half of the line lies
    // on top of it.
    void paint() {
        if (fillOn_) {
            cairo_set_source_rgba(cr_, fill_.r, fill_.g, fill_.b, fillAlpha_);
            cairo_fill_preserve(cr_);
        }
        if (lineOn_) {
            cairo_set_line_width(cr_, lineWidth_);
            cairo_set_source_rgba(cr_, line_.r, line_.g, line_.b, lineAlpha_);
            cairo_stroke_preserve(cr_);
        }
        // The preserve calls above keep the path, so it is dropped here; otherwise the next shape
        // would be painted together with this one.
        cairo_new_path(cr_);
    }

    // Adds a unit circle to the path under a stretched matrix. The path survives cairo_restore()
    // but the stretching does not, so paint() strokes it with a line of even width. Both radii
    // must be other than 0, as cairo accepts no scale that cannot be inverted.
    void ellipse(double cx, double cy, double rx, double ry) {
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, rx, ry);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr_);
    }

    // "fill", "nofill", "line" and "noline" only change the state for later commands; the others
    // draw at once. Missing arguments throw, either from num() or from at().
    void command(const json& c) {
        const std::string name = c[0].get<std::string>();
        if (name == "fill") {
            fillOn_ = true;
            fill_ = colour(c.at(1));
            fillAlpha_ = c.size() > 2 ? num(c, 2) : 1;
        } else if (name == "nofill") {
            fillOn_ = false;
        } else if (name == "line") {
            lineOn_ = true;
            lineWidth_ = num(c, 1);
            line_ = colour(c.at(2));
            lineAlpha_ = c.size() > 3 ? num(c, 3) : 1;
        } else if (name == "noline") {
            lineOn_ = false;
        } else if (name == "rect") {
            cairo_rectangle(cr_, num(c, 1), num(c, 2), num(c, 3), num(c, 4));
            paint();
        } else if (name == "rrect") {
            double x = num(c, 1), y = num(c, 2), w = num(c, 3), h = num(c, 4);
            // The fifth argument is a corner's diameter, held to the shorter side. With w = 100, h
            // = 40 and 60 given, r is the smaller of 30 and 20, so the ends become half circles.
            double r = std::min(num(c, 5) / 2, std::min(w, h) / 2);
            // Keeps cairo from drawing a line from an earlier point to the first arc. The arcs
            // then run clockwise from the top right, and cairo joins them with the straight sides.
            cairo_new_sub_path(cr_);
            cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
            cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
            cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
            cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr_);
            paint();
        } else if (name == "circle") {
            ellipse(num(c, 1), num(c, 2), num(c, 3), num(c, 3));
            paint();
        } else if (name == "ellipse") {
            // The arguments are a box, not a centre: 10, 20, 100, 40 give the centre (60, 40) and
            // the radii 50 and 20.
            ellipse(num(c, 1) + num(c, 3) / 2, num(c, 2) + num(c, 4) / 2, num(c, 3) / 2,
                    num(c, 4) / 2);
            paint();
        } else if (name == "poly") {
            // The name and three pairs make 7 entries. An even size means that an x has no y.
            if (c.size() < 7 || c.size() % 2 == 0)
                throw std::runtime_error("poly: at least three x, y pairs");
            cairo_move_to(cr_, num(c, 1), num(c, 2));
            for (size_t i = 3; i + 1 < c.size(); i += 2)
                cairo_line_to(cr_, num(c, i), num(c, i + 1));
            cairo_close_path(cr_);
            paint();
        } else if (name == "star") {
            // ["star", cx, cy, outer radius, inner radius, points]
            double cx = num(c, 1), cy = num(c, 2), ro = num(c, 3), ri = num(c, 4);
            int points = static_cast<int>(num(c, 5));
            for (int i = 0; i < 2 * points; ++i) {
                // Starts straight up, as y grows downwards, and alternates outer and inner
                // corners. Five points make ten corners, 36 degrees apart.
                double a = -M_PI / 2 + i * M_PI / points, r = i % 2 ? ri : ro;
                if (i == 0)
                    cairo_move_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
                else
                    cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            cairo_close_path(cr_);
            paint();
        } else if (name == "crumbs") {
            // ["crumbs", cx, cy, radius, count, dot radius]: dots on a ring, placed by the
            // picture's number so every level's batter differs a little.
            double cx = num(c, 1), cy = num(c, 2), r = num(c, 3), dot = num(c, 5);
            int count = static_cast<int>(num(c, 4));
            // Seeded from the picture's number alone, so the ring does not depend on which
            // pictures were drawn before it.
            std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(n_ + 1);
            auto next = [&seed] {
                seed = seed * 1664525u + 1013904223u;
                // Uses the upper 24 bits, which gives a value from 0 up to but not including 1.
                return (seed >> 8) / double(1 << 24);
            };
            for (int i = 0; i < count; ++i) {
                // Each dot moves by less than 0.6 of its own slot, so dots keep their order. With
                // 10 dots a slot is 36 degrees and the shift stays under 21.6.
                double a = 2 * M_PI * (i + next() * 0.6) / count;
                // The distance varies by up to 8 percent each way: 92 to 108 for a radius of 100.
                double rr = r * (0.92 + 0.16 * next());
                ellipse(cx + rr * std::cos(a), cy + rr * std::sin(a), dot * (0.7 + 0.6 * next()),
                        dot * (0.7 + 0.6 * next()));
                paint();
            }
        } else if (name == "text") {
            // ["text", text, cx, cy, size, bold?]: centred on (cx, cy); the outline is the line.
            if (c.size() < 5 || !c[1].is_string())
                throw std::runtime_error("text: text, cx, cy, size");
            std::string text = rt::BitmapFamily::withNumber(c[1].get<std::string>(), n_);
            cairo_select_font_face(cr_, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL,
                                   c.size() > 5 && c[5].is_boolean() && c[5].get<bool>()
                                       ? CAIRO_FONT_WEIGHT_BOLD
                                       : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr_, num(c, 4));
            cairo_text_extents_t ext;
            cairo_text_extents(cr_, text.c_str(), &ext);
            // The bearings lead from the pen's start to the edge of the visible ink, so the ink is
            // centred and not the advance width. With cx = 100, x_bearing = 2 and width = 40, the
            // pen starts at 78 and the ink covers 80 to 120.
            cairo_move_to(cr_, num(c, 2) - ext.x_bearing - ext.width / 2,
                          num(c, 3) - ext.y_bearing - ext.height / 2);
            cairo_text_path(cr_, text.c_str());
            // The outline goes first here, the reverse of paint(), so the fill covers its inner
            // half and the letters keep their full thickness.
            if (lineOn_) {
                cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_width(cr_, lineWidth_);
                cairo_set_source_rgba(cr_, line_.r, line_.g, line_.b, lineAlpha_);
                cairo_stroke_preserve(cr_);
            }
            // Text is filled even after "nofill": opaque, in the last fill colour, or black if
            // none was set.
            cairo_set_source_rgba(cr_, fill_.r, fill_.g, fill_.b, fillOn_ ? fillAlpha_ : 1);
            cairo_fill(cr_);
        } else {
            throw std::runtime_error("unknown command " + name);
        }
    }

    cairo_t* cr_;
    int n_;
    bool fillOn_ = false, lineOn_ = false;
    Rgb fill_, line_;
    double fillAlpha_ = 1, lineAlpha_ = 1, lineWidth_ = 1;
};

}  // namespace

// error must not be null, as every failure writes to it. Members are set as the checks go on, so
// after a failure the recipe may be half filled and must not be drawn.
bool BitmapRecipe::parse(const json& j, std::string* error) {
    std::string where = j.is_object() && j.contains("name") && j["name"].is_string()
                            ? j["name"].get<std::string>()
                            : j.dump().substr(0, 60);
    auto fail = [&](const std::string& why) {
        *error = "bitmap recipe " + where + ": " + why;
        return false;
    };
    std::string why;
    if (!family_.parse(j, &why)) return fail(why);
    if (!j.contains("width") || !j["width"].is_number_integer() || !j.contains("height") ||
        !j["height"].is_number_integer())
        return fail("whole-number \"width\" and \"height\" are required");
    width_ = j["width"].get<int>();
    height_ = j["height"].get<int>();
    if (width_ <= 0 || height_ <= 0 || width_ > 4096 || height_ > 4096)
        return fail("the size must lie between 1 and 4096");
    if (j.contains("sized") && !j["sized"].is_boolean()) return fail("\"sized\" is true or false");
    sized_ = j.contains("sized") && j["sized"].get<bool>();
    if (sized_) {
        // In a sized family the numbers are edge lengths in pixels, so each must pass the same
        // limits as width and height.
        if (family_.numbers().empty()) return fail("a sized family needs its sizes as \"numbers\"");
        for (int n : family_.numbers())
            if (n <= 0 || n > 4096) return fail("a size must lie between 1 and 4096");
    }
    if (!j.contains("draw") || !j["draw"].is_array()) return fail("\"draw\" list is missing");
    commands_ = j["draw"];
    // A dry run on a tiny picture finds malformed commands before any file is written.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    bool ok = true;
    try {
        // Uses the first number, or 0 for a family without numbers. Almost nothing lands on the
        // surface, but each command still has its arguments checked.
        Painter(cr, family_.numbers().empty() ? 0 : family_.numbers().front()).run(commands_);
    } catch (const std::exception& e) {
        ok = fail(std::string("draw: ") + e.what());
    }
    // Reached after a failed run too, since the catch above does not return.
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return ok;
}

// For a sized family n is the edge of a square picture; otherwise it is the picture's number and
// the recipe's own size applies.
bool BitmapRecipe::draw(int n, const std::string& path, std::string* error) const {
    const int w = sized_ ? n : width_, h = sized_ ? n : height_;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // Commands keep using the recipe's coordinates. With a width of 512 and n = 128 the scale is
    // 0.25, so x = 512 lands on the right edge, and line widths shrink too. The casts matter: in
    // whole numbers 128 / 512 would be 0.
    if (sized_) cairo_scale(cr, double(w) / width_, double(h) / height_);
    bool ok = true;
    try {
        // A size is no picture number: every size shows the same drawing.
        Painter(cr, sized_ ? 0 : n).run(commands_);
    } catch (const std::exception& e) {
        *error = "bitmap recipe " + family_.pattern() + ": " + e.what();
        ok = false;
    }
    cairo_destroy(cr);
    // Writes only after a clean run, so a failed command leaves no partly drawn file. The surface
    // outlives the context destroyed above.
    if (ok && cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        *error = "cannot write " + path;
        ok = false;
    }
    cairo_surface_destroy(s);
    return ok;
}
