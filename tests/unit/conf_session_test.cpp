// The life of conf.ini without a window: the load's read, a save that writes
// only the player's changes onto the file as it is now, another program's
// changes, the questions the player answers, and the version kept before
// each write.
#include "core/ConfSession.h"
#include "core/HistoryStore.h"
#include "core/IniFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {

using KeyName = ConfSession::KeyName;

// Every line ends in CRLF and the text opens with a comment line, so byte-for-byte comparisons
// after a save show that whatever the save did not touch came through exactly, line ends included.
const std::string kConf = "; the player's note\r\n[il2]\r\nlanguage=ru\r\n[window]\r\nwidth=1024\r\nheight=768\r\n"
                          "[Sound]\r\nMusicVolume=8\r\n";

// Entries of [window] to set, as a page's rows would; a value "!" fails.
class FakeChanges : public ConfSession::Changes {
public:
    // Holds the keys applyTo really wrote, so saved() can report them; saved() casts the Applied
    // it receives back to Written, which matches only because applyTo always hands out a Written.
    struct Written : Applied {
        std::vector<std::string> keys;
    };
    // Order matters: applyTo works through the pairs front to back and throws at the first value
    // "!", so pairs before it are written and pairs after it are not.
    std::vector<std::pair<std::string, std::string>> values;  // [window] key, value
    // One element per saved() call; the conflict test uses its size to tell whether a save reached
    // saved() at all, and the inner size to tell whether width was taken from the file.
    std::vector<std::vector<KeyName>> savedTaken;             // what each saved() was told
    std::vector<bool> savedComplete;
    std::vector<std::string> savedKeys;

    // Reports every pair as a [window] key, failing ones included, so the session can check each
    // one against the file before applyTo runs.
    std::vector<KeyName> pendingKeys() const override
    {
        std::vector<KeyName> keys;
        for (const auto &v : values)
            keys.emplace_back("window", v.first);
        return keys;
    }
    // A pair is skipped when takeFromFile names its key; only the key part is compared because
    // every pair lives in [window]. With width=1280, height="!", depth=32 and nothing taken, width
    // is written, height throws and depth is never reached.
    void applyTo(IniFile &ini, const std::vector<KeyName> &takeFromFile, std::shared_ptr<Applied> &applied) override
    {
        auto written = std::make_shared<Written>();
        // Handed out before the loop, so a throw part way through still leaves the keys written so
        // far where saved() can find them.
        applied = written;
        for (const auto &v : values) {
            bool taken = false;
            for (const KeyName &k : takeFromFile)
                taken = taken || k.second == v.first;
            if (taken)
                continue;
            if (v.second == "!")
                throw std::runtime_error("row " + v.first + " failed");
            ini.writeString("window", v.first, v.second);
            written->keys.push_back(v.first);
        }
    }
    // applied can arrive null, so the keys are only gathered when it is set.
    void saved(IniFile &, const Applied *applied, const std::vector<KeyName> &takenFromFile, bool complete) override
    {
        savedTaken.push_back(takenFromFile);
        savedComplete.push_back(complete);
        if (applied)
            for (const std::string &key : static_cast<const Written *>(applied)->keys)
                savedKeys.push_back(key);
    }
};

// Answers as told and counts what it was asked.
class ScriptedQuestions : public ConfSession::Questions {
public:
    // Every answer defaults to Cancel, so a question a case did not set up stops the save instead
    // of letting it write.
    OnChanged onChanged = OnChanged::Cancel;
    OnConflict onConflict = OnConflict::Cancel;
    OnCutShort onCutShort = OnCutShort::Cancel;
    int changedAsked = 0, historyWarnings = 0;
    std::vector<ConfSession::Conflict> conflictsAsked;
    std::vector<ConfSession::CutShort> cutsAsked;

