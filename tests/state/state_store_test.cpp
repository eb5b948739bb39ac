/*
 * Runs the save store against real database files through whole play sessions. Values are set in
 * data, flush writes those that differ from what was last saved, backupEXE copies the live file to
 * the backup, and restart opens the files again so that later reads come from disk. Each restart
 * returns the store to use from then on, so the tests take their pointer anew. The flag
 * backUpupdFlg is 1 while a write waits to be copied and 0 once the backup holds it.
 */
#include <cmath>

#include "state/store/RowCodec.h"
#include "support/StoreFixture.h"

namespace {
using V = Value;
}

using StateStoreTest = StoreFixture;

TEST_F(StateStoreTest, EveryTypeCodeSurvivesARestartInItsReadBackForm) {
    struct Case {
        const char* key;
        Value written;
        const char* code;
        Value readBack;
    };
    // Typed vectors come back exactly as written because their code names the element type. Plain
    // numbers and the numbers in a list come back as text, written with enough digits to lose
    // nothing: 0.1 + 0.2 returns as 0.30000000000000004.
    const Case cases[] = {
        {"number", V(12.5), "P", V("12.5")},
        {"integer", V(42), "P", V("42")},
        {"big", V(9.99999e155), "P", V("9.99999e+155")},
        {"precise", V(0.1 + 0.2), "P", V("0.30000000000000004")},
        {"text", V("ぺるもら"), "P", V("ぺるもら")},
        {"flag", V(true), "P", V(true)},
        {"list", V(V::List{V(1), V("a"), V(false)}), "A", V(V::List{V("1"), V("a"), V(false)})},
        {"rows", V(V::List{V(V::List{V(1), V(true)}), V(V::List{})}), "AA",
         V(V::List{V(V::List{V("1"), V(true)}), V(V::List{})})},
        {"vi", V(V::IntVec{-5, 0, 2147483647}), "VI", V(V::IntVec{-5, 0, 2147483647})},
        {"vui", V(V::UintVec{0, 4294967295u}), "VUI", V(V::UintVec{0, 4294967295u})},
        {"vn", V(V::NumberVec{0.1, -2e-7, 1e21}), "VN", V(V::NumberVec{0.1, -2e-7, 1e21})},
        {"vs", V(V::TextVec{"a", std::nullopt, ""}), "VS", V(V::TextVec{"a", std::nullopt, ""})},
        {"vb", V(V::BoolVec{true, false}), "VB", V(V::BoolVec{true, false})},
        {"vvi", V(V::IntVecVec{{1, 2}, {3}}), "VVI", V(V::IntVecVec{{1, 2}, {3}})},
        {"vvui", V(V::UintVecVec{{4000000000u}}), "VVUI", V(V::UintVecVec{{4000000000u}})},
        {"vvn", V(V::NumberVecVec{{1.5}, {}}), "VVN", V(V::NumberVecVec{{1.5}, {}})},
        {"vvs", V(V::TextVecVec{{"x", "y"}}), "VVS", V(V::TextVecVec{{"x", "y"}})},
        {"vvb", V(V::BoolVecVec{{true}, {false, true}}), "VVB",
         V(V::BoolVecVec{{true}, {false, true}})},
        {"emptyvec", V(V::NumberVec{}), "VN", V(V::NumberVec{})},
        {"emptylist", V(V::List{}), "A", V(V::List{})},
    };
    MySqlLite* so = open();
    for (const auto& c : cases) so->data[c.key] = c.written;
    ASSERT_TRUE(so->flush());
    // Without the restart the reads below would only see the values just set in memory.
    so = restart();
    for (const auto& c : cases) {
        EXPECT_EQ(so->data.get(c.key), c.readBack) << c.key;
        // Stops the test before the next line dereferences an empty row.
        ASSERT_TRUE(row(c.key).has_value()) << c.key;
        EXPECT_EQ(row(c.key)->second, c.code) << c.key;
    }
    // Read back as text, numbers convert again for their readers.
    EXPECT_EQ(so->data.get("integer").toInt(), 42);
    EXPECT_EQ(so->data.get("big").toNumber(), 9.99999e155);
    EXPECT_EQ(so->data.get("missing").toInt(), 0);
}

