// What the report may replace and how it is left on disk: owner-only new
// reports, the permissions of a replaced one, special files and foreign
// links refused, the directory synced after the rename.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/report_files.h"
#include "shell/write_report.h"

namespace qm {
namespace {

using Report_File_Rules = test::Report_Files;
using Names = std::set<std::string>;
using test::Read;
using test::Write;

const char* const Error_Title = " This is a File Writing Error ! ";
constexpr uid_t Other_User = 65534;

mode_t Mode_Of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

// Writes the report in ASCII form and answers no to another; the path
// exists already, so the overwrite question is answered yes.
void Queue_Replacement(Scripted_Console& console, const std::string& path) {
    console.Type(path);
    console.Push(keys::Enter);
    console.Type("Y");  // overwrite
    console.Type("N");  // ASCII
    console.Type("N");  // no other report
}

// The same when the write is refused: the error screen is left with Enter
// and the dialog, which shows the path again, with the right button.
void Queue_Refused(Scripted_Console& console, const std::string& path) {
    console.Type(path);
    console.Push(keys::Enter);
    console.Type("Y");          // overwrite
    console.Push(keys::Enter);  // the error screen
    console.Push(keys::Right_Button);  // leaves the dialog, which shows the path again
}

// The mode of the file at the first byte written to it.
mode_t g_mode_at_first_write = 0;
ssize_t Mode_Recording_Write(int fd, const void* data, size_t size) {
    struct stat info {};
    if (g_mode_at_first_write == 0 && ::fstat(fd, &info) == 0)
        g_mode_at_first_write = info.st_mode & 07777;
    return ::write(fd, data, size);
}

// Converts a small work file into the report directly.
void Convert_Into(const std::string& work, const std::string& report) {
    Write(work, "Report text.~\r\n");
    Convert_File(work, report, Report_Form::Ascii);
}

TEST_F(Report_File_Rules, ModesOfNewAndReplacedReportsFromTheirFirstByte) {
    struct Case {
        const char* what;
        mode_t earlier;  // 0: a new report
        bool foreign;    // the earlier file belongs to another user
        mode_t after;
    };
    const Case cases[] = {
        {"a new report", 0, false, 0600},
        {"a replaced report keeps its bits", 0640, false, 0640},
        {"the user's own set-user file keeps them", 04750, false, 04750},
        {"another user's file loses set-user and set-group", 06755, true, 0755},
        {"another user's file loses the sticky bit", 01666, true, 0666},
    };
    const mode_t old_mask = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string report = Path("r.doc");
        ::unlink(report.c_str());
        if (c.earlier != 0) {
            Write(report, "earlier");
            if (c.foreign && ::chown(report.c_str(), Other_User, Other_User) != 0) {
                ::umask(old_mask);
                GTEST_SKIP() << "files cannot be given to another user here";
            }
            ::chmod(report.c_str(), c.earlier);
        }
        g_mode_at_first_write = 0;
        Set_File_Write_Function(Mode_Recording_Write);
        Convert_Into(Path("r.TMP"), report);
        Set_File_Write_Function(nullptr);
        EXPECT_EQ(Read(report), "Report text.\r\n");
        EXPECT_EQ(Mode_Of(report) & 07777, c.after);
        EXPECT_EQ(g_mode_at_first_write, c.after);
        EXPECT_EQ(Files(), (Names{"r.doc"}));
    }
    ::umask(old_mask);
}

TEST_F(Report_File_Rules, ANewReportWrittenThroughTheScreensIsOwnerOnly) {
    const mode_t old_mask = ::umask(022);
    Enter_Path(Path("r.doc"));
    console.Type("NN");
    Write_Report_Sequence();
    ::umask(old_mask);
    EXPECT_EQ(Mode_Of(Path("r.doc")) & 07777, 0600u);
}

// A FIFO, a socket or a device at the report's path is never replaced.
TEST_F(Report_File_Rules, SpecialFilesAreRefused) {
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = Path("socket");
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket_path.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    Names made{"fifo", "socket"};
    // A device node like /dev/null, where the system lets this user make one.
    if (::mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) made.insert("null");
    ::symlink("fifo", Path("link").c_str());
    made.insert("link");

    for (const std::string& name : made) {
        SCOPED_TRACE(name);
        Fresh_Console();
        The_Case().id.first_name = "Ann";
        const mode_t type = Mode_Of(Path(name)) & S_IFMT;
        Queue_Refused(console, Path(name));
        Write_Report_Sequence();
        const Screen_Model* error = console.Find_Recorded(Error_Title);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->Text(17).find("The path names no regular file"), std::string::npos);
        EXPECT_EQ(Mode_Of(Path(name)) & S_IFMT, type);
        EXPECT_EQ(Files(), made);
        EXPECT_EQ(The_Case().id.first_name, "Ann");
        EXPECT_EQ(console.Pending(), 0u);
    }
    ::close(sock);
}