    OnChanged changedBeforeRestore(bool) override
    {
        ++changedAsked;
        return onChanged;
    }
    OnConflict conflicts(const std::vector<ConfSession::Conflict> &conflicts) override
    {
        // Replaced rather than appended, so after a save it holds the list from the last conflict
        // question; its size is the number of keys in conflict, not the number of questions.
        conflictsAsked = conflicts;
        return onConflict;
    }
    OnCutShort cutShort(const ConfSession::CutShort &cut) override
    {
        // Appended, so the size of cutsAsked counts cut-short questions; the cut-short cases
        // expect zero or one.
        cutsAsked.push_back(cut);
        return onCutShort;
    }
    void historyUnavailable() override { ++historyWarnings; }
};

class ConfSessionTest : public ::testing::Test {
protected:
    // Each test gets a fresh temp folder holding conf.ini as kConf, and XDG_STATE_HOME points at a
    // "state" folder inside it for the test's length, so state kept under that variable stays in
    // the temp folder.
    void SetUp() override
    {
        // getenv may return null, and its pointer need not survive the setenv below, so the value
        // is copied into a string first.
        const char *state = std::getenv("XDG_STATE_HOME");
        oldState_ = state ? state : "";
        setenv("XDG_STATE_HOME", folder_.file("state").c_str(), 1);
        path_ = folder_.write("conf.ini", kConf);
    }
    void TearDown() override
    {
        // An empty saved value is taken as unset, so a variable that was set but empty comes back
        // unset.
        if (oldState_.empty())
            unsetenv("XDG_STATE_HOME");
        else
            setenv("XDG_STATE_HOME", oldState_.c_str(), 1);
    }
    // The session after a load's read.
    ConfSession &loaded()
    {
        // Reads the file as a load would, checks it came back as kConf and hands those bytes to
        // setKnown; later saves judge the disk against them, as changedOnDisk shows. EXPECT is
        // used instead of ASSERT because gtest's fatal assertions need a function returning void.
        std::shared_ptr<const std::string> bytes;
        EXPECT_EQ(session_.readForLoad(bytes), ConfSession::LoadRead::Read);
        EXPECT_EQ(*bytes, kConf);
        session_.setKnown(bytes);
        return session_;
    }
    // A fresh HistoryStore on every call, so the list reflects the history folder at that moment;
    // the tests treat index 0 as the newest version.
    std::vector<HistoryStore::Version> kept() const { return HistoryStore(session_.historyFolder()).versions(); }

    TempFolder folder_;
    std::string oldState_;
    std::string path_;
    // Declared after folder_, so the temp folder exists when the session is built from its paths;
    // the game folder is passed with a trailing slash.
    ConfSession session_{folder_.file("conf.ini"), folder_.file("game") + "/"};
    FakeChanges changes_;
    ScriptedQuestions questions_;
};

// A save with nothing pending still reports Written, but with zero lines, no byte changed, no
// version kept and no conflict question.
TEST_F(ConfSessionTest, ASaveWithNoChangesLeavesTheFileAndKeepsNoVersion)
{
    const ConfSession::SaveResult result = loaded().save(&changes_, nullptr, questions_);
    EXPECT_EQ(result.outcome, ConfSession::Outcome::Written);
    EXPECT_EQ(result.linesWritten, 0);
    EXPECT_EQ(folder_.read("conf.ini"), kConf);
    EXPECT_TRUE(kept().empty());
    EXPECT_EQ(questions_.conflictsAsked.size(), 0u);
}