TEST_F(StateStoreTest, AFlushWithoutChangesWritesNothingAndTheBackupCopiesNothing) {
    MySqlLite* so = open();
    so->data["money"] = 1234.5;
    so->data["vec"] = V::IntVec{1, 2, 3};
    so->data["list"] = V::List{V("a")};
    ASSERT_TRUE(so->flush());
    // Clears the flag, so that a later 1 could only come from a new write.
    so->backupEXE();
    EXPECT_EQ(layer()->backUpupdFlg, 0);
    const auto backupTime = rt::Files::modificationTime(backup);
    const auto liveTime = rt::Files::modificationTime(live);
    const int before = writes();

    // Reading a missing key through operator[] leaves an undefined entry: not a write either.
    EXPECT_EQ(so->data["neverWritten"].toInt(), 0);
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(writes(), before);
    EXPECT_EQ(layer()->backUpupdFlg, 0);
    so->backupEXE();
    EXPECT_EQ(rt::Files::modificationTime(backup), backupTime);
    EXPECT_EQ(rt::Files::modificationTime(live), liveTime);

    // The same after a restart, where numbers come back as texts and are assigned again.
    so = restart();
    // Counted after the restart, so that only the two assignments below are measured.
    const int afterRestart = writes();
    // The saved value is now the text 1234.5, which loosely equals this number, so flush skips it.
    so->data["money"] = 1234.5;
    so->data["vec"] = V::IntVec{1, 2, 3};
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(writes(), afterRestart);
}

TEST_F(StateStoreTest, NullDeletesTheRowWhileErasingKeepsIt) {
    MySqlLite* so = open();
    so->data["gone"] = 1;
    so->data["erased"] = 2;
    ASSERT_TRUE(so->flush());
    so->backupEXE();
    // Assigning null asks flush to delete the row. erase only drops the entry from memory, so its
    // row stays on disk and the key is back after the restart, as the text 2.
    so->data["gone"] = nullptr;
    so->data.erase("erased");
    ASSERT_TRUE(so->flush());
    EXPECT_FALSE(row("gone").has_value());
    EXPECT_TRUE(row("erased").has_value());
    // A key holding null repeats its delete on every flush, which counts as a write.
    so->backupEXE();
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(layer()->backUpupdFlg, 1);

    so = restart();
    EXPECT_FALSE(so->data.has("gone"));
    EXPECT_EQ(so->data.get("erased"), V("2"));
}

TEST_F(StateStoreTest, WritesOnlyRealChanges) {
    MySqlLite* so = open();
    so->data["one"] = 1;
    so->data["zero"] = 0;
    so->data["zeroText"] = "0";
    so->data["nan"] = std::nan("");
    so->data["vec"] = V::IntVec{1, 2, 3};
    ASSERT_TRUE(so->flush());
    so->backupEXE();

    so->data["one"] = true;                   // loosely equal: not written
    so->data["zero"] = "";                    // loosely equal: not written
    so->data["zeroText"] = "";                // a different text: written
    // This edit goes through a reference and never assigns to the key, so flush can find it only
    // by comparing the content with what was last saved.
    so->data["vec"].as<V::IntVec>()[1] = 20;  // changed in place: written
    const int before = writes();
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(writes() - before, 3);  // zeroText, vec, and nan, which equals nothing
    // A skipped key keeps its old text: the row still says 1 although the live value is now true.
    EXPECT_EQ(row("one")->first, "1");
    EXPECT_EQ(row("zero")->first, "0");
    EXPECT_EQ(row("zeroText")->first, "");
    EXPECT_EQ(row("vec")->first, "1\n20\n3\n");
    EXPECT_EQ(row("nan")->first, "NaN");
    so->backupEXE();
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(layer()->backUpupdFlg, 1);  // the NaN key keeps writing
}

