/*
 * Exercises a store that keeps typed entries in one text save file, from parsing through flushing
 * to the cases where disk access fails. Most tests take a fresh TempFolder, put text into it or
 * set values through a store, then compare the decoded table, the file's bytes or the captured log
 * with what is expected. The store reads its file at first use, so a LogCapture made after the
 * store but before that use still sees the load's warnings. The failure tests share one rule: a
 * save that cannot be read or replaced stays as it was, and the session's own values stay in
 * memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempFolder.h"
#include "support/FolderSnapshot.h"

namespace velmora {
namespace {

using test::TempFolder;

// Lets a row spell its expected table as a braced list of pairs; Table({}) is the empty table.
SaveTable Table(std::initializer_list<std::pair<const std::string, StoredValue>> entries) { return SaveTable(entries); }

// One row of the decoding table: the exact bytes of save.txt, the entries that must come out of
// them and the warnings the load must log.
struct FormatCase {
    const char* name;
    std::string fileText;
    SaveTable expected;
    // Every fragment must appear in some warning; an empty list means no warning at all.
    std::vector<std::string> warnings;
};

// Feeds each text through a real file and the store's own load, so trimming, splitting,
// un-escaping and warnings are checked together. A bad piece costs only itself: the good pieces
// beside it still load.
TEST(KeyValueStore, ReadsTheSaveFileByItsRules) {
    // Trimming happens once, at the very end: one line feed, then one carriage return before it.
    // With "int\r\r\n" a single carriage return is therefore left on the last tag, which no longer
    // matches "int" and is quoted as "int\x0D". The un-escaping row depends on order: the file's
    // k\\; becomes k\; when \; is replaced first, whereas collapsing the doubled backslash first
    // would give k\; and then k; after the second step.
    const std::vector<FormatCase> cases = {
        {"a line feed at the end is dropped", "level : 3 : int\n", Table({{"level", 3}}), {}},
        {"cleared flags",
         "level1clear : True : bool ; level2clear : False : bool",
         Table({{"level1clear", true}, {"level2clear", false}}),
         {}},
        {"a carriage return before the line feed is dropped too", "a : 1 : int\r\n", Table({{"a", 1}}), {}},
        {"a carriage return without a line feed is kept",
         "a : 1 : int\r",
         Table({}),
         {"unknown type tag \"int\\x0D\""}},
        {"only one line feed is dropped", "a : 1 : int\n\n", Table({}), {"unknown type tag"}},
        {"only one carriage return is dropped", "a : 1 : int\r\r\n", Table({}), {"unknown type tag \"int\\x0D\""}},
        {"empty file", "", Table({}), {}},
        {"a lone line feed", "\n", Table({}), {}},
        {"a lone line end", "\r\n", Table({}), {}},
        {"empty pieces are dropped", " ; a : 1 : int ;  ; b : 2 : int ; ", Table({{"a", 1}, {"b", 2}}), {}},
        {"more than three fields use the first three",
         "a : 1 : int : extra : more ; b : 2 : int",
         Table({{"a", 1}, {"b", 2}}),
         {"piece 1 \"a : 1 : int : extra : more\" has 5 fields"}},
        {"fewer than three fields", "a : 1 ; b : 2 : int", Table({{"b", 2}}), {"piece 1 \"a : 1\" has 2 fields"}},
        {"a piece without separators", "junk ; b : 2 : int", Table({{"b", 2}}), {"piece 1 \"junk\" has 1 field,"}},
        {"unknown type tag",
         "a : 1 : integer",
         Table({}),
         {"piece 1 \"a : 1 : integer\" has the unknown type tag \"integer\""}},
        {"int out of range",
         "a : 2147483648 : int ; b : -2147483648 : int",
         Table({{"b", INT32_MIN}}),
         {"piece 1", "\"2147483648\" is not a 32-bit int"}},
        {"int with trailing text", "a : 3x : int", Table({}), {"\"3x\" is not a 32-bit int"}},
        {"empty int", "a :  : int", Table({}), {"\"\" is not a 32-bit int"}},
        {"flag that is not True or False",
         "a : yes : bool ; b : true : bool",
         Table({}),
         {"piece 1 \"a : yes : bool\"", "piece 2 \"b : true : bool\""}},
        {"bad float and long",
         "f : 1.5x : float ; l : 9223372036854775808 : long",
         Table({}),
         {"\"1.5x\" is not a 32-bit float", "\"9223372036854775808\" is not a 64-bit int"}},
        {"the same key twice: the later wins",
         "a : 1 : int ; a : 2 : int",
         Table({{"a", 2}}),
         {"piece 2 \"a : 2 : int\": key \"a\" was already given"}},
        {"escaped separators inside fields", "a\\;b : c\\:d\\\\ : string", Table({{"a;b", std::string("c:d\\")}}), {}},
        {"un-escaping takes \\; and \\: before doubled backslashes",
         "k\\\\; : v\\\\: : string",
         Table({{"k\\;", std::string("v\\:")}}),
         {}},
        {"all five kinds",
         "i : -7 : int ; b : True : bool ; s : hi there : string ; f : 0.25 : float ; l : "
         "-9000000000 : long",
         Table(
             {{"i", -7}, {"b", true}, {"s", std::string("hi there")}, {"f", 0.25f}, {"l", std::int64_t{-9000000000}}}),
         {}},
    };
    for (const FormatCase& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        folder.Write("save.txt", row.fileText);
        // Must exist before Entries() is called, because that call triggers the load and with it
        // the warnings.
        LogCapture log;
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.Entries(), row.expected);
        // Rows without fragments demand complete silence, so a new warning on well-formed text
        // fails here.
        if (row.warnings.empty()) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
        // A fragment may sit in any captured warning, so two fragments can be met by one line. The
        // folder path is checked as well, since a player's log has to say which file was bad.
        for (const std::string& fragment : row.warnings) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, fragment)) << "missing warning: " << fragment;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, folder.Path().string()));
        }
    }
}

// Round trip: whatever is set, flushed and loaded by a second store must compare equal, with no
// warning on the way. The texts mix separators, backslashes, outer spaces, a line feed and the
// empty string, which would be split, trimmed or lost if escaping missed a case.
TEST(KeyValueStore, EveryKeyAndValueSurvivesAFlushAndALoad) {
    const std::vector<std::string> texts = {"a;b",   "a:b",   "a\\b",  "a ; b",      "a : b",
                                            "\\;",   "\\:",   "\\\\;", "trailing\\", " ; : ; ",
                                            " lead", "tail ", "",      "line\nfeed", "\\ : \\ ; \\"};
    TempFolder folder;
    SaveTable written;
    {
        KeyValueStore store(folder.Path());
        // Pairs the list with its own reverse, so each of the 15 texts serves once as a key and
        // once as a value. For example, "a;b" at index 0 gets the text at index 14, and the empty
        // key at index 12 gets "a\b" from index 2.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store.SetString(texts[i], texts[texts.size() - 1 - i]);
            written.insert_or_assign(texts[i], StoredValue(texts[texts.size() - 1 - i]));
        }
        store.SetInt("int max", INT32_MAX);
        store.SetInt("int min", INT32_MIN);
        store.SetBool("flag", true);
        // The literal rounds to the smallest positive float, about 1.4e-45; together with 0.1f and
        // the lowest finite float it shows that the decimal text carries enough digits and range
        // to give back the same float.
        store.SetFloat("small float", 1e-45f);
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("big float", -3.4028235e38f);
        store.SetLong("long max", INT64_MAX);
        store.SetLong("long min", INT64_MIN);
        written.insert_or_assign("int max", INT32_MAX);
        written.insert_or_assign("int min", INT32_MIN);
        written.insert_or_assign("flag", true);
        written.insert_or_assign("small float", 1e-45f);
        written.insert_or_assign("tenth", 0.1f);
        written.insert_or_assign("big float", -3.4028235e38f);
        // The explicit std::int64_t makes the expected entry the 64-bit kind, to match what
        // SetLong stores.
        written.insert_or_assign("long max", std::int64_t{INT64_MAX});
        written.insert_or_assign("long min", std::int64_t{INT64_MIN});
        // Stops the test on a failed flush, since the reload below would then compare against a
        // file that was not written.
        ASSERT_TRUE(store.Flush());
    }
    // Starts only after the writing store is gone, so the count covers the reload alone.
    LogCapture log;
    KeyValueStore reloaded(folder.Path());
    EXPECT_EQ(reloaded.Entries(), written);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Pins the exact bytes of a flushed file. Entries come out in key order, not in the order they
// were set: "a;b" is set last yet stands first. There is no line feed at the end, and the
// temporary file must be gone after a successful flush.
TEST(KeyValueStore, FlushWritesOneLineOfEscapedEntries) {
    TempFolder folder;
    KeyValueStore store(folder.Path());
    store.SetInt("level", 3);
    store.SetString("a;b", "c:d\\");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(folder.Read("save.txt"), "a\\;b : c\\:d\\\\ : string ; level : 3 : int");
    EXPECT_FALSE(folder.Exists("save.txt.tmp"));
}

// The type tags and the file name are constructor arguments, so a save written with other tags
// loads once the store is told about them.
TEST(KeyValueStore, TypeTagsAreSettings) {
    TempFolder folder;
    folder.Write("save.txt", "level : 3 : System.Int32");
    SaveTypeTags tags;
    tags.intTag = "System.Int32";
    KeyValueStore store(folder.Path(), "progress.dat", tags);
    EXPECT_FALSE(store.HasKey("level"));  // another file name: nothing there

    // Same folder and tags, now with the name of the file that exists: the entry tagged
    // System.Int32 is read as an ordinary int.
    KeyValueStore named(folder.Path(), "save.txt", tags);
    EXPECT_EQ(named.GetInt("level"), 3);
}

// The file appears only after the store is built. A constructor that read it would have found
// nothing, and HasKey would answer false.
TEST(KeyValueStore, LoadsAtFirstUseNotAtConstruction) {
    TempFolder folder;
    KeyValueStore store(folder.Path());
    folder.Write("save.txt", "level : 5 : int");
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level"), 5);
}

// A missing key gives the kind's default silently, since that is normal for a new game. A key held
// as another kind also gives the default but logs a warning, because the value is there and is
// being passed over.
TEST(KeyValueStore, GettersAnswerDefaultsForMissingKeysAndOtherKinds) {
    TempFolder folder;
    folder.Write("save.txt", "flag : True : bool ; count : 4 : int");
    KeyValueStore store(folder.Path());
    LogCapture log;
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_FALSE(store.GetBool("missing"));
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    EXPECT_EQ(store.GetInt("flag"), 0);
    EXPECT_FALSE(store.GetBool("count"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "save key \"flag\" holds a flag, not a 32-bit int"));
    // Asking for a value, even a missing or mismatched one, must not count as a change; otherwise
    // a later flush would write the file for nothing.
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// With nothing set, Flush answers true without touching the disk: it neither creates a first save
// nor rewrites an existing one.
TEST(KeyValueStore, FlushWithoutAChangeWritesNothing) {
    TempFolder folder;
    {
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.GetInt("level"), 0);
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(folder.Exists("save.txt"));
    }
    // A damaged file read without a change stays byte for byte as it was.
    folder.Write("save.txt", "level : 3 : int ; junk\r");
    // The text has a junk piece and a stray carriage return, so any rewrite would change its
    // bytes. No ".damaged" copy appears either, as that copy belongs to replacing the file.
    KeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(folder.Read("save.txt"), "level : 3 : int ; junk\r");
    EXPECT_FALSE(folder.Exists("save.txt.damaged"));
}

// A path below a regular file cannot be created, which makes the flush fail even for the
// superuser, unlike a permission bit. The failed flush must leave the values and the unsaved mark
// alone so that a later one can succeed.
TEST(KeyValueStore, FlushIntoAnUnwritableFolderKeepsTheTableAndTriesAgainLater) {
    TempFolder folder;
    folder.Write("blocker", "a regular file where a folder should be");
    KeyValueStore store(folder.Path() / "blocker" / "saves");
    store.SetInt("level", 4);
    store.SetBool("level3clear", true);
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        // Both the log and SaveError() must name the full file path.
        EXPECT_TRUE(log.Contains(LogLevel::Error, store.FilePath().string()));
        EXPECT_TRUE(store.LastFlushFailed());
        EXPECT_NE(store.SaveError().find(store.FilePath().string()), std::string::npos);
    }
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_TRUE(store.GetBool("level3clear"));
    EXPECT_TRUE(store.HasUnsavedChanges());

    // With the blocker gone the same store can create both missing folder levels, "blocker" and
    // "saves", and write the values it held. Success also clears the failure flag and the error
    // text.
    std::filesystem::remove(folder.Path() / "blocker");
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.LastFlushFailed());
    EXPECT_EQ(store.SaveError(), "");
    EXPECT_EQ(folder.Read("blocker/saves/save.txt"), "level : 4 : int ; level3clear : True : bool");
}

// Runs in a child process whose files may grow to 4 KiB only, so that the new save fails part
// way through its write. Answers 0 when the flush reported the failure as it should.
int FlushLargeSaveUnderFileSizeLimit(const std::filesystem::path& folder) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Passing the soft limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored above, the write fails with an error instead and the store gets to handle it.
    rlimit limit{4096, RLIM_INFINITY};
    // A separate code tells a failed setup from a wrong answer by the store; the test accepts only
    // 0.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    LogCapture log;
    KeyValueStore store(folder);
    // 64 KiB of text is sixteen times the 4096-byte limit, so the new save cannot fit.
    store.SetString("notes", std::string(64 * 1024, 'x'));
    bool flushed = store.Flush();
    bool named = log.Contains(LogLevel::Error, store.FilePath().string());
    return !flushed && named && store.HasUnsavedChanges() ? 0 : 1;
}

// The old save must survive a write that breaks off, which writing straight over save.txt could
// not promise.
TEST(KeyValueStore, AWriteThatFailsHalfWayLeavesTheOldSaveIntact) {
    TempFolder folder;
    const std::string oldSave = "level : 3 : int ; level2clear : True : bool";
    folder.Write("save.txt", oldSave);
    // EXPECT_EXIT runs the statement in a child process, so the size limit and ignored signal
    // never reach the other tests. _Exit hands over the code without running exit handlers
    // inherited from the parent.
    EXPECT_EXIT(std::_Exit(FlushLargeSaveUnderFileSizeLimit(folder.Path())), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(folder.Read("save.txt"), oldSave);
    EXPECT_FALSE(folder.Exists("save.txt.tmp"));
}

// The piece with "yes" is not a valid flag and is dropped at load, so the rewritten file can no
// longer hold it. The flush therefore first keeps the original bytes in save.txt.damaged, then
// writes the surviving level and the new flag.
TEST(KeyValueStore, ADamagedSaveIsKeptAsACopyBeforeItIsReplaced) {
    TempFolder folder;
    const std::string damaged = "level : 3 : int ; level1clear : yes : bool";
    folder.Write("save.txt", damaged);
    KeyValueStore store(folder.Path());
    store.SetBool("level1clear", true);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(folder.Read("save.txt.damaged"), damaged);
    EXPECT_EQ(folder.Read("save.txt"), "level : 3 : int ; level1clear : True : bool");
}

// One way for a save to exist and yet be unreadable. This differs from a damaged save, whose bytes
// can be read and copied.
struct UnreadableCase {
    const char* name;
    // Puts something that exists but cannot be read at `save`; false when it cannot here.
    bool (*make)(const std::filesystem::path& save);
};

const UnreadableCase unreadableCases[] = {
    {.name = "a folder in its place",
     .make =
         [](const std::filesystem::path& save) {
             // The file inside gives the folder snapshot something to lose if the store moved or
             // removed the folder.
             std::filesystem::create_directory(save);
             std::ofstream(save / "inside.txt") << "level : 9 : int";
             return true;
         }},
    {.name = "a loop of links",
     .make =
         [](const std::filesystem::path& save) {
             // save.txt points to save.txt.loop and that points back. Both targets are bare names,
             // resolved within the same folder, so opening either one fails.
             std::filesystem::create_symlink(save.filename().string() + ".loop", save);
             std::filesystem::path loop = save;
             loop += ".loop";
             std::filesystem::create_symlink(save.filename(), loop);
             return true;
         }},
    {.name = "no permission to read",
     .make =
         [](const std::filesystem::path& save) {
             // The temporary stream is closed at the end of this statement, so the content is on
             // file before the permissions are taken away.
             std::ofstream(save) << "level : 9 : int ; level8clear : True : bool";
             std::filesystem::permissions(save, std::filesystem::perms::none);
             // The superuser reads it all the same.
             return ::geteuid() != 0;
         }},
};

// An unreadable save may still hold real progress, so the store must not treat it as missing and
// write over it. The session carries on in memory while each flush is refused and the folder stays
// identical.
TEST(KeyValueStore, AnUnreadableSaveIsNeverMovedOrReplaced) {
    for (const UnreadableCase& c : unreadableCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path save = folder.Path() / "save.txt";
        if (!c.make(save)) continue;
        // Taken after the obstacle is set up and before the store exists, so any file added, moved
        // or changed by the store shows as a difference.
        const auto before = test::FolderSnapshot(folder.Path());
        LogCapture log;
        {
            KeyValueStore store(folder.Path());
            // This first use triggers the load, so SaveError() already names the file before any
            // flush is tried.
            EXPECT_FALSE(store.HasKey("level"));
            EXPECT_NE(store.SaveError().find(save.string()), std::string::npos);

            // A session of a win, a sound toggle and the quit: each flush is refused, said once.
            store.SetInt("level", 2);
            EXPECT_FALSE(store.Flush());
            store.SetBool("allvolume", false);
            EXPECT_FALSE(store.Flush());
            EXPECT_FALSE(store.Flush());
            EXPECT_TRUE(store.LastFlushFailed());
            EXPECT_TRUE(store.HasUnsavedChanges());
            EXPECT_FALSE(store.SaveError().empty());
            EXPECT_EQ(store.GetInt("level"), 2) << "the session goes on with its own values";
        }
        // The failed load and the three refused flushes together give exactly one error line, so a
        // long session does not fill the log.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, save.string()));
        EXPECT_EQ(test::FolderSnapshot(folder.Path()), before);
        std::error_code ignored;
        // Gives the owner access again. The error_code overload does not throw, which matters for
        // the loop of links, where the path cannot be followed.
        std::filesystem::permissions(save, std::filesystem::perms::owner_all, ignored);
    }
}

// Each round plays a new session that meets a newly damaged save. The copies take the first free
// name, .damaged, then .damaged.1, then .damaged.2, so an earlier copy is not overwritten.
TEST(KeyValueStore, EachDamagedSaveIsKeptAndNoneIsWrittenOver) {
    TempFolder folder;
    const std::vector<std::string> damaged = {"level : 3 : int ; junk",
                                              "level : 4 : int ; :::", "level : 5 : int ; level1clear : yes : bool"};
    for (const std::string& text : damaged) {
        folder.Write("save.txt", text);
        KeyValueStore store(folder.Path());
        store.SetBool("allvolume", true);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(folder.Read("save.txt.damaged"), damaged[0]);
    EXPECT_EQ(folder.Read("save.txt.damaged.1"), damaged[1]);
    EXPECT_EQ(folder.Read("save.txt.damaged.2"), damaged[2]);
    // Only the last round's content remains here: level 5 survives, the "yes" flag is dropped, and
    // allvolume comes first by key order.
    EXPECT_EQ(folder.Read("save.txt"), "allvolume : True : bool ; level : 5 : int");
}

// A warning quotes the offending text, so a huge piece must be cut down before it reaches the log.
TEST(KeyValueStore, AHugeDamagedPieceIsQuotedShort) {
    const std::string big(1024 * 1024, 'x');
    // Each text makes a different part huge: a piece without separators, an int value, a type tag,
    // and a key given twice.
    const std::string cases[] = {std::string(100 * 1024 * 1024, 'x'), "level : " + big + " : int", "k : 1 : " + big,
                                 big + " : 1 : int ; " + big + " : 2 : int"};
    for (const std::string& text : cases) {
        LogCapture log;
        SaveFileFormat().Decode(text, "save.txt");
        // Stops here on any other count, so Lines()[0] below is not read from an empty log.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        const std::string& line = log.Lines()[0].text;
        // The failure message is cut to 400 bytes too, or a broken limit would flood the test
        // output.
        EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
        EXPECT_NE(line.find("bytes)"), std::string::npos) << line.substr(0, 400);
    }
}

}  // namespace
}  // namespace velmora
