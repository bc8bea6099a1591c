// The autosave: where it lives, when it is written and deleted, which
// autosaves are orphans, and the recovery question at start-up.

#include "shell/recovery.h"
#include "storage/autosave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/report_files.h"
#include "shell/case_commands.h"
#include "storage/case_file.h"

namespace qm {
namespace {

mode_t Mode_Of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

class Autosave : public test::Report_Files {
  protected:
    void SetUp() override {
        Report_Files::SetUp();
        const char* old = std::getenv("XDG_STATE_HOME");
        had_state = old != nullptr;
        if (old) saved_state = old;
        ::setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
        Apply_Start_Case();
    }
    void TearDown() override {
        Stop_Autosave();
        if (had_state)
            ::setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        Report_Files::TearDown();
    }

    std::string State() const { return Path("state/quillmark"); }
    size_t Case_Files() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(State()))
            n += e.path().extension() == ".qmcase";
        return n;
    }
    // An autosave left by a program that is gone.
    std::string Plant_Orphan(const Case_Record& c, const std::string& stem) const {
        const std::string path = State() + "/" + stem + ".qmcase";
        Write_Case_File(path, c);
        test::Write(State() + "/" + stem + ".lock", "");
        return path;
    }

    bool had_state = false;
    std::string saved_state;
};

TEST_F(Autosave, TheDirectoryFollowsXdgStateHomeOrHome) {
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
    EXPECT_EQ(Case_Files(), 0u);
    Stop_Autosave();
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
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const auto orphans = Orphaned_Autosaves();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].path, gone);
    ::close(fd);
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

    console.Type("N");
    console.Type("Y");
    Offer_Recovery();
    Wait_For_Autosave();
    EXPECT_TRUE(Was_Shown(" Recover the unsaved case of Ann Smith ("));
    EXPECT_TRUE(Was_Shown(" Recover the unsaved case of Bob Jones ("));
    EXPECT_EQ(The_Case().id.first_name, "Bob");
    EXPECT_FALSE(std::filesystem::exists(declined));
    EXPECT_FALSE(std::filesystem::exists(taken));
    EXPECT_TRUE(std::filesystem::exists(State() + "/autosave-3-100.qmcase"));
    EXPECT_FALSE(std::filesystem::exists(State() + "/autosave-4-100.lock"));
    // The recovered case is now this program's unsaved case.
    EXPECT_TRUE(Case_Changed());
    EXPECT_EQ(Case_Files(), 2u);
}

}  // namespace
}  // namespace qm
