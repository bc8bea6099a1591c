// The autosave: where it lives, when it is written and deleted, which
// autosaves are orphans, and the recovery question at start-up.

#include "shell/recovery.h"
#include "storage/autosave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "support/report_files.h"
#include "shell/case_commands.h"
#include "shell/main_loop.h"
#include "storage/case_file.h"

namespace qm {
namespace {

// Checks the autosave by what is on disk after each step. The fixture points XDG_STATE_HOME into
// its own temporary directory, so starting, writing and recovery work on files the test controls.
// A test changes The_Case(), calls Autosave_Case() and then Wait_For_Autosave(), because a writer
// thread does the writing and the files may be looked at only after it. Recovery tests plant the
// files a program that is gone would leave, script the answers on the console and call
// Offer_Recovery(). The case, the console and the environment are shared by all of this, so the
// order of set-up and tear-down matters.
mode_t Mode_Of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Keeps the nine permission bits and drops the file type, so the result compares directly with
    // an octal such as 0700.
    return info.st_mode & 0777;
}

// The base set-up runs first and the base tear-down last, so the state directory lies within the
// base fixture's directory for as long as the autosave can touch it.
class Autosave : public test::Report_Files {
  protected:
    void SetUp() override {
        Report_Files::SetUp();
        const char* old = std::getenv("XDG_STATE_HOME");
        // Kept apart from the value, because a variable that was unset must be unset again, not
        // set to an empty text.
        had_state = old != nullptr;
        // Copied before setenv below, which may invalidate the pointer getenv returned.
        if (old) saved_state = old;
        ::setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
        Apply_Start_Case();
    }
    void TearDown() override {
        // The autosave stops while XDG_STATE_HOME still names the test's directory and that
        // directory still stands.
        Stop_Autosave();
        if (had_state)
            ::setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        Report_Files::TearDown();
    }

    std::string State() const { return Path("state/quillmark"); }
    // Counts by extension, so lock files and .TMP files are left out. The directory must exist
    // already, since directory_iterator throws on a missing one; tests call this after
    // Start_Autosave().
    size_t Case_Files() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(State()))
            n += e.path().extension() == ".qmcase";
        return n;
    }
    // An autosave left by a program that is gone.
    std::string Plant_Orphan(const Case_Record& c, const std::string& stem) const {
        // The stem "autosave-1-100" gives autosave-1-100.qmcase and autosave-1-100.lock. The lock
        // file exists but nobody holds a lock on it, and that is what makes the case an orphan.
        // The state directory must be there first.
        const std::string path = State() + "/" + stem + ".qmcase";
        Write_Case_File(path, c);
        test::Write(State() + "/" + stem + ".lock", "");
        return path;
    }

    bool had_state = false;
    std::string saved_state;
};

TEST_F(Autosave, TheDirectoryFollowsXdgStateHomeOrHome) {
    // An absolute XDG_STATE_HOME is used directly, with only the program's own directory added;
    // the fallback from HOME also adds .local/state.
    EXPECT_EQ(Autosave_Directory(), Path("state/quillmark"));
    const char* home = std::getenv("HOME");
    const std::string old_home = home ? home : "";
    ::setenv("HOME", "/home/ann", 1);
    ::setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
    EXPECT_EQ(Autosave_Directory(), "/home/ann/.local/state/quillmark");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Autosave_Directory(), "/home/ann/.local/state/quillmark");
    ::setenv("HOME", old_home.c_str(), 1);
}

TEST_F(Autosave, ACaseWithChangesIsWrittenPrivatelyAndGoesWhenNothingIsLeftToRecover) {
    ASSERT_TRUE(Start_Autosave());
    EXPECT_EQ(Mode_Of(State()), 0700u);
    Autosave_Case();  // an empty case has nothing to recover
    Wait_For_Autosave();
    EXPECT_EQ(Case_Files(), 0u);

    The_Case().id.first_name = "Ann";
    Autosave_Case();  // written by the writer thread
    Wait_For_Autosave();
    ASSERT_EQ(Case_Files(), 1u);
    // The test does not choose the autosave's name, so it finds the one .qmcase file by looking
    // through the directory.
    std::string path;
    for (const auto& e : std::filesystem::directory_iterator(State()))
        if (e.path().extension() == ".qmcase") path = e.path();
    EXPECT_EQ(Mode_Of(path), 0600u);
    Case_Record read;
    std::string message;
    ASSERT_TRUE(Read_Case_File(path, read, message)) << message;
    EXPECT_EQ(read.id.first_name, "Ann");

    // This program's own autosave is never an orphan.
    EXPECT_TRUE(Orphaned_Autosaves().empty());

    Mark_Case_Clean();  // saved, or a new case begun
    // Checked without waiting: the file must be gone by the time Mark_Case_Clean() returns.
    EXPECT_EQ(Case_Files(), 0u);
    Stop_Autosave();
    // Empty means that the lock file has gone too, not just the autosave.
    EXPECT_TRUE(std::filesystem::is_empty(State()));
}