// One key changes; only its line changes, and the history gets two versions: the replaced bytes as
// Before at index 1 and the written bytes as Written at index 0.
TEST_F(ConfSessionTest, ASaveWritesOnlyTheChangedLineAndKeepsTheVersionBefore)
{
    changes_.values = {{"width", "1280"}};
    const ConfSession::SaveResult result = loaded().save(&changes_, nullptr, questions_);
    ASSERT_EQ(result.outcome, ConfSession::Outcome::Written);
    EXPECT_EQ(result.linesWritten, 1);
    EXPECT_FALSE(result.othersKept);
    std::string expected = kConf;
    // 10 is the length of "width=1024", so exactly that line is swapped and everything else stays
    // as loaded.
    expected.replace(expected.find("width=1024"), 10, "width=1280");
    EXPECT_EQ(folder_.read("conf.ini"), expected);
    // After the write the session takes the written bytes as known, so the file it just wrote does
    // not count as changed on disk.
    EXPECT_EQ(*session_.knownBytes(), expected);
    EXPECT_FALSE(session_.changedOnDisk());
    EXPECT_EQ(changes_.savedKeys, std::vector<std::string>{"width"});
    // What the save replaced, and what it wrote: the newest is what the game reads.
    ASSERT_EQ(kept().size(), 2u);
    std::string before, written;
    ASSERT_TRUE(HistoryStore::read(kept()[1], before));
    EXPECT_EQ(before, kConf);
    EXPECT_EQ(kept()[1].kind, HistoryStore::Kind::Before);
    ASSERT_TRUE(HistoryStore::read(kept()[0], written));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(kept()[0].kind, HistoryStore::Kind::Written);
}

// Another program sets MusicVolume to 2 after the load while the player changes width; the keys
// differ, so the save merges both with no question and reports othersKept.
TEST_F(ConfSessionTest, AnotherProgramsChangeToAnotherKeyStaysWithoutAQuestion)
{
    loaded();
    std::string game = kConf;
    // 13 is the length of "MusicVolume=8".
    game.replace(game.find("MusicVolume=8"), 13, "MusicVolume=2");
    folder_.write("conf.ini", game);
    EXPECT_TRUE(session_.changedOnDisk());
    changes_.values = {{"width", "1280"}};
    const ConfSession::SaveResult result = session_.save(&changes_, nullptr, questions_);
    ASSERT_EQ(result.outcome, ConfSession::Outcome::Written);
    EXPECT_TRUE(result.othersKept);
    EXPECT_TRUE(questions_.conflictsAsked.empty());
    const std::string now = folder_.read("conf.ini");
    EXPECT_NE(now.find("MusicVolume=2\r\n"), std::string::npos);
    EXPECT_NE(now.find("width=1280\r\n"), std::string::npos);
}

// The game changed width too; the player's answer decides.
struct ConflictCase {
    const char *name;
    ConfSession::Questions::OnConflict answer;
    ConfSession::Outcome outcome;
    // The width value the file must hold after the save.
    const char *widthAfter;
    bool taken;  // saved() hears the key was taken from the file
};

class ConfSessionConflict : public ConfSessionTest, public ::testing::WithParamInterface<ConflictCase> {};

// Another program set width to 800 after the load; the player sets width to 1280 and height to
// 1024. Only width differs on both sides, so one conflict is asked with the disk value and the
// player's. TakeFile keeps 800 and tells saved() one key came from the file, KeepMine writes 1280
// and tells it none, Cancel leaves the game's bytes exactly and never calls saved().
TEST_P(ConfSessionConflict, TheAnswerDecidesWhoseValueStays)
{
    const ConflictCase &c = GetParam();
    loaded();
    std::string game = kConf;
    game.replace(game.find("width=1024"), 10, "width=800");
    folder_.write("conf.ini", game);
    changes_.values = {{"width", "1280"}, {"height", "1024"}};
    questions_.onConflict = c.answer;
    const ConfSession::SaveResult result = session_.save(&changes_, nullptr, questions_);
    ASSERT_EQ(questions_.conflictsAsked.size(), 1u);
    EXPECT_EQ(questions_.conflictsAsked[0].key, KeyName("window", "width"));
    EXPECT_EQ(questions_.conflictsAsked[0].onDisk, std::optional<std::string>("800"));
    EXPECT_EQ(questions_.conflictsAsked[0].mine, std::optional<std::string>("1280"));
    EXPECT_EQ(result.outcome, c.outcome);
    const std::string now = folder_.read("conf.ini");
    EXPECT_NE(now.find(std::string("width=") + c.widthAfter + "\r\n"), std::string::npos) << now;
    // A cancelled save returns here: height was never written and saved() never ran, so the checks
    // below do not apply.
    if (c.outcome == ConfSession::Outcome::Cancelled) {
        EXPECT_EQ(now, game);
        EXPECT_TRUE(changes_.savedTaken.empty());
        return;
    }
    EXPECT_NE(now.find("height=1024\r\n"), std::string::npos);
    ASSERT_EQ(changes_.savedTaken.size(), 1u);
    EXPECT_EQ(changes_.savedTaken[0].size(), c.taken ? 1u : 0u);
}

