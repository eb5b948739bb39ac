/*
 * Checks what the system and movie-clip base classes give their subclasses: log lines by level,
 * the activate and exit hooks, and shortcuts to the save store. Two probes make the inherited
 * members callable from a test. A log call feeds both the log and a sink if one is set; a stored
 * value goes into the root's map and is saved only by a flush, so tests that need the root call
 * boot() first.
 */
#include "util/BaseClass.h"

#include "services/SystemBaseClass.h"
#include "support/AppFixture.h"
#include "support/RecordingSink.h"
#include "util/BaseMovieClipClass.h"

namespace {

class Probe : public SystemBaseClass {
  public:
    explicit Probe(bool debug = false) : SystemBaseClass("Probe", debug) {}
    using SystemBaseClass::flushDB;
    using SystemBaseClass::getFromDB;
    using SystemBaseClass::logDebug;
    using SystemBaseClass::logError;
    using SystemBaseClass::logInfo;
    using SystemBaseClass::logWarning;
    using SystemBaseClass::setForDB;
    bool active() const { return isActive; }
    bool linked() const { return main != nullptr; }
    // The disposed flag as seen from the "exit()" debug line.
    void logDebug(const std::string& text) override {
        // exit() logs through this override, so the suffix records whether the flag was already
        // set when the line was written. Setting it after logging would lose the suffix and fail
        // the exit test.
        SystemBaseClass::logDebug(text + (isDisposed ? " (disposed)" : ""));
    }
};

class ClipProbe : public BaseMovieClipClass {
  public:
    // The second text is the name in the log lines until setName() replaces it.
    ClipProbe() : BaseMovieClipClass("LoadingIn", "DataIkouPop") {}
    using BaseMovieClipClass::logInfo;
};

using ServicesBaseClassTest = AppFixture;

TEST_F(ServicesBaseClassTest, LogLevelsWriteTheirLinesAndThenTheSink) {
    // Made before the probe, which gets only a bare pointer, so that it is destroyed after it.
    auto sink = std::make_unique<RecordingSink>();
    Probe quiet;
    quiet.setLogger(sink.get());
    quiet.logDebug("hidden");
    quiet.logInfo("i");
    quiet.logWarning("w");
    quiet.logError("e");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[Probe] i", "[Probe] <WARNING> w", "[Probe] <ERROR> e"}));
    EXPECT_EQ(sink->calls,
              (std::vector<std::string>{"info Probe i", "warning Probe w", "error Probe e"}));

    lines.clear();
    sink->calls.clear();
    quiet.setDebugLogEnabled();
    quiet.logDebug("shown");
    EXPECT_EQ(lines, std::vector<std::string>{"[Probe] shown"}) << "a debug line has the info form";
    EXPECT_EQ(sink->calls, std::vector<std::string>{"info Probe shown"});

    lines.clear();
    auto clip = rt::make<ClipProbe>();
    clip->logInfo("a");
    clip->setName("Renamed");
    clip->logInfo("b");
    EXPECT_EQ(lines, (std::vector<std::string>{"[DataIkouPop] a", "[Renamed] b"}));
}

TEST_F(ServicesBaseClassTest, HooksAndExitOfASystemObject) {
    boot();
    // Debug is on because the exit line is a debug line and would be hidden otherwise.
    Probe p(true);
    EXPECT_TRUE(p.linked());
    EXPECT_TRUE(p.active());
    p.onDeactivate();
    EXPECT_FALSE(p.active());
    p.onActivate();
    EXPECT_TRUE(p.active());
    lines.clear();
    p.exit();
    EXPECT_TRUE(p.disposed());
    EXPECT_FALSE(p.linked());
    EXPECT_EQ(lines, std::vector<std::string>{"[Probe] exit() (disposed)"}) << "disposed first";
}

TEST_F(ServicesBaseClassTest, SaveStoreShortcutsReadWhatIsStoredAndFlushOnlyWhenAsked) {
    boot();
    Probe p;
    root->so->data["zero"] = 0;
    root->so->data["empty"] = "";
    root->so->data["gone"] = nullptr;
    // Of the four reads below, only null and the missing key give way to this default.
    const Value def = 7;
    EXPECT_EQ(p.getFromDB("zero", def).toNumber(), 0) << "0 is a value, not the default";
    EXPECT_TRUE(p.getFromDB("empty", def).isText());
    EXPECT_EQ(p.getFromDB("gone", def).toNumber(), 7);
    EXPECT_EQ(p.getFromDB("missing", def).toNumber(), 7);

    p.setForDB("k", 3);
    EXPECT_EQ(root->so->data.get("k").toInt(), 3);
    EXPECT_FALSE(saved("k")) << "the map only";
    p.setForDB("k2", std::string("v"), true);
    EXPECT_EQ(saved("k"), "3") << "any flush writes it";
    EXPECT_EQ(saved("k2"), "v");
}

}  // namespace