TEST_F(Autosave, AnAutosaveIsAnOrphanOnlyWhenNoProgramHoldsItsLock) {
    ASSERT_TRUE(Start_Autosave());
    Case_Record c;
    c.id.first_name = "Ann";
    const std::string gone = Plant_Orphan(c, "autosave-1-100");
    const std::string running = Plant_Orphan(c, "autosave-2-100");
    // Another program holds the second one's lock.
    const int fd = ::open((State() + "/autosave-2-100.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // flock belongs to the open file, not to the process, so this descriptor conflicts with any
    // other opening of the lock file, even one in the same process. That lets the test play the
    // other program by itself.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const auto orphans = Orphaned_Autosaves();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].path, gone);
    ::close(fd);
    // Closing the descriptor released its lock, so the second autosave is now an orphan as well.
    EXPECT_EQ(Orphaned_Autosaves().size(), 2u);
}

TEST_F(Autosave, RecoveryLoadsTheCaseOnYAndDeletesItOnN) {
    ASSERT_TRUE(Start_Autosave());
    Case_Record first, second;
    first.id.first_name = "Ann";
    first.id.last_name = "Smith";
    second.id.first_name = "Bob";
    second.id.last_name = "Jones";
    const std::string declined = Plant_Orphan(first, "autosave-1-100");
    const std::string taken = Plant_Orphan(second, "autosave-2-100");
    // The oldest first.
    std::filesystem::last_write_time(
        declined, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    test::Write(State() + "/autosave-3-100.qmcase", "not a case");  // left alone
    test::Write(State() + "/autosave-4-100.lock", "");  // a program gone before it saved

    // The answers follow the order of the questions: N goes to Ann Smith, whose file was made two
    // hours older, and Y to Bob Jones.
    console.Type("N");
    console.Type("Y");
    Offer_Recovery();
    Wait_For_Autosave();
    EXPECT_TRUE(Was_Shown(" The unsaved case of Ann Smith ("));
    EXPECT_TRUE(Was_Shown(" The unsaved case of Bob Jones ("));
    EXPECT_EQ(The_Case().id.first_name, "Bob");
    EXPECT_FALSE(std::filesystem::exists(declined));
    EXPECT_FALSE(std::filesystem::exists(taken));
    EXPECT_TRUE(std::filesystem::exists(State() + "/autosave-3-100.qmcase"));
    EXPECT_FALSE(std::filesystem::exists(State() + "/autosave-4-100.lock"));
    // The recovered case is now this program's unsaved case.
    EXPECT_TRUE(Case_Changed());
    // One is the unreadable autosave-3-100, the other this program's own autosave of Bob's case.
    EXPECT_EQ(Case_Files(), 2u);
}

// This program's own autosave stem, from its lock file.
std::string Own_Stem(const std::string& state) {
    // Finds the lock file whose name holds this process id between dashes and returns its full
    // path without the extension, so that callers can add .lock, .TMP or .qmcase. The result is
    // empty when there is none.
    for (const auto& e : std::filesystem::directory_iterator(state)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".lock" && name.find("-" + std::to_string(::getpid()) + "-") !=
                                                   std::string::npos)
            return e.path().parent_path().string() + "/" + e.path().stem().string();
    }
    return {};
}

TEST_F(Autosave, TheOldAutosaveGoesOnlyOnceTheRecoveredCaseIsOnDiskAgain) {
    ASSERT_TRUE(Start_Autosave());
    Case_Record c;
    c.id.first_name = "Ann";
    const std::string old = Plant_Orphan(c, "autosave-1-100");
    // This program's autosave cannot be written: a directory where it is
    // written before the rename.
    const std::string own = Own_Stem(State());
    ASSERT_FALSE(own.empty());
    // A directory cannot be opened for writing, even by root, so the write fails for whichever
    // user runs the test.
    std::filesystem::create_directory(own + ".TMP");
    console.Type("Y");
    Offer_Recovery();
    EXPECT_EQ(The_Case().id.first_name, "Ann");
    EXPECT_TRUE(std::filesystem::exists(old)) << "the only copy on disk was removed";
    // Reading the notice also clears it, which is why the second call gives an empty text.
    EXPECT_EQ(Autosave_Notice(), "Recovery is off: an autosave could not be written (Is a directory)");
    EXPECT_EQ(Autosave_Notice(), "") << "told once";

    // Once it can be written, the case is there.
    std::filesystem::remove(own + ".TMP");
    The_Case().id.last_name = "Smith";
    Autosave_Case();
    EXPECT_TRUE(Wait_For_Autosave());
    Case_Record read;
    std::string message;
    // Reads the program's own file, not the planted one, to prove that the recovered case reached
    // the disk under the new name.
    ASSERT_TRUE(Read_Case_File(own + ".qmcase", read, message)) << message;
    EXPECT_EQ(read.id.first_name, "Ann");
}

TEST_F(Autosave, AWriteCutShortIsOfferedWhenWholeAndRemovedWhenNot) {
    ASSERT_TRUE(Start_Autosave());
    Case_Record older, newer;
    older.id.first_name = "Ann";
    newer.id.first_name = "Anna";
    // A program killed while it wrote: the autosave before, the whole new
    // one beside it.
    Plant_Orphan(older, "autosave-1-100");
    // Shares its stem with the .qmcase beside it, so the two count as one autosave with one
    // question, and the whole newer text wins: the case that opens is Anna's, not Ann's.
    Write_Case_File(State() + "/autosave-1-100.TMP", newer);
    // One killed during its first write: only half a document.
    test::Write(State() + "/autosave-2-100.TMP", Case_File_Text(newer).substr(0, 40));
    test::Write(State() + "/autosave-2-100.lock", "");
    // One answer is enough, because the half document is removed without a question.
    console.Type("Y");
    Offer_Recovery();
    EXPECT_EQ(The_Case().id.first_name, "Anna");
    for (const char* gone : {"autosave-1-100.qmcase", "autosave-1-100.TMP", "autosave-1-100.lock",
                             "autosave-2-100.TMP", "autosave-2-100.lock"})
        EXPECT_FALSE(std::filesystem::exists(State() + "/" + gone)) << gone;
}

TEST_F(Autosave, TheQuestionNamesTheStudentInFullWithTheProgramsDate) {
    ASSERT_TRUE(Start_Autosave());
    Case_Record c;
    c.id.first_name = "Bartholomewjohn";
    c.id.last_name = "Fitzgeraldsmith";
    const std::string path = Plant_Orphan(c, "autosave-1-100");
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so month 11 is December; 15:05 is shown as
    // 3:05p.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 24;
    when.tm_hour = 15;
    when.tm_min = 5;
    // Lets mktime find out whether daylight saving time applies, so the local hour stays 15 in any
    // time zone.
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    const timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    Case_Record unnamed;
    // A grade alone is enough to make the case worth offering, and leaves the question without a
    // name to show.
    unnamed.id.grade = "3";
    Plant_Orphan(unnamed, "autosave-2-100");
    // Both are declined, so the order in which the two questions come does not matter.
    console.Type("NN");
    Offer_Recovery();
    EXPECT_TRUE(Was_Shown(" The unsaved case of Bartholomewjohn Fitzgeraldsmith (12/24/26 3:05p) "));
    EXPECT_TRUE(Was_Shown(" The unsaved case of a student without a name ("));
    EXPECT_TRUE(Was_Shown(" Recover it ?  Y or N "));
}

TEST_F(Autosave, ACaseWithNothingEnteredLeavesNoAutosave) {
    ASSERT_TRUE(Start_Autosave());
    // Personal Data opened and left: only the mark that it was visited.
    The_Case().flags[Flag_Student_Visited] = true;
    Autosave_Case();
    Wait_For_Autosave();
    EXPECT_EQ(Case_Files(), 0u);
}

TEST_F(Autosave, ARecoveredCaseKeepsItsFileAndSaveProposesIt) {
    ASSERT_TRUE(Start_Autosave());
    Case_Record c;
    c.id.first_name = "Ann";
    c.id.last_name = "Smith";
    const std::string file = Path("ann.qmcase");
    Write_Case_File(file, c);
    // This program opened it: its lock file names it.
    Mark_Case_Clean(file);
    // The lock file holds the bare path of the open case file, without a line end.
    EXPECT_EQ(test::Read(Own_Stem(State()) + ".lock"), file);
    // A program that had it open and changed it was killed.
    c.id.grade = "4";
    Plant_Orphan(c, "autosave-1-100");
    // Replaces the empty lock file that Plant_Orphan() wrote: the path in it is how recovery
    // learns which file the case came from.
    test::Write(State() + "/autosave-1-100.lock", file);
    Mark_Case_Clean();  // this program has moved on to a new case
    console.Type("Y");
    Offer_Recovery();
    EXPECT_EQ(The_Case().id.grade, "4");
    EXPECT_TRUE(Case_Changed()) << "the grade is not in the file yet";
    EXPECT_EQ(test::Read(Own_Stem(State()) + ".lock"), file);
    // Queued before the command runs; it leaves the path dialog once that has shown its proposal.
    console.Push(keys::Right_Button);
    Save_Case_Command();
    EXPECT_TRUE(Was_Shown(" PATH FILE NAME => " + file));
}

// The state directory is used only when it is the user's own, no link and
// closed to others; otherwise recovery is off and the status row says why.
TEST_F(Autosave, AStateDirectoryNotTheUsersOwnIsNotUsed) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and get both paths as
        // arguments.
        void (*make)(const std::string& dir, const std::string& elsewhere);
        const char* notice;
    };
    const Case cases[] = {
        {"a link",
         [](const std::string& dir, const std::string& elsewhere) {
             std::filesystem::create_directories(elsewhere);
             std::filesystem::create_directory_symlink(elsewhere, dir);
         },
         "Recovery is off: the state directory is a link"},
        {"open to all",
         [](const std::string& dir, const std::string&) {
             // The mode is set by a separate chmod, since the umask would take write permission
             // away from a directory as it is made.
             std::filesystem::create_directories(dir);
             ::chmod(dir.c_str(), 0777);
         },
         "Recovery is off: other users can write the state directory"},
        {"another user's",
         [](const std::string& dir, const std::string&) {
             std::filesystem::create_directories(dir);
             ::chmod(dir.c_str(), 0700);
             [[maybe_unused]] const int ignored = ::chown(dir.c_str(), 65534, 65534);
         },
         "Recovery is off: the state directory belongs to another user"},
        {"not to be made",
         [](const std::string& dir, const std::string&) {
             // Cuts the last part off, so ".../state/quillmark" gives ".../state"; a regular file
             // put there makes creating the directory fail with "Not a directory".
             const std::string parent = dir.substr(0, dir.rfind('/'));
             std::filesystem::remove_all(parent);
             test::Write(parent, "a file where a directory goes");
         },
         "Recovery is off: the state directory cannot be made (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty parent directory, whatever the one before it left there,
        // be it a link, a directory or a file.
        std::filesystem::remove_all(Path("state"));
        std::filesystem::create_directories(Path("state"));
        c.make(State(), Path("elsewhere"));
        if (std::string_view(c.what) == "another user's" && ::geteuid() != 0) {
            std::filesystem::remove_all(State());  // only root can give it away
            continue;
        }
        Case_Record planted;
        planted.id.first_name = "Planted";
        // is_directory follows links, so in the link case the planted file lands in the link's
        // target. In the last case there is no directory and nothing is planted.
        const std::string where = std::filesystem::is_directory(State()) ? State() : "";
        if (!where.empty()) Write_Case_File(where + "/autosave-1-100.qmcase", planted);
        EXPECT_FALSE(Start_Autosave());
        EXPECT_EQ(Autosave_Notice(), c.notice);
        EXPECT_EQ(Autosave_Notice(), "");
        EXPECT_TRUE(Orphaned_Autosaves().empty()) << "a planted case is offered";
        The_Case().id.first_name = "Ann";
        Autosave_Case();
        Wait_For_Autosave();
        if (!where.empty()) {
            std::set<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(where))
                names.insert(e.path().filename().string());
            // With recovery off, Autosave_Case() must add nothing: no lock file, no .TMP and no
            // second case.
            EXPECT_EQ(names, (std::set<std::string>{"autosave-1-100.qmcase"}));
        }
    }
}

TEST_F(Autosave, TheStatusRowTellsOnceThatRecoveryIsOff) {
    std::filesystem::create_directories(Path("elsewhere"));
    std::filesystem::create_directories(Path("state"));
    std::filesystem::create_directory_symlink(Path("elsewhere"), State());
    EXPECT_FALSE(Start_Autosave());
    Paint_Main_Screen();
    // The notice takes the place of the key help on the first painting only; the second shows the
    // keys again.
    EXPECT_NE(Row(24).find(" Recovery is off: the state directory is a link "), std::string::npos)
        << Row(24);
    Paint_Main_Screen();
    EXPECT_NE(Row(24).find("Keys :"), std::string::npos) << Row(24);
}

TEST_F(Autosave, WithoutHomeTheHomeDirectoryComesFromThePasswordDatabase) {
    const char* home = std::getenv("HOME");
    const std::string old_home = home ? home : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_STATE_HOME");
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Autosave_Directory(), std::string(entry->pw_dir) + "/.local/state/quillmark");
    // HOME is put back here because the fixture restores only XDG_STATE_HOME.
    if (home) ::setenv("HOME", old_home.c_str(), 1);
}

}  // namespace
}  // namespace qm