// The case name becomes the test name, so each name must stay a valid gtest name of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfSessionConflict,
    ::testing::Values(
        ConflictCase{"TakeFile", ConfSession::Questions::OnConflict::TakeFile, ConfSession::Outcome::Written, "800", true},
        ConflictCase{"KeepMine", ConfSession::Questions::OnConflict::KeepMine, ConfSession::Outcome::Written, "1280",
                     false},
        ConflictCase{"Cancel", ConfSession::Questions::OnConflict::Cancel, ConfSession::Outcome::Cancelled, "800",
                     false}),
    [](const ::testing::TestParamInfo<ConflictCase> &info) { return std::string(info.param.name); });

// What the file on disk is when the player saves: nothing is built on it.
struct UnsafeFileCase {
    const char *name;
    const char *content;  // nullptr: deleted
    ConfSession::Outcome outcome;
};

class ConfSessionUnsafeFile : public ConfSessionTest, public ::testing::WithParamInterface<UnsafeFileCase> {};

// Whether the file was deleted, cut down to one section or emptied after the load, the save writes
// nothing, keeps no version and leaves the file exactly as it found it.
TEST_P(ConfSessionUnsafeFile, NothingIsWritten)
{
    const UnsafeFileCase &c = GetParam();
    loaded();
    if (c.content)
        folder_.write("conf.ini", c.content);
    else
        std::remove(path_.c_str());
    changes_.values = {{"width", "1280"}};
    questions_.onConflict = ConfSession::Questions::OnConflict::KeepMine;  // an empty file lost width too
    EXPECT_EQ(session_.save(&changes_, nullptr, questions_).outcome, c.outcome);
    if (c.content)
        EXPECT_EQ(folder_.read("conf.ini"), c.content);
    else
        EXPECT_FALSE(AtomicFile::stampOf(path_).exists);
    EXPECT_TRUE(kept().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfSessionUnsafeFile,
    ::testing::Values(UnsafeFileCase{"Deleted", nullptr, ConfSession::Outcome::Deleted},
                      UnsafeFileCase{"HalfWritten", "[window]\r\nwidth=1024\r\n", ConfSession::Outcome::NotAGameFile},
                      UnsafeFileCase{"Empty", "", ConfSession::Outcome::NotAGameFile}),
    [](const ::testing::TestParamInfo<UnsafeFileCase> &info) { return std::string(info.param.name); });

// Three pairs with the middle one failing: width is written, height keeps its loaded 768 and depth
// never appears. The save still reports Written, carries the exception text in rowError and tells
// saved() the changes were not complete.
TEST_F(ConfSessionTest, AFailingChangeLeavesTheChangesBeforeItWrittenAndSaysSo)
{
    changes_.values = {{"width", "1280"}, {"height", "!"}, {"depth", "32"}};
    const ConfSession::SaveResult result = loaded().save(&changes_, nullptr, questions_);
    ASSERT_EQ(result.outcome, ConfSession::Outcome::Written);
    EXPECT_EQ(result.rowError, "row height failed");
    const std::string now = folder_.read("conf.ini");
    EXPECT_NE(now.find("width=1280\r\n"), std::string::npos);
    EXPECT_NE(now.find("height=768\r\n"), std::string::npos);
    EXPECT_EQ(now.find("depth"), std::string::npos);
    EXPECT_EQ(changes_.savedComplete, std::vector<bool>{false});
}

// A dry run from compose is handed to save, which writes that composition and not a new one from
// the current pairs: width 1280 reaches the file even though the pairs now say 640.
TEST_F(ConfSessionTest, TheDryRunThePlayerSawIsWrittenWhileTheFileIsUnchanged)
{
    changes_.values = {{"width", "1280"}};
    // compose returns a Composed by value; it is moved into a unique_ptr because save takes
    // ownership of the preview.
    auto preview = std::make_unique<ConfSession::Composed>(loaded().compose(&changes_));
    EXPECT_EQ(folder_.read("conf.ini"), kConf);  // a dry run writes nothing
    changes_.values = {{"width", "640"}};        // changed after the confirmation was shown
    ASSERT_EQ(session_.save(&changes_, nullptr, questions_, std::move(preview)).outcome,
              ConfSession::Outcome::Written);
    EXPECT_NE(folder_.read("conf.ini").find("width=1280\r\n"), std::string::npos);
}

// A restore puts a whole earlier version in place; when another program
// changed the file since the load, the player is asked first.
struct RestoreCase {
    const char *name;
    ConfSession::Questions::OnChanged answer;
    ConfSession::Outcome outcome;
    bool restored;
};

class ConfSessionRestore : public ConfSessionTest, public ::testing::WithParamInterface<RestoreCase> {};

// The game appended a [game] section after the load; a restore passes no changes but a whole
// version, and the changed-file question is asked exactly once. Overwrite puts the version in
// place byte for byte; Reload and Cancel leave the game's bytes.
TEST_P(ConfSessionRestore, AChangedFileIsAskedAbout)
{
    const RestoreCase &c = GetParam();
    loaded();
    const std::string game = kConf + "[game]\r\nArcade=1\r\n";
    folder_.write("conf.ini", game);
    const std::string version = "[il2]\r\nlanguage=en\r\n";
    questions_.onChanged = c.answer;
    EXPECT_EQ(session_.save(nullptr, &version, questions_).outcome, c.outcome);
    EXPECT_EQ(questions_.changedAsked, 1);
    EXPECT_EQ(folder_.read("conf.ini"), c.restored ? version : game);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfSessionRestore,
    ::testing::Values(
        RestoreCase{"Overwrite", ConfSession::Questions::OnChanged::Overwrite, ConfSession::Outcome::Written, true},
        RestoreCase{"Reload", ConfSession::Questions::OnChanged::Reload, ConfSession::Outcome::ReloadWanted, false},
        RestoreCase{"Cancel", ConfSession::Questions::OnChanged::Cancel, ConfSession::Outcome::Cancelled, false}),
    [](const ::testing::TestParamInfo<RestoreCase> &info) { return std::string(info.param.name); });

// A path with nothing at it reads as Missing and leaves bytes null; a directory under the conf
// name reads as Missing too.
TEST_F(ConfSessionTest, ALoadFindsNoFileOrOneThatCannotBeRead)
{
    ConfSession none(folder_.file("missing.ini"), folder_.file("game") + "/");
    std::shared_ptr<const std::string> bytes;
    EXPECT_EQ(none.readForLoad(bytes), ConfSession::LoadRead::Missing);
    EXPECT_FALSE(bytes);

    std::filesystem::create_directory(folder_.file("folder.ini"));
    ConfSession folder(folder_.file("folder.ini"), folder_.file("game") + "/");
    EXPECT_EQ(folder.readForLoad(bytes), ConfSession::LoadRead::Missing);  // no file at all is no conf.ini
}

// Two versions are kept directly, the second newer but no game file; newestGameVersion must pass
// over it and return kConf with a positive keep time. Restoring a damaged file then writes that
// version and keeps the damaged bytes as the version behind it.
TEST_F(ConfSessionTest, TheVersionOfADamagedFileIsTheNewestGameFileKept)
{
    HistoryStore history(session_.historyFolder());
    ASSERT_TRUE(history.keep(kConf));
    // Kept after kConf, so it is the newest version, which the lookup has to skip.
    ASSERT_TRUE(history.keep("half a file"));
    std::string version;
    int64_t keptAtNs = 0;
    ASSERT_TRUE(session_.newestGameVersion(version, keptAtNs));
    EXPECT_EQ(version, kConf);
    EXPECT_GT(keptAtNs, 0);

    folder_.write("conf.ini", "damaged");
    std::shared_ptr<const std::string> bytes;
    ASSERT_EQ(session_.readForLoad(bytes), ConfSession::LoadRead::Read);
    // The damaged bytes just read are passed in, and the history afterwards holds them right
    // behind the restored version.
    ASSERT_TRUE(session_.restoreDamaged(*bytes, version));
    EXPECT_EQ(folder_.read("conf.ini"), kConf);
    const std::vector<HistoryStore::Version> versions = HistoryStore(session_.historyFolder()).versions();
    ASSERT_GE(versions.size(), 2u);
    std::string newest, before;
    ASSERT_TRUE(HistoryStore::read(versions[0], newest));
    EXPECT_EQ(newest, kConf);  // what the restore wrote
    ASSERT_TRUE(HistoryStore::read(versions[1], before));
    EXPECT_EQ(before, "damaged");  // the restore can be undone
}

// Another program cut the file short since the load (or emptied it, or
// left text that is no game file), and what the history keeps. One row a case: what the
// file on disk is at the save, the answer to a cut-short question, and what
// must follow. The player changed width to 1280.
struct CutCase {
    const char *name;
    std::string disk;                        // conf.ini at the save
    ConfSession::Questions::OnCutShort answer;
    ConfSession::Outcome outcome;
    std::string fileAfter;                   // conf.ini after the save
    std::vector<std::string> sectionsGone;   // asked about; none and !midLine: not asked
    bool midLine;
    bool loadedKept;                         // the loaded bytes are a version
};

// kConf with the height line and the whole [Sound] section gone, so Sound is the section reported
// missing.
const std::string kCut = "; the player's note\r\n[il2]\r\nlanguage=ru\r\n[window]\r\nwidth=1024\r\n";
// kCut with the player's width, which TakeFile writes: the player's change lands on the file as it
// now is.
const std::string kCutWritten = "; the player's note\r\n[il2]\r\nlanguage=ru\r\n[window]\r\nwidth=1280\r\n";
// Stops inside the MusicVolume line with no line end, so no section is gone yet the file ends
// mid-line.
const std::string kMidLine = "; the player's note\r\n[il2]\r\nlanguage=ru\r\n[window]\r\nwidth=1024\r\nheight=768\r\n"
                             "[Sound]\r\nMus";
// The loaded bytes with the player's width, which WriteLoaded writes: the lines cut away come back
// from the load.
const std::string kMine = "; the player's note\r\n[il2]\r\nlanguage=ru\r\n[window]\r\nwidth=1280\r\nheight=768\r\n"
                          "[Sound]\r\nMusicVolume=8\r\n";
// A whole file in which only MusicVolume changed, from 8 to 2.
const std::string kOthers = "; the player's note\r\n[il2]\r\nlanguage=ru\r\n[window]\r\nwidth=1024\r\nheight=768\r\n"
                            "[Sound]\r\nMusicVolume=2\r\n";
// kOthers with the player's width: both changes merged.
const std::string kOthersAndMine = "; the player's note\r\n[il2]\r\nlanguage=ru\r\n[window]\r\nwidth=1280\r\n"
                                   "height=768\r\n[Sound]\r\nMusicVolume=2\r\n";

class ConfSessionCutShort : public ConfSessionTest, public ::testing::WithParamInterface<CutCase> {};

// Fixes the player's change as width=1280 and answers any conflict with KeepMine, so the cut-short
// answer alone decides each case.
TEST_P(ConfSessionCutShort, TheLoadedBytesAreKeptAndThePlayerDecides)
{
    const CutCase &c = GetParam();
    loaded();
    folder_.write("conf.ini", c.disk);
    changes_.values = {{"width", "1280"}};
    questions_.onCutShort = c.answer;
    questions_.onConflict = ConfSession::Questions::OnConflict::KeepMine;
    const ConfSession::SaveResult result = session_.save(&changes_, nullptr, questions_);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(folder_.read("conf.ini"), c.fileAfter);
    // The cut-short question is expected exactly when the case lists gone sections or ends
    // mid-line; otherwise it must not be asked.
    const bool asked = !c.sectionsGone.empty() || c.midLine;
    ASSERT_EQ(questions_.cutsAsked.size(), asked ? 1u : 0u);
    if (asked) {
        EXPECT_EQ(questions_.cutsAsked[0].sectionsGone, c.sectionsGone);
        EXPECT_EQ(questions_.cutsAsked[0].endsMidLine, c.midLine);
    }
    // Scans every kept version for kConf's bytes, so the check holds wherever the loaded bytes sit
    // in the history.
    bool loadedKept = false;
    for (const HistoryStore::Version &v : kept()) {
        std::string bytes;
        loadedKept = loadedKept || (HistoryStore::read(v, bytes) && bytes == kConf);
    }
    EXPECT_EQ(loadedKept, c.loadedKept);
    // A save that wrote keeps what it wrote as the newest version.
    if (result.outcome == ConfSession::Outcome::Written) {
        std::string newest;
        ASSERT_FALSE(kept().empty());
        ASSERT_TRUE(HistoryStore::read(kept()[0], newest));
        EXPECT_EQ(newest, c.fileAfter);
    }
}

// Each cut or merged case keeps the loaded bytes even when the save is cancelled; an emptied file
// or one replaced by plain text is NotAGameFile, left untouched, with nothing kept even though
// WriteLoaded was the answer.
INSTANTIATE_TEST_SUITE_P(
    Issue34, ConfSessionCutShort,
    ::testing::Values(
        // Item 1: sections gone; the player's answer decides, the loaded bytes are kept in any case.
        CutCase{"SectionsGoneCancel", kCut, ConfSession::Questions::OnCutShort::Cancel,
                ConfSession::Outcome::Cancelled, kCut, {"Sound"}, false, true},
        CutCase{"SectionsGoneTakeFile", kCut, ConfSession::Questions::OnCutShort::TakeFile,
                ConfSession::Outcome::Written, kCutWritten, {"Sound"}, false, true},
        CutCase{"SectionsGoneWriteLoaded", kCut, ConfSession::Questions::OnCutShort::WriteLoaded,
                ConfSession::Outcome::Written, kMine, {"Sound"}, false, true},
        // Item 1: a file that ends in the middle of a line.
        CutCase{"EndsMidLineCancel", kMidLine, ConfSession::Questions::OnCutShort::Cancel,
                ConfSession::Outcome::Cancelled, kMidLine, {}, true, true},
        CutCase{"EndsMidLineWriteLoaded", kMidLine, ConfSession::Questions::OnCutShort::WriteLoaded,
                ConfSession::Outcome::Written, kMine, {}, true, true},
        // An ordinary change by another program: merged without a question, the loaded bytes kept.
        CutCase{"OthersChangeMerged", kOthers, ConfSession::Questions::OnCutShort::Cancel,
                ConfSession::Outcome::Written, kOthersAndMine, {}, false, true},
        // Item 10: emptied or replaced by text: no game file, no question about its keys.
        CutCase{"Emptied", "", ConfSession::Questions::OnCutShort::WriteLoaded, ConfSession::Outcome::NotAGameFile,
                "", {}, false, false},
        CutCase{"ReplacedByText", "just some text\r\n", ConfSession::Questions::OnCutShort::WriteLoaded,
                ConfSession::Outcome::NotAGameFile, "just some text\r\n", {}, false, false}),
    [](const ::testing::TestParamInfo<CutCase> &info) { return std::string(info.param.name); });

// Reuses the cut-short rows but runs only the NotAGameFile ones; an emptied file has lost width
// too, yet the save must stop before any conflict question.
TEST_P(ConfSessionCutShort, NoConflictIsAskedAboutAFileThatIsNoGameFile)
{
    const CutCase &c = GetParam();
    if (c.outcome != ConfSession::Outcome::NotAGameFile)
        GTEST_SKIP() << "a game file";
    loaded();
    folder_.write("conf.ini", c.disk);
    changes_.values = {{"width", "1280"}};
    session_.save(&changes_, nullptr, questions_);
    EXPECT_TRUE(questions_.conflictsAsked.empty());
}

// Item 5: the versions step back and forward: after two saves the newest
// is what the game reads, and the one before it what the first save wrote.
TEST_F(ConfSessionTest, TheHistoryKeepsWhatEachSaveWrote)
{
    // Two saves in a row with one session; the second is judged against the bytes the first wrote,
    // so it meets no change on disk.
    changes_.values = {{"width", "1280"}};
    ASSERT_EQ(loaded().save(&changes_, nullptr, questions_).outcome, ConfSession::Outcome::Written);
    const std::string first = folder_.read("conf.ini");
    changes_.values = {{"width", "1600"}};
    ASSERT_EQ(session_.save(&changes_, nullptr, questions_).outcome, ConfSession::Outcome::Written);
    const std::string second = folder_.read("conf.ini");
    const std::vector<HistoryStore::Version> versions = kept();
    // Before the first save, what it wrote (which the second found: not kept twice), what the second wrote.
    ASSERT_EQ(versions.size(), 3u);
    std::string bytes;
    ASSERT_TRUE(HistoryStore::read(versions[0], bytes));
    EXPECT_EQ(bytes, second);
    EXPECT_EQ(versions[0].kind, HistoryStore::Kind::Written);
    ASSERT_TRUE(HistoryStore::read(versions[1], bytes));
    EXPECT_EQ(bytes, first);
    EXPECT_EQ(versions[1].kind, HistoryStore::Kind::Written);
    ASSERT_TRUE(HistoryStore::read(versions[2], bytes));
    EXPECT_EQ(bytes, kConf);
    EXPECT_EQ(versions[2].kind, HistoryStore::Kind::Before);
}

// Item 3: a load while another program writes the file section by section,
// reopening it each time: the read waits until the file stays the same.
TEST_F(ConfSessionTest, ALoadWaitsForAFileWrittenSectionBySection)
{
    // Four sections added one at a time, each write replacing the whole file with everything so
    // far.
    const std::vector<std::string> sections = {"[il2]\r\nlanguage=ru\r\n", "[window]\r\nwidth=1024\r\n",
                                               "[Sound]\r\nMusicVolume=8\r\n", "[DGen]\r\nSlowFire=1\r\n"};
    std::string whole;
    for (const std::string &s : sections)
        whole += s;
    folder_.write("conf.ini", sections[0]);
    // Writes 120 ms apart, so the whole text is on disk about 360 ms after the thread starts.
    std::thread writer([&] {
        std::string sofar = sections[0];
        for (size_t i = 1; i < sections.size(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            sofar += sections[i];
            folder_.write("conf.ini", sofar);
        }
    });
    // The read starts about 20 ms in, after the first section is on disk and before the second, so
    // a read that did not wait would get only [il2].
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::shared_ptr<const std::string> bytes;
    const ConfSession::LoadRead read = session_.readForLoad(bytes);
    // Joined before any ASSERT, since a std::thread destroyed while joinable calls std::terminate,
    // and the lambda holds references to locals of this test.
    writer.join();
    ASSERT_EQ(read, ConfSession::LoadRead::Read);
    EXPECT_EQ(*bytes, whole);
    // A positive wait shows the read held back rather than simply starting late.
    EXPECT_GT(session_.loadWaitedMs(), 0);
}

} // namespace