// A link at the report path is followed only when it belongs to the user
// or to the directory's owner; the directory here is a shared, sticky one.
TEST_F(Report_File_Rules, ALinkIsFollowedOnlyWhenItsOwnerMayDecide) {
    struct Case {
        const char* what;
        uid_t link_owner, directory_owner;
        bool followed;
    };
    const uid_t me = ::geteuid();
    const uid_t other = Other_User, third = Other_User - 1;
    const Case cases[] = {
        {"the user's own link", me, me, true},
        {"the directory owner's link", other, other, true},
        {"another user's link in the user's sticky directory", other, me, false},
        {"a third user's link in another user's directory", third, other, false},
    };
    ASSERT_EQ(::mkdir(Path("shared").c_str(), 0777), 0);
    ::chmod(Path("shared").c_str(), 01777);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh_Console();
        Write(Path("victim"), "victim's file");
        ::chmod(Path("victim").c_str(), 0600);
        const std::string link = Path("shared/r.doc");
        ::unlink(link.c_str());
        ASSERT_EQ(::symlink("../victim", link.c_str()), 0);
        if ((c.link_owner != me && ::lchown(link.c_str(), c.link_owner, c.link_owner) != 0) ||
            ::chown(Path("shared").c_str(), c.directory_owner, c.directory_owner) != 0)
            GTEST_SKIP() << "files cannot be given to another user here";
        if (c.followed)
            Queue_Replacement(console, link);
        else
            Queue_Refused(console, link);
        Write_Report_Sequence();
        EXPECT_TRUE(S_ISLNK(Mode_Of(link)));
        if (c.followed) {
            EXPECT_EQ(Read(Path("victim")),
                      Read(std::string(QM_SOURCE_DIR) + "/tests/report/golden/empty_case.ascii"));
            EXPECT_FALSE(Was_Shown(Error_Title));
        } else {
            EXPECT_EQ(Read(Path("victim")), "victim's file");
            const Screen_Model* error = console.Find_Recorded(Error_Title);
            ASSERT_NE(error, nullptr);
            EXPECT_NE(error->Text(17).find("The link at this path belongs to another user"),
                      std::string::npos);
        }
        EXPECT_EQ(Files(), (Names{"shared", "victim"}));
        EXPECT_EQ(console.Pending(), 0u);
    }
}

// The directory sync: which directory, and that the report had its new
// name when it came.
std::string g_synced_directory;
bool g_report_in_place = false;
std::string g_report_path;
int Recording_Sync(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    g_synced_directory = n > 0 ? std::string(target, static_cast<size_t>(n)) : "";
    g_report_in_place = Read(g_report_path) == "Report text.\r\n";
    return ::fsync(fd);
}
int Failing_Sync(int) {
    errno = EINVAL;  // a file system that cannot sync directories
    return -1;
}

TEST_F(Report_File_Rules, TheDirectoryIsSyncedAfterTheRename) {
    g_report_path = Path("r.doc");
    g_synced_directory.clear();
    Set_Directory_Sync_Function(Recording_Sync);
    Write(Path("r.doc"), "earlier");
    Convert_Into(Path("r.TMP"), Path("r.doc"));
    EXPECT_EQ(g_synced_directory, dir);
    EXPECT_TRUE(g_report_in_place);
    Set_Directory_Sync_Function(Failing_Sync);
    EXPECT_NO_THROW(Convert_Into(Path("r.TMP"), Path("r.doc")));
    Set_Directory_Sync_Function(nullptr);
    EXPECT_EQ(Files(), (Names{"r.doc"}));
}

}  // namespace
}  // namespace qm
