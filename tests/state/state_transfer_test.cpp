/*
 * Plays the transfer of a save between devices through the popup, with a FakeServer as the host
 * and one storage folder per device. startOn() boots the app on such a folder, the helpers tap and
 * fill the popup's panels, and settle() waits for the request to end. Results are read in several
 * places: the panels, the running store in root->so, the database file on disk, the requests the
 * server got and the log. The failure tests check that a refused transfer leaves the game saving
 * to its own file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fake_server/FakeServer.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Base64.h"
#include "runtime/platform/Clipboard.h"
#include "runtime/platform/Files.h"
#include "scene/MainScene.h"
#include "screens/DataIkouPop.h"
#include "state/MyHTTP.h"
#include "support/AppFixture.h"
#include "support/FakeServerRun.h"

namespace {

using Fault = FakeServer::Fault;

// Builds a database file from SQL, for the downloads a tampered server could send.
std::string databaseBytes(const std::string& dir, const std::vector<std::string>& sql) {
    std::string path = dir + "/made.db";
    // A file left by an earlier call would already hold the table, and CREATE TABLE would fail on
    // it.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    for (const auto& s : sql)
        EXPECT_EQ(sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr), 0) << s;
    // Closed before the read, so that the bytes come from a finished file.
    sqlite3_close(db);
    // The result is dereferenced unchecked, so dir must be a folder that can be written and read.
    return *rt::Files::readAll(path);
}

const std::string kTable =
    "CREATE TABLE etc_data_pelmora (key TEXT NOT NULL PRIMARY KEY ASC, value TEXT, type TEXT)";

// The key and id are pasted into the SQL as they are, so they must not contain a single quote. The
// marker row tells an installed download from the game's own data.
std::vector<std::string> saveRows(const std::string& key, const std::string& id) {
    return {kTable, "INSERT INTO etc_data_pelmora VALUES ('savekey', '" + key + "', 'P')",
            "INSERT INTO etc_data_pelmora VALUES ('rand_id', '" + id + "', 'P')",
            "INSERT INTO etc_data_pelmora VALUES ('marker', 'imported', 'P')"};
}

// Each device is a subfolder of the fixture's folder, so startOn() with a name used before finds
// the files of the earlier start. The server is a member and outlives those restarts, which is how
// one device can fetch what another has sent.
class StateTransferTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Set before a test calls startOn(), so the host is in place when the app boots.
        setenv("PELMORA_API_HOST", server.host().c_str(), 1);
        rt::Clipboard::clear();
    }
    void TearDown() override {
        // The popup is a singleton that can outlast a scene, so it is disposed before the base
        // class takes the app down.
        if (DataIkouPop::instance()) DataIkouPop::instance()->dispose();
        rt::Paths::setStorageDir(folder + "/storage");
        AppFixture::TearDown();
        unsetenv("PELMORA_API_HOST");
    }

    // A start of the app on a device's storage folder, up to the started title scene.
    void startOn(const std::string& device) {
        // A popup from the previous start must not carry over into the new one.
        if (DataIkouPop::instance()) DataIkouPop::instance()->dispose();
        relaunch(false);
        std::filesystem::create_directories(folder + "/" + device);
        // Has to come before boot(), so that the app opens this device's database and not the
        // previous one's.
        rt::Paths::setStorageDir(folder + "/" + device);
        boot();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GT(stepUntilStarted(), 0);
        passTitleAd();
        ASSERT_TRUE(runUntilIdle(true));
    }
    std::string liveFile(const std::string& device) const {
        return folder + "/" + device + "/pelmoraDB.db";
    }
    // Reads the database file and not the running store, so it proves what was really written. An
    // absent row gives no value, which differs from a row with blank text. The arguments are in
    // the reverse order of saved().
    std::optional<std::string> rowOf(const std::string& file, const std::string& key) {
        return saved(key, file);
    }

    DataIkouPop* pop() { return DataIkouPop::instance(); }
    // Gives null when either the panel or the child is missing; tapOn() turns that into a failure
    // naming both.
    rt::DisplayObject* control(const std::string& panel, const std::string& name) {
        rt::Clip* p = pop()->panel(panel);
        return p ? p->getChildByName(name) : nullptr;
    }
    // True only if the popup is shown, the panel is visible and, when a name is given, that child
    // is visible too. A missing panel or child counts as not visible, so a mistyped name would let
    // an EXPECT_FALSE pass. The popup must exist.
    bool visible(const std::string& panel, const std::string& name = "") {
        rt::Clip* p = pop()->panel(panel);
        if (!p || !p->visible() || !DataIkouPop::isShown()) return false;
        return name.empty() || (p->getChildByName(name) && p->getChildByName(name)->visible());
    }
    bool busyShown() { return pop()->mc->getChildByName("tushinchu")->visible(); }
    rt::TextField* field(const std::string& panel, const std::string& holder,
                         const std::string& name) {
        return pop()->panel(panel)->child<rt::Clip>(holder)->child<rt::TextField>(name);
    }
    // Taps a control where it is drawn, `times` in a row before the callbacks run.
    void tapOn(const std::string& panel, const std::string& name, int times = 2) {
        rt::DisplayObject* c = control(panel, name);
        ASSERT_TRUE(c) << panel << "." << name;
        // The bounds are taken in stage coordinates, which the taps use. A control at x 100 with
        // width 40 is tapped at 120.
        rt::Rect b = c->getBounds(&rt::Runtime::get().stage());
        // The taps come with no step between them, so by default each control gets a double tap,
        // and the request counts in the tests show that it acts once.
        for (int i = 0; i < times; ++i) tap(b.x + b.width / 2, b.y + b.height / 2);
        step(2);
    }
    // Waits for the popup's request to end.
    void settle() {
        // The end of busy comes first, then idle, so that work set off by the answer is done
        // before the test looks at the panels.
        ASSERT_TRUE(runUntil([&] { return !pop()->busy; }, true));
        ASSERT_TRUE(runUntilIdle(true));
    }
    // Needs the receive panel to be open. It does not judge the outcome, so it serves accepted and
    // refused saves alike.
    void receive(const std::string& key, const std::string& id) {
        field("jusin_in", "input_mc", "savekey_txt")->setText(key);
        field("jusin_in", "input_mc", "rand_id_txt")->setText(id);
        tapOn("jusin_in", "jusinBtn");
        settle();
    }
    void openReceivePanel() {
        DataIkouPop::show();
        tapOn("top_in", "torikomuBtn");
        ASSERT_TRUE(visible("jusin_in"));
    }

    FakeServer server;
};

TEST_F(StateTransferTest, ASaveSentFromOneDeviceIsTheStateOfTheOtherAtItsNextStart) {
    startOn("deviceA");
    root->so->data["marker"] = "from A";
    root->so->flush();
    // Fixes the key and id that the server hands out next, so the test can look for them in the
    // fields, the clipboard and the log.
    server.setNextKey("AB12CD34", "5678");

    DataIkouPop::show();
    ASSERT_TRUE(visible("top_in"));
    tapOn("top_in", "okuruBtn");
    ASSERT_TRUE(visible("sousin_in"));
    EXPECT_FALSE(visible("top_in"));
    tapOn("sousin_in", "sendBtn");
    EXPECT_TRUE(busyShown());
    settle();
    EXPECT_FALSE(busyShown());
    ASSERT_TRUE(visible("sousin2_in"));
    EXPECT_EQ(server.requestsTo(FakeServer::GET_SAVEKEY).size(), 1u);  // one send for two taps
    EXPECT_EQ(field("sousin2_in", "send_ok_mc", "savekey_txt")->text(), "AB12CD34");
    EXPECT_EQ(field("sousin2_in", "send_ok_mc", "rand_id_txt")->text(), "5678");
    // The row is "1" while a sent save is outstanding; a cancel sets it to "0", as another test
    // shows.
    EXPECT_EQ(rowOf(liveFile("deviceA"), "dataikou"), "1");
    const std::string user = *rowOf(liveFile("deviceA"), "kv_user_id");
    EXPECT_EQ(user.size(), 16u);
    EXPECT_EQ(server.requestsTo(FakeServer::GET_SAVEKEY)[0].get("kv_user_id"), user);
    EXPECT_FALSE(server.upload("AB12CD34", "5678").empty());

    tapOn("sousin2_in", "copyBtn");
    EXPECT_EQ(rt::Clipboard::text(), "AB12CD34");
    EXPECT_TRUE(control("sousin2_in", "copyMC")->visible());
    tapOn("sousin2_in", "copyBtn2");
    EXPECT_EQ(rt::Clipboard::text(), "5678");
    tapOn("sousin2_in", "contactButton");
    // Without a ServerAccessManager the contact button only logs this error, and the panel stays
    // open.
    EXPECT_TRUE(logged("[SysUtil] <ERROR> 問い合わせを使うには ServerAccessManager が必要。"));
    EXPECT_TRUE(visible("sousin2_in"));

    // A sent save brings its panel back after every scene switch.
    sc()->toScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_TRUE(visible("sousin2_in"));

    startOn("deviceB");
    // Device B gets a marker of its own, so the later checks can tell a replaced file from an
    // untouched one.
    root->so->data["marker"] = "B's own";
    root->so->flush();
    openReceivePanel();
    rt::Clipboard::setText("AB12CD34");
    tapOn("jusin_in", "haritukeBtn");
    EXPECT_EQ(field("jusin_in", "input_mc", "savekey_txt")->text(), "AB12CD34");
    rt::Clipboard::setText("5678");
    tapOn("jusin_in", "haritukeBtn2");
    EXPECT_EQ(field("jusin_in", "input_mc", "rand_id_txt")->text(), "5678");
    rt::Clipboard::clear();
    tapOn("jusin_in", "haritukeBtn2");  // no text: the field keeps what it holds
    EXPECT_EQ(field("jusin_in", "input_mc", "rand_id_txt")->text(), "5678");
    // The blank and the tab around the key must be stripped: the request checked below carries the
    // bare eight characters.
    receive(" AB12CD34\t", "5678");
    ASSERT_TRUE(visible("jusin2_in")) << "refused";
    EXPECT_EQ(server.requestsTo(FakeServer::SAVE_GET).size(), 1u);
    EXPECT_EQ(server.requestsTo(FakeServer::SAVE_GET)[0].get("savekey"), "AB12CD34");
    EXPECT_EQ(server.requestsTo(FakeServer::SAVE_COMP).size(), 1u);
    // After the import this flag holds until the restart. The live file is already the one from
    // device A, so flush() must refuse; otherwise the old state still in memory would overwrite
    // it.
    EXPECT_TRUE(root->so->torikomiSaikidou);
    root->so->data["marker"] = "later progress";
    EXPECT_FALSE(root->so->flush());
    // The download's temporary file must not stay behind beside the live file.
    EXPECT_FALSE(rt::Files::exists(liveFile("deviceB") + "tmp"));
    EXPECT_EQ(rowOf(liveFile("deviceB"), "marker"), "from A");

    sc()->toScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_TRUE(visible("jusin2_in"));
    // Nothing more goes in or out until the restart.
    int again = -1;
    root->so->getSaveData("AB12CD34", "5678", [&](int ok) { again = ok; });
    // The refusal comes inside the call itself, as nothing runs the loop between the two lines.
    EXPECT_EQ(again, 0);

    startOn("deviceB");
    EXPECT_EQ(root->so->data.get("marker").toText(), "from A");
    // Device A had this row at 1 after sending. The receiving device must start with 0, or it
    // would show the sent panel for a transfer that it never made.
    EXPECT_EQ(root->so->data.get("dataikou").toInt(), 0);
    // The user id moves with the save, so device B goes on under the id that device A had.
    EXPECT_EQ(root->so->data.get("kv_user_id").toText(), user);
    EXPECT_FALSE(DataIkouPop::isShown());
    // Neither device wrote the key, the id or the save into its log.
    const std::string save = server.requestsTo(FakeServer::SAVE_JSON).at(0).get("jsonStr");
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("AB12CD34"), std::string::npos) << line;
        EXPECT_EQ(line.find("5678"), std::string::npos) << line;
        // The first 40 characters are enough to find the save even in a line that holds just the
        // start of it.
        EXPECT_EQ(line.find(save.substr(0, 40)), std::string::npos) << line;
    }
}

TEST_F(StateTransferTest, ATamperedOrFailedDownloadIsRefusedAndTheGameKeepsItsOwnFile) {
    startOn("device");
    root->so->data["marker"] = "own";
    root->so->flush();
    const std::string dir = folder;
    const std::string key = "TAMPER01", id = "4321";
    auto b64 = [](const std::string& bytes) { return rt::Base64::encode(bytes); };
    std::string good = databaseBytes(dir, saveRows(key, id));
    // The last two members have defaults, so cases that differ only in their content leave them
    // out. The reason is the exact end of the expected log line, which proves that the intended
    // check refused the save and not an earlier one.
    struct Case {
        std::string name;
        std::string jsonStr;
        std::string reason;
        std::string faultPath = {};
        Fault fault = Fault::NONE;
    };
    // Adds statements to an otherwise valid save, so that the extra part is the single cause for
    // refusal.
    auto with = [&](std::vector<std::string> extra) {
        auto sql = saveRows(key, id);
        sql.insert(sql.end(), extra.begin(), extra.end());
        return b64(databaseBytes(dir, sql));
    };
    // Half the file keeps the header at its start, so it still looks like a database and gets as
    // far as the integrity check.
    std::string truncated = good.substr(0, good.size() / 2);
    std::vector<Case> cases = {
        {"garbage", b64("this is not a database at all, only text"), "not a database file"},
        {"not Base64", "@@@@" + b64(good), "the save is not valid Base64"},
        {"Base64 with a line break", b64(good).insert(8, "\n"), "the save is not valid Base64"},
        {"truncated", b64(truncated), "the integrity check fails"},
        {"wrong table",
         b64(databaseBytes(dir,
                           {"CREATE TABLE etc_data_other (key TEXT, value TEXT, type TEXT)",
                            "INSERT INTO etc_data_other VALUES ('savekey', 'TAMPER01', 'P')"})),
         "unexpected table in the schema"},
        {"extra table", with({"CREATE TABLE extra (a)"}), "unexpected table in the schema"},
        {"trigger",
         with({"CREATE TRIGGER t AFTER INSERT ON etc_data_pelmora BEGIN "
               "DELETE FROM etc_data_pelmora; END"}),
         "unexpected trigger in the schema"},
        {"view", with({"CREATE VIEW v AS SELECT * FROM etc_data_pelmora"}),
         "unexpected view in the schema"},
        {"bad type code", with({"INSERT INTO etc_data_pelmora VALUES ('x', '1', 'Q')"}),
         "a row has an unknown type code"},
        {"extra column",
         b64(databaseBytes(dir, {"CREATE TABLE etc_data_pelmora (key TEXT PRIMARY KEY, value "
                                 "TEXT, type TEXT, more TEXT)",
                                 "INSERT INTO etc_data_pelmora VALUES ('savekey', 'TAMPER01', "
                                 "'P', '')",
                                 "INSERT INTO etc_data_pelmora VALUES ('rand_id', '4321', 'P', "
                                 "'')"})),
         "the save table has other columns"},
        {"mismatched key", b64(databaseBytes(dir, saveRows("OTHER001", id))),
         "the save names another transfer key or id"},
        {"mismatched id", b64(databaseBytes(dir, saveRows(key, "0000"))),
         "the save names another transfer key or id"},
        {"oversized", std::string(MyHTTP::MAX_ANSWER_BYTES + 1000, 'A'),
         "the download was refused or failed"},
        {"download 5xx", b64(good), "the download was refused or failed", FakeServer::SAVE_GET,
         Fault::SERVER_ERROR},
        {"download malformed", b64(good), "the download was refused or failed",
         FakeServer::SAVE_GET, Fault::MALFORMED},
        {"download dropped", b64(good), "the download was refused or failed", FakeServer::SAVE_GET,
         Fault::NO_ANSWER},
        {"confirm refused", b64(good), "the host did not confirm the save", FakeServer::SAVE_CHECK,
         Fault::SERVER_ERROR},
        {"confirm timed out", b64(good), "the host did not confirm the save",
         FakeServer::SAVE_CHECK, Fault::SLOW},
    };
    // A delay for the one case with a SLOW fault; the others answer without it.
    server.setSlowMs(300);
    // Opened once for the whole loop, since a refusal keeps the receive panel up.
    openReceivePanel();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        // Forgets earlier requests, so that the SAVE_COMP and SLOW checks look at this case alone.
        server.clearRequests();
        server.putUpload(key, id, c.jsonStr);
        if (!c.faultPath.empty()) server.setFault(c.faultPath, c.fault);
        field("jusin_in", "input_mc", "savekey_txt")->setText(key);
        field("jusin_in", "input_mc", "rand_id_txt")->setText(id);
        tapOn("jusin_in", "jusinBtn");
        if (c.fault == Fault::SLOW) {
            // Waits until the confirm request has arrived. Moving the clock sooner could time out
            // the download before it, which is refused for another reason.
            ASSERT_TRUE(runUntil([&] { return !server.requestsTo(c.faultPath).empty(); }, true));
            // advanceClock() is given seconds here, hence the division.
            advanceClock(MyHTTP::TIMEOUT_MS / 1000);
        }
        settle();
        EXPECT_TRUE(visible("jusin_in", "ng_mc"));
        EXPECT_FALSE(visible("jusin2_in"));
        EXPECT_FALSE(busyShown());
        EXPECT_FALSE(root->so->torikomiSaikidou);
        // SAVE_COMP follows a finished install, so the host must not hear it for a refused save.
        EXPECT_TRUE(server.requestsTo(FakeServer::SAVE_COMP).empty());
        EXPECT_FALSE(rt::Files::exists(liveFile("device") + "tmp"));
        // The running game still saves to its own file.
        const std::string mark = "own " + std::to_string(++n);
        root->so->data["marker"] = mark;
        EXPECT_TRUE(root->so->flush());
        EXPECT_EQ(rowOf(liveFile("device"), "marker"), mark);
        EXPECT_TRUE(
            logged("[MySqlLite] <WARNING> getSaveData() @ 取り込みを中止しました: " + c.reason));
        // Several cases share a reason, so the log is emptied to keep one from passing on the line
        // of another.
        lines.clear();
    }
    // The good one still goes through after all that.
    server.clearFaults();
    // The same running game takes the good save, so the refusals must have left no state that
    // blocks a later try.
    server.putUpload(key, id, b64(good));
    receive(key, id);
    EXPECT_TRUE(visible("jusin2_in"));
    EXPECT_EQ(rowOf(liveFile("device"), "marker"), "imported");
}

TEST_F(StateTransferTest, TheReceivePanelChecksTheFieldsBeforeAnythingIsSent) {
    startOn("device");
    openReceivePanel();
    struct Case {
        std::string key, id;
        bool keyMessage, idMessage;
    };
    // A key of seven characters is refused when the id is in order, and an id must have four: both
    // "123" and "12345" are refused. In the second case the seven-letter key gets no message of
    // its own, only the id does. The full-width key takes 21 bytes in UTF-8 yet counts as seven,
    // so the length is measured in characters.
    for (const Case& c :
         {Case{"", "1234", true, false}, Case{"ABCDEFG", "", false, true},
          Case{"ABCDEFG", "1234", true, false}, Case{"ABCDEFGH", "12345", false, true},
          Case{"ＡＢＣＤＥＦＧ", "123", true, true}}) {
        SCOPED_TRACE(c.key + "/" + c.id);
        field("jusin_in", "input_mc", "savekey_txt")->setText(c.key);
        field("jusin_in", "input_mc", "rand_id_txt")->setText(c.id);
        tapOn("jusin_in", "jusinBtn");
        EXPECT_EQ(visible("jusin_in", "ng_mc2"), c.keyMessage);
        EXPECT_EQ(visible("jusin_in", "ng_mc3"), c.idMessage);
        EXPECT_FALSE(pop()->busy);
    }
    // Lets queued work run first, so that a request sent late would still be counted.
    ASSERT_TRUE(runUntilIdle(true));
    EXPECT_TRUE(server.requestsTo(FakeServer::SAVE_GET).empty());
    tapOn("jusin_in", "closeBtn");
    EXPECT_FALSE(DataIkouPop::isShown());
}

TEST_F(StateTransferTest, ACancelWithdrawsTheSendAndARefusedOneKeepsThePanel) {
    startOn("device");
    server.setNextKey("CANCEL01", "1111");
    DataIkouPop::show();
    tapOn("top_in", "okuruBtn");
    tapOn("sousin_in", "sendBtn");
    settle();
    ASSERT_TRUE(visible("sousin2_in"));

    // A reply that cannot be read must not count as a cancel: the panel and the row stay, so the
    // user can try again.
    server.setFault(FakeServer::SAVE_CAN, Fault::MALFORMED);
    tapOn("sousin2_in", "canBtn");
    settle();
    EXPECT_TRUE(visible("sousin2_in", "ng_mc"));
    EXPECT_EQ(root->so->data.get("dataikou").toInt(), 1);

    server.clearFaults();
    server.clearRequests();
    tapOn("sousin2_in", "canBtn");
    settle();
    // One request for the double tap, counted from the clearRequests() above.
    EXPECT_EQ(server.requestsTo(FakeServer::SAVE_CAN).size(), 1u);
    ASSERT_TRUE(visible("sousin_in"));
    EXPECT_FALSE(visible("sousin_in", "ng_mc"));
    EXPECT_FALSE(visible("sousin2_in"));
    EXPECT_EQ(rowOf(liveFile("device"), "dataikou"), "0");
    EXPECT_EQ(rowOf(liveFile("device"), "savekey"), "");
    // The cancel leaves the id in its row, although the transfer itself is withdrawn.
    EXPECT_EQ(rowOf(liveFile("device"), "rand_id"), "1111");
    EXPECT_TRUE(server.upload("CANCEL01", "1111").empty());

    // A failed send shows its message, and the popup can be closed from the send panel.
    server.setFault(FakeServer::GET_SAVEKEY, Fault::SERVER_ERROR);
    tapOn("sousin_in", "sendBtn");
    settle();
    EXPECT_TRUE(visible("sousin_in", "ng_mc"));
    tapOn("sousin_in", "closeBtn");
    EXPECT_FALSE(DataIkouPop::isShown());
    sc()->toScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    // With the transfer withdrawn and the new send failed, a scene switch has no sent save to
    // bring the popup back for.
    EXPECT_FALSE(DataIkouPop::isShown());
}

TEST_F(StateTransferTest, ARequestMadeWhileAnotherRunsIsAnsweredOnceWithAFailure) {
    startOn("device");
    std::vector<std::string> answers;
    root->so->sendSaveData([&](int ok, const std::string&, const std::string&) {
        answers.push_back("send " + std::to_string(ok));
    });
    root->so->getSaveData("ABCDEFGH", "1234",
                          [&](int ok) { answers.push_back("get " + std::to_string(ok)); });
    root->so->sendSaveCan("ABCDEFGH", "1234",
                          [&](int ok) { answers.push_back("can " + std::to_string(ok)); });
    // Checked before the loop runs again: the two later calls are refused on the spot, while the
    // send is still open.
    EXPECT_EQ(answers, (std::vector<std::string>{"get 0", "can 0"}));
    // Three answers for three calls; the refused ones must not disturb the send, which ends with 1
    // as the last entry.
    ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }, true));
    ASSERT_TRUE(runUntilIdle(true));
    EXPECT_EQ(answers.back(), "send 1");
    EXPECT_TRUE(server.requestsTo(FakeServer::SAVE_GET).empty());
}

}  // namespace

TEST_F(StateTransferTest, AStoreOutOfUseNeitherSendsNorTakesASave) {
    rt::Files::setFreeSpaceForTest(10);
    startOn("device");
    // Lifted once the app has started. The refusals below therefore rest on the error kept from
    // opening the store, not on the space at the time of the call.
    rt::Files::setFreeSpaceForTest(std::nullopt);
    ASSERT_NE(OneSQL::instance()->openErrFlg, 0);
    std::vector<int> answers;
    root->so->sendSaveData(
        [&](int ok, const std::string&, const std::string&) { answers.push_back(ok); });
    root->so->getSaveData("ABCDEFGH", "1234", [&](int ok) { answers.push_back(ok); });
    // Both callbacks have run before the loop does, so a caller gets its answer even when nothing
    // is sent.
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    ASSERT_TRUE(runUntilIdle(true));
    EXPECT_TRUE(server.requestsTo(FakeServer::GET_SAVEKEY).empty());
    EXPECT_TRUE(server.requestsTo(FakeServer::SAVE_GET).empty());
}

TEST_F(StateTransferTest, AnInstallThatCannotBeWrittenLeavesTheLiveFileInUse) {
    startOn("device");
    root->so->data["marker"] = "own";
    root->so->flush();
    server.putUpload("BLOCKED1", "2222",
                     rt::Base64::encode(databaseBytes(folder, saveRows("BLOCKED1", "2222"))));
    // Something that is no file stands where the new live file is built.
    const std::string staging = liveFile("device") + "new";
    // The entry inside matters: a plain remove takes away an empty folder but fails on one with
    // content.
    std::filesystem::create_directories(staging + "/inside");
    openReceivePanel();
    receive("BLOCKED1", "2222");
    EXPECT_TRUE(visible("jusin_in", "ng_mc"));
    EXPECT_FALSE(root->so->torikomiSaikidou);
    // The save itself is valid, so the transfer gets as far as the install. The host must still
    // not be told that it is complete.
    EXPECT_TRUE(server.requestsTo(FakeServer::SAVE_COMP).empty());
    EXPECT_EQ(rowOf(liveFile("device"), "marker"), "own");
    root->so->data["marker"] = "still saving";
    // The failed install must leave the store open and writable, not just the old file in place.
    EXPECT_TRUE(root->so->flush());
    EXPECT_EQ(rowOf(liveFile("device"), "marker"), "still saving");
    EXPECT_TRUE(
        logged("[MySqlLite] <WARNING> getSaveData() @ 取り込みを中止しました: the save could not "
               "be installed"));
}

TEST_F(StateTransferTest, NoTransferGoesOnWithoutAFreshBackup) {
    startOn("device");
    root->so->data["marker"] = "own";
    root->so->flush();
    // Something that is no file stands where the backup is copied: every copy fails.
    const std::string backupFile = folder + "/device/pelmoraDB_BACKUP.db";
    // The start may have left a backup file here, and a folder cannot be created at a path that a
    // file holds.
    std::filesystem::remove(backupFile);
    std::filesystem::create_directories(backupFile + "/inside");
    server.setNextKey("AB12CD34", "5678");

    // The upload would be the backup file, older than the save: the send is refused.
    DataIkouPop::show();
    tapOn("top_in", "okuruBtn");
    tapOn("sousin_in", "sendBtn");
    settle();
    EXPECT_TRUE(visible("sousin_in", "ng_mc"));
    EXPECT_FALSE(visible("sousin2_in"));
    // The refusal falls between two steps: the key has been fetched, but the save has not been
    // uploaded.
    EXPECT_EQ(server.requestsTo(FakeServer::GET_SAVEKEY).size(), 1u);
    EXPECT_TRUE(server.requestsTo(FakeServer::SAVE_JSON).empty());
    EXPECT_TRUE(logged("[MySqlLite] <WARNING> sendSaveData() @ バックアップを作れませんでした。"));

    // A failed install would put that backup back in place of the live file: the receive is
    // refused before anything is confirmed.
    server.putUpload("OTHER123", "9999",
                     rt::Base64::encode(databaseBytes(folder, saveRows("OTHER123", "9999"))));
    // The refused send left its panel up, so the popup is closed before it is opened again for
    // receiving.
    tapOn("sousin_in", "closeBtn");
    openReceivePanel();
    receive("OTHER123", "9999");
    EXPECT_TRUE(visible("jusin_in", "ng_mc"));
    // This save is valid as well, so the missing backup alone stops the receive, and it does so
    // before SAVE_CHECK.
    EXPECT_TRUE(server.requestsTo(FakeServer::SAVE_CHECK).empty());
    EXPECT_FALSE(root->so->torikomiSaikidou);
    EXPECT_EQ(rowOf(liveFile("device"), "marker"), "own");
    EXPECT_TRUE(
        logged("[MySqlLite] <WARNING> getSaveData() @ 取り込みを中止しました: the backup could not "
               "be made"));
}