TEST_F(StateStoreTest, ValuesAreParametersNeverSql) {
    MySqlLite* so = open();
    const std::string hostile[] = {"'); DROP TABLE etc_data_pelmora; --",
                                   "#datetime('now', 'localtime')#", "#1#", "a\"b'c"};
    // Each text serves as key and as value, so both columns must take it as plain data.
    for (const auto& text : hostile) so->data[text] = text;
    so->data["list"] = V::List{V(hostile[0]), V(hostile[1])};
    ASSERT_TRUE(so->flush());
    so = restart();
    for (const auto& text : hostile) EXPECT_EQ(so->data.get(text), V(text));
    EXPECT_EQ(so->data.get("list"), V(V::List{V(hostile[0]), V(hostile[1])}));

    // The generic writes take only plain identifiers and bind every other value; only the
    // exact expression texts become their SQL.
    so->execute("CREATE TABLE log (at TEXT, note TEXT)");
    // getNow() gives an expression text that the database evaluates on insert, while "#1#" has the
    // same marks but is stored as it stands.
    so->insertAction("log", {{"at", V(so->getNow())}, {"note", V("#1#")}});
    // A table name or column name that is no plain identifier makes the insert write nothing, so
    // these two calls leave the log with its single row.
    so->insertAction("log; DROP TABLE log", {{"note", V("x")}});
    so->insertAction("log", {{"note) VALUES (1); --", V("x")}});
    so->selectAction("SELECT at, note FROM log");
    ASSERT_EQ(so->getResultLength(), 1);
    auto r = so->fetchRow();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ((*r)["note"], V("#1#"));
    // The stored text differs from the expression, which shows that it was evaluated.
    EXPECT_NE((*r)["at"].toText(), so->getNow());
    EXPECT_EQ((*r)["at"].toText().size(), 19u);  // "YYYY-MM-DD HH:MM:SS"
    EXPECT_FALSE(so->fetchRow().has_value());
}

TEST_F(StateStoreTest, OpensOncePerPrefixAndRefusesWhileAnImportAwaitsTheRestart) {
    EXPECT_EQ(MySqlLite::getInstance(), nullptr);
    MySqlLite* so = open();
    EXPECT_EQ(MySqlLite::getInstance(), so);
    so->data["a"] = 1;
    so->flush();
    // The prefix is already open, so the same store comes back instead of a second one on the same
    // file.
    EXPECT_EQ(open(), so);

    // While this is set, flush returns false and leaves the live file's bytes alone, even though a
    // now differs from its saved value.
    so->torikomiSaikidou = true;
    so->data["a"] = 2;
    const auto before = rt::Files::readAll(live);
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(rt::Files::readAll(live), before);

    // Cleared first, so that the last refusal comes from the close alone.
    so->torikomiSaikidou = false;
    so->_close();
    EXPECT_FALSE(so->flush());
}

TEST_F(StateStoreTest, FirstRunMakesABackupAndEveryBackupIsACompleteCopy) {
    EXPECT_FALSE(rt::Files::exists(backup));
    // Opening is enough to create the backup; nothing has been flushed yet.
    MySqlLite* so = open();
    EXPECT_EQ(layer()->firstFLg, 1);
    EXPECT_TRUE(rt::Files::exists(backup));
    // 200 values of 100 characters make 20,000 bytes, so a copy that stopped early would show in
    // the byte comparison or in the missing last key.
    for (int i = 0; i < 200; ++i) so->data["k" + std::to_string(i)] = std::string(100, 'x');
    ASSERT_TRUE(so->flush());
    so->backupEXE();
    EXPECT_EQ(rt::Files::readAll(backup), rt::Files::readAll(live));
    EXPECT_EQ(row("k199", backup)->first, std::string(100, 'x'));
    so = restart();
    EXPECT_EQ(layer()->firstFLg, 0);
}

TEST_F(StateStoreTest, AWriteThatNoBackupOfItsRunCopiedIsCopiedInTheNextRun) {
    MySqlLite* so = open();
    so->data["stage"] = "first run";
    ASSERT_TRUE(so->flush());
    so->backupEXE();
    // Written after the run's last copy: the run ends before the next one.
    so->data["stage"] = "played on";
    ASSERT_TRUE(so->flush());

    so = restart();
    // This run has written nothing, so the 1 must come from what opening found in the files.
    EXPECT_EQ(layer()->backUpupdFlg, 1);
    so->backupEXE();
    EXPECT_EQ(row("stage", backup)->first, "played on");
    EXPECT_EQ(layer()->backUpupdFlg, 0);

    // A live file that its backup already holds asks for no copy.
    so = restart();
    EXPECT_EQ(layer()->backUpupdFlg, 0);
    // Taken before the call, so an unneeded copy would show as a newer time.
    const auto backupTime = rt::Files::modificationTime(backup);
    so->backupEXE();
    EXPECT_EQ(rt::Files::modificationTime(backup), backupTime);
}
