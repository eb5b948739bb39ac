// The save store's failures as the real start-up meets them: the error overlay on the root,
// over everything, with its message and button, and nothing saved over what is on disk.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "runtime/platform/Files.h"
#include "state/store/OneSQL.h"
#include "state/store/SqlErrorOverlayClip.h"
#include "state/store/StoreMessages.h"
#include "support/AppFixture.h"

namespace {

// Sets or clears the immutable flag of a folder: nothing can be created in it, whoever asks.
bool setImmutable(const std::string& dir, bool on) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

// The overlay's message as its text field shows it: line breaks come back as CR.
std::string shownText(const std::string& html) {
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        if (html.compare(i, 4, "<br>") == 0) {
            out += '\r';
            i += 4;
        } else {
            out += html[i++];
        }
    }
    return out;
}

class StateStoreStartupTest : public AppFixture {
  protected:
    void TearDown() override {
        setImmutable(storage(), false);
        std::filesystem::permissions(storage(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        rt::Files::setFreeSpaceForTest(std::nullopt);
        AppFixture::TearDown();
    }

    std::string storage() const { return folder + "/storage"; }
    std::string live() const { return storage() + "/pelmoraDB.db"; }
    std::string backup() const { return storage() + "/pelmoraDB_BACKUP.db"; }

    // A first run that ends with a key saved and backed up, as earlier play leaves the files.
    void seedSave() {
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        root->so->data["probe"] = "saved";
        ASSERT_TRUE(root->so->flush());
        root->so->backupEXE();
        relaunch(false);
    }

    // Leaves the storage folder empty and refusing new files; false where this machine cannot.
    bool readOnlyStorage() {
        relaunch(true);
        std::filesystem::permissions(
            storage(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        setImmutable(storage(), true);
        const bool refused = !rt::Files::writeAll(storage() + "/probe", "x");
        return refused;
    }

    // The overlay clip when it is the root's top child.
    SqlErrorOverlayClip* overlayOnTop() {
        if (root->numChildren() == 0) return nullptr;
        return dynamic_cast<SqlErrorOverlayClip*>(root->getChildAt(root->numChildren() - 1));
    }

    void tapCentre(rt::DisplayObject* o) {
        const rt::Rect b = o->getBounds(&rt::Runtime::get().stage());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
};

TEST_F(StateStoreStartupTest, EveryFailureShowsItsOverlayOnTheRootAndSavesNothing) {
    struct Case {
        const char* what;
        std::function<bool()> prepare;  // false: this machine cannot make the failure
        const char* profile;
        std::function<std::string()> message;
        bool button;
    };
    const std::string garbage(8192, '\x5a');
    const Case cases[] = {
        {"a garbage live file newer than its backup",
         [&] {
             rt::Files::writeAll(live(), garbage);
             auto t = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
             std::filesystem::last_write_time(live(), t);
             return true;
         },
         "desktop",
         [&] { return StoreMessages::saveDataFailure(1, OneSQL::fileDateToString(backup())); },
         true},
        {"a storage path that is a regular file",
         [&] {
             relaunch(true);
             std::filesystem::remove_all(storage());
             return rt::Files::writeAll(storage(), "not a folder");
         },
         "desktop", [] { return StoreMessages::saveDataFailure(1, ""); }, false},
        {"a read-only storage folder", [&] { return readOnlyStorage(); }, "desktop",
         [] { return StoreMessages::saveDataFailure(1, ""); }, false},
        {"a missing master file",
         [&] { return rt::Files::remove(folder + "/install/pelmoraDB_Master.db"); }, "ios",
         [] { return StoreMessages::MASTER_MISSING; }, false},
        {"a full disk",
         [&] {
             rt::Files::setFreeSpaceForTest(OneSQL::MIN_FREE_BYTES - 1);
             return true;
         },
         "desktop", [] { return StoreMessages::freeSpace(OneSQL::MIN_FREE_BYTES - 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seedSave();
        if (!c.prepare()) {
            std::printf("skipped on this machine: %s\n", c.what);
            TearDown();
            SetUp();
            continue;
        }
        const auto liveBefore = rt::Files::readAll(live());
        useProfile(std::string(c.profile) == "ios" ? rt::DeviceProfile::ios()
                                                   : rt::DeviceProfile::desktop());
        lines.clear();
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        step(5);

        const std::string message = c.message();
        EXPECT_EQ(OneSQL::instance()->overlay.message(), message);
        SqlErrorOverlayClip* clip = overlayOnTop();
        ASSERT_TRUE(clip) << "the overlay is not the root's top child";
        EXPECT_TRUE(clip->visible());
        EXPECT_EQ(clip->textF->text(), shownText(message));
        EXPECT_EQ(clip->errBtn->visible(), c.button);
        if (c.button) {
            EXPECT_EQ(clip->errBtnText->text(), StoreMessages::RESTORE_BUTTON);
        }
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l == "[OneSQL] <ERROR> disp_err_pop() @ " + StoreMessages::logText(message);
        }));

        // The game runs on in memory; what is on disk stays as it was, and the run does not
        // end as a success.
        root->so->data["probe"] = "overwritten";
        EXPECT_FALSE(root->so->flush());
        platformEvent(rt::Event::EXITING);
        EXPECT_EQ(rt::Lifecycle::exitCode(), 1);
        EXPECT_EQ(rt::Files::readAll(live()), liveBefore);

        TearDown();
        SetUp();
    }
}

TEST_F(StateStoreStartupTest, TheOverlaysButtonRestoresTheBackupForTheNextStart) {
    seedSave();
    ASSERT_TRUE(rt::Files::writeAll(live(), std::string(8192, '\x5a')));
    std::filesystem::last_write_time(
        live(), std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    step();  // the title's own full-screen ad joined the root on top; the overlay is back above
    SqlErrorOverlayClip* clip = overlayOnTop();
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->errBtn->visible());
    // The player's tap, on the button where it is drawn.
    tapCentre(clip->errBtn.get());
    step();
    tapCentre(clip->errBtn.get());  // a second tap restores nothing more
    step();
    EXPECT_EQ(clip->textF->text(), shownText(StoreMessages::RESTORE_SUCCEEDED));
    EXPECT_FALSE(clip->errBtn->visible());
    EXPECT_EQ(rt::Files::readAll(live()), rt::Files::readAll(backup()));

    relaunch(false);
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_EQ(overlayOnTop(), nullptr);
    EXPECT_FALSE(OneSQL::instance()->overlay.isShown());
    EXPECT_EQ(root->so->data.get("probe"), Value("saved"));
}

TEST_F(StateStoreStartupTest, AMissingLiveFileIsRestoredFromItsBackupAndTheGameSavesOn) {
    seedSave();
    ASSERT_TRUE(rt::Files::remove(live()));
    lines.clear();
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_EQ(overlayOnTop(), nullptr);
    EXPECT_FALSE(OneSQL::instance()->overlay.isShown());
    EXPECT_EQ(root->so->data.get("probe"), Value("saved"));
    root->so->data["after"] = 1;
    EXPECT_TRUE(root->so->flush());
    EXPECT_EQ(saved("after"), "1");
    EXPECT_EQ(saved("probe"), "saved");
}

}  // namespace
