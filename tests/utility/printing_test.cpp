/*
 * Checks printing from the layout of single lines up to whole print commands talking to a CUPS
 * scheduler. The first tests compare strings and argument lists directly and need no scheduler.
 * The later ones queue keys on a scripted console, run a command to its end, then read the
 * recorded screens, the last print result and the bytes that reached the queue. Tests that read
 * the queue skip themselves unless QM_PRINT_JOBS names its job directory. Browser settings and
 * environment variables outlive a single test, so the fixture resets the former and scoped objects
 * restore the latter.
 */
#include "utility/printing.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "case/checklist_items.h"
#include "output/printer.h"
#include "report/achievement_behaviour/summary.h"
#include "report/common/shared.h"
#include "support/scripted_session.h"
#include "utility/file_browser.h"
#include "utility/temp_directory.h"

namespace qm {
namespace {

// The cast turns the signed result of std::count into size_t, so it compares with the unsigned
// expectations without a sign mismatch.
size_t Count(std::string_view s, char c) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), c));
}

// Each line carries its own line end, so the count of '\n' equals the count of lines. A count of 0
// gives an empty string.
std::string Numbered_Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(PrinterOutput, TextFilesGoOutIn58LinePagesWithTheMargin) {
    struct Case {
        int lines;
        size_t form_feeds;
    };
    // The cases sit on both sides of the page limit: 58 lines still fill one page and 59 start a
    // second, 116 = 2 * 58 stay on two and 117 need a third.
    const Case cases[] = {{1, 1}, {57, 1}, {58, 1}, {59, 2}, {116, 2}, {117, 3}};
    for (const Case& c : cases) {
        const std::string job = Text_File_Job(Numbered_Lines(c.lines));
        EXPECT_EQ(Count(job, '\f'), c.form_feeds) << c.lines;
        EXPECT_EQ(job.back(), '\f') << c.lines;  // every page ends with one
        EXPECT_EQ(Count(job, '\n'), static_cast<size_t>(c.lines)) << c.lines;
    }
    const std::string job = Text_File_Job(Numbered_Lines(59));
    const std::string page_end = "     line 58\r\n\f     line 59\r\n\f";
    EXPECT_TRUE(job.ends_with(page_end)) << job.substr(job.size() - 40);
    EXPECT_TRUE(job.starts_with("     line 1\r\n     line 2\r\n"));
    EXPECT_EQ(Text_File_Job(""), "");  // nothing at all: no page
}

TEST(PrinterOutput, ALongLineGoesOnOverFurtherLinesThatCountTowardThePage) {
    // The two letters mark where the cut must fall: 80 characters fit on a printed line after the
    // margin and the other 20 go on to the next, which has a margin too.
    const std::string hundred = std::string(80, 'a') + std::string(20, 'b');
    EXPECT_EQ(Text_File_Job(hundred + "\n"),
              "     " + std::string(80, 'a') + "\r\n     " + std::string(20, 'b') + "\r\n\f");
    // The 58th printed line is the first part; the rest starts page two.
    const std::string job = Text_File_Job(Numbered_Lines(57) + hundred + "\n");
    // 57 short lines and the two parts of the long one make 59 printed lines, so the form feed
    // falls inside the long line, between its a's and its b's.
    EXPECT_TRUE(job.ends_with("     " + std::string(80, 'a') + "\r\n\f     " +
                              std::string(20, 'b') + "\r\n\f"));
    // Characters are counted, not bytes: 85 letters é are 80 and 5.
    std::string e85;
    // Each é takes two bytes in UTF-8, so 85 of them are 170 bytes and the cut after 80 letters
    // lies at byte 160. Counting bytes would cut after 40 letters. The text has no line end of its
    // own, yet the last part still gets one.
    for (int i = 0; i < 85; ++i) e85 += "\xC3\xA9";
    const std::string wide = Text_File_Job(e85);
    EXPECT_EQ(wide, "     " + e85.substr(0, 160) + "\r\n     " + e85.substr(160) + "\r\n\f");
}

TEST(PrinterOutput, TextFileLinesAndTheirEnds) {
    struct Case {
        std::string content;
        std::vector<std::string_view> lines;
    };
    // The literal with byte 26 is written in two pieces because a hex escape takes in all hex
    // digits that follow, and the "c" would become part of it.
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},    // DOS line ends
        {"a\nlast", {"a", "last"}},    // a last line without its end counts
        {"a\n\nb\n", {"a", "", "b"}},  // empty lines are lines
        {"a\nb\x1a"
         "c\n",
         {"a", "b"}},                        // byte 26 ends a DOS file
        {"tab\there\f\n", {"tab\there\f"}},  // other bytes go on as they are
    };
    for (const Case& c : cases) EXPECT_EQ(Text_File_Lines(c.content), c.lines) << c.content;
}

TEST(PrinterOutput, ReportTextLosesItsBreakMarksAndKeepsItsLetters) {
    Printer_Output out({0, 0, 0}, Line_Form::Report_Text);
    out.Line("One~");
    out.Break_Line();
    // Byte 0x82 is é in code page 437 and comes out as the two UTF-8 bytes C3 A9. Num(42, 4) pads
    // to four places, so with the separate blank three blanks stand before 42.
    out.Line_Of({"Jos\x82", " ", Num(42, 4), "~~"});  // é on the screen
    out.Form_Feed();
    out.End_Line();
    // In order: the text without its mark, the empty line from Break_Line, the converted line
    // without its two marks, the bare form feed, and the line end from End_Line.
    EXPECT_EQ(out.Finish(), "One\r\n\r\nJos\xC3\xA9   42\r\n\f\r\n");
}

TEST(Printer, LpIsStartedWithAFixedArgumentVector) {
    using Args = std::vector<std::string>;
    // Without a printer name there is no "-d" pair at all. The final "-" tells lp to read the job
    // from standard input.
    EXPECT_EQ(Print_Command(),
              (Args{"lp", "-t", "Quillmark", "-o", "document-format=text/plain", "-"}));
    // The whole name, with its semicolon and blanks, must stay one element of the vector directly
    // after "-d"; it is neither split nor quoted.
    EXPECT_EQ(Print_Command("office; rm -rf ~"),
              (Args{"lp", "-d", "office; rm -rf ~", "-t", "Quillmark", "-o",
                    "document-format=text/plain", "-"}));
    // A report goes as PDF, titled with the student's name as it stands.
    EXPECT_EQ(Print_Command({}, Pdf_Job_Type("Ann O'Brien; $(x)")),
              (Args{"lp", "-t", "Ann O'Brien; $(x)", "-o", "document-format=application/pdf",
                    "-"}));
    // An empty name would leave the job without a title, so the program's own name takes its
    // place.
    EXPECT_EQ(Pdf_Job_Type("").title, "Quillmark");
}

TEST(Printer, OnlyTextIsPrintedAsText) {
    struct Case {
        std::string content;
        const char* reason;  // a part of it; empty: text
    };
    // Strings with zero bytes are given with their length, since a plain literal would end at the
    // first zero: "abc\0def" would become "abc" and count as text. Tabs, form feeds, UTF-8 letters
    // and a closing byte 26 are still text.
    const Case cases[] = {
        {"Dear parent,\r\n\tthe report\f\x1a", ""},
        {"Zo\xc3\xab M\xc3\xbcller\n", ""},
        {std::string("PK\x03\x04\x14\0\0\0", 8) + "word/document.xml", "ZIP package"},
        {"%PDF-1.5\n%\xb5\xed\xae\xfb\n", "PDF document"},
        {std::string("abc\0def", 7), "binary data"},
        {std::string(100, '\x01') + "text", "binary data"},
    };
    for (const Case& c : cases) {
        const std::string reason = Not_Text_Reason(c.content);
        // The empty reason needs a comparison of its own, because find("") succeeds in any string
        // and would let a wrong refusal pass.
        if (*c.reason == 0)
            EXPECT_EQ(reason, "") << c.content;
        else
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

// Sets an environment variable for the life of the object.
class Env_Setting {
  public:
    Env_Setting(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the environment changes.
        if (const char* old = std::getenv(name)) saved_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again instead of being left empty, since
    // programs can tell the two apart.
    ~Env_Setting() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the old value a second time, possibly over a later setting.
    Env_Setting(const Env_Setting&) = delete;
    Env_Setting& operator=(const Env_Setting&) = delete;

  private:
    // Just the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    // No value means the variable was unset, which differs from an empty string.
    std::optional<std::string> saved_;
};

class PrintingTest : public test::Scripted_Session {
  protected:
    // The browser settings are global, so they start from their defaults here whatever an earlier
    // test chose. Recording has to be on before a command runs, or Find_Recorded has no screens to
    // search.
    void SetUp() override {
        Scripted_Session::SetUp();
        The_Browser_Settings() = Browser_Settings{};
        console.Record_Screens(true);
    }
    void TearDown() override {
        The_Browser_Settings() = Browser_Settings{};
        Scripted_Session::TearDown();
    }

    // The private scheduler of the test run (scripts/private-cups.sh).
    static std::string Jobs_Directory() {
        const char* d = std::getenv("QM_PRINT_JOBS");
        return d ? d : "";
    }
    // An unset and an empty QM_PRINT_JOBS both count as no scheduler.
    static bool Have_Scheduler() { return !Jobs_Directory().empty(); }

    // The bytes the scheduler's queue received for the last job.
    static std::string Spooled_Job() {
        const Print_Result& r = Last_Print_Result();
        EXPECT_TRUE(r.printed) << r.reason;
        // The job number follows the last dash of lp's request id. Searching from the end matters
        // because a queue name may hold dashes too: "office-2-17" gives "17" and the file
        // "job-17".
        const size_t dash = r.request.rfind('-');
        if (dash == std::string::npos) {
            ADD_FAILURE() << "no request id";
            return {};
        }
        const std::string path = Jobs_Directory() + "/job-" + r.request.substr(dash + 1);
        // The file may turn up only after lp has returned, so it is looked for up to 300 times, 50
        // ms apart, about 15 seconds in all, before the test is marked as failed.
        for (int i = 0; i < 300; ++i) {
            if (std::ifstream in{path, std::ios::binary}) {
                std::ostringstream bytes;
                bytes << in.rdbuf();
                return bytes.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "the job never reached " << path;
        return {};
    }

    std::string Screen_Text() const {
        std::string text;
        for (int y = 1; y <= Screen_Rows; ++y) text += Row(y) + "\n";
        return text;
    }

    // GoogleTest builds a new fixture for each test, so each one starts with an empty directory of
    // its own.
    test::Temp_Directory dir;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would leave the helper and the test would run on.
#define REQUIRE_SCHEDULER()                                           \
    if (!Have_Scheduler())                                            \
    GTEST_SKIP() << "needs the private print scheduler: run test.sh " \
                    "(scripts/private-cups.sh)"

TEST_F(PrintingTest, ATextFileReachesTheQueueInPagesWithTheMargin) {
    REQUIRE_SCHEDULER();
    // 58 lines of the file, one of them of 100 characters: 59 printed lines.
    std::string content;
    std::string expected;
    for (int i = 1; i <= 58; ++i) {
        const std::string line = i == 3 ? std::string(100, 'x') : "line " + std::to_string(i);
        content += line + "\r\n";
        if (i == 3) {
            expected +=
                "     " + std::string(80, 'x') + "\r\n     " + std::string(20, 'x') + "\r\n";
        } else {
            expected += "     " + line + "\r\n";
        }
        if (i == 57) expected += "\f";  // the 58th printed line is line 57
    }
    expected += "\f";
    dir.Write("letter.txt", content);
    // The name is typed without a directory, so the working directory has to stay inside the
    // temporary one until the command has finished.
    test::Working_Directory here(dir.Path());
    console.Type("letter.txt");
    console.Push(keys::Enter);
    Print_Text_File();
    // No key left over means the command asked for exactly the input that was scripted.
    EXPECT_EQ(console.Pending(), 0u);
    EXPECT_NE(console.Find_Recorded(" Select a File with <Enter> or Mouse, Exit with <Esc> "),
              nullptr);
    EXPECT_EQ(Spooled_Job(), expected);
}

TEST_F(PrintingTest, AllRecommendationsArePrintedAndTheUsersTicksComeBack) {
    REQUIRE_SCHEDULER();
    Case_Record& c = The_Case();
    c.id.sex = "F";
    // Ticks 0, 3, 6 and so on are set and the others are not, so the later comparison notices
    // ticks left all on as well as ticks left all off.
    for (size_t i = 0; i < c.recommendations.size(); ++i) c.recommendations[i] = i % 3 == 0;
    const auto ticks = c.recommendations;

    // What the report would hold with every recommendation ticked, in the
    // student's pronouns.
    std::array<bool, Recommendation_Count> every{};
    every.fill(true);
    Memory_Output all;
    // The sex must already be set here, as the expected wording is made from the student's data.
    // The text keeps its '~' marks in memory, so they are erased before it is compared with the
    // printed form.
    Write_Recommendations(all, Student_Of(c.id), every);
    std::string expected = all.Bytes();
    std::erase(expected, '~');

    console.Push(Plain_Key('Y'));
    Print_All_Recommendations();
    const std::string job = Spooled_Job();
    EXPECT_EQ(job, expected);
    EXPECT_EQ(job.find('~'), std::string::npos);
    EXPECT_EQ(c.recommendations, ticks);
    // The test sets the sex alone and leaves the pronouns to the program.
    EXPECT_EQ(c.pronouns.subject, "she");
    EXPECT_NE(Row(11).find(" Please Wait...Recommendations Are Printing. "), std::string::npos);
}

TEST_F(PrintingTest, ThePrereferralListHasAllThirtyWhateverIsTicked) {
    REQUIRE_SCHEDULER();
    Referral& r = The_Case().referral;
    // Two ticks and one altered text are set up so that the list would differ if either found its
    // way into the print.
    r.prereferral[2] = r.prereferral[17] = true;
    r.prereferral_texts[5] = "changed by hand";
    std::string expected =
        "\r\n\r\n\r\n\r\n            Prereferral Checklist. \r\n"
        "            ----------- --------- \r\n";
    for (size_t i = 0; i < Prereferral_Intervention_Items.size(); ++i) {
        std::string number = std::to_string(i + 1);
        // Pads the number to three places: "1" gets two blanks and "30" gets one. The subtraction
        // is unsigned, so it holds only for numbers of at most three digits.
        number.insert(0, 3 - number.size(), ' ');
        expected +=
            "       " + number + "  " + std::string(Prereferral_Intervention_Items[i]) + " \r\n";
    }
    expected += "\f\r\n";
    console.Push(Plain_Key('Y'));
    Print_Prereferrals();
    EXPECT_EQ(Spooled_Job(), expected);
    // Six line ends for the heading, 30 for the items and one after the form feed make 37, which
    // also pins the length of the list.
    EXPECT_EQ(Count(expected, '\n'), 37u);
    EXPECT_TRUE(r.prereferral[2] && r.prereferral[17]);  // ticks untouched
    // Printing puts the standard wording back, so the text changed by hand is gone afterwards,
    // while the ticks stay.
    EXPECT_EQ(r.prereferral_texts[5], Prereferral_Intervention_Items[5]);
    EXPECT_NE(Row(11).find(" Please Wait...Prereferrals Are Printing. "), std::string::npos);
}

TEST_F(PrintingTest, AnsweringNoPrintsNothing) {
    using Command = void (*)();
    // Both commands open with the same printer question, so one script of a single N serves for
    // both.
    for (Command command : {Command{Print_All_Recommendations}, Command{Print_Prereferrals}}) {
        The_Case().recommendations[4] = true;
        console.Push(Plain_Key('N'));
        command();
        EXPECT_NE(console.Find_Recorded(" Is Your Printer On & Online ?  Y or N "), nullptr);
        EXPECT_EQ(console.Find_Recorded("Please Wait"), nullptr);
        EXPECT_EQ(console.Pending(), 0u);
        // One set tick and one clear tick are checked, because printing all recommendations would
        // need both to read as set for a while.
        EXPECT_TRUE(The_Case().recommendations[4]);
        EXPECT_FALSE(The_Case().recommendations[5]);
    }
}

// Faults of the spooler: a message with the reason, a key, back to the
// menu with the case as it was.
TEST_F(PrintingTest, SpoolerFaultsShowTheReasonAndKeepTheCase) {
    struct Case {
        const char* variable;
        std::string value;
        bool needs_scheduler;
        std::string reason;
    };
    // Each case breaks one variable that lp depends on: the scheduler's address, the default
    // queue, and the path on which lp itself is found. The socket and the program directory are
    // names that are never created.
    const Case cases[] = {
        // A scheduler that is not running leaves no socket behind.
        {"CUPS_SERVER", dir / "stopped.sock", false, "the print service (CUPS) is not running (lp: "},
        {"LPDEST", "rejecting", true, "not accepting jobs"},
        {"PATH", dir / "no-programs-here", false, "the print client lp cannot be started"},
    };
    for (const Case& c : cases) {
        // The rejecting queue exists only in the private scheduler; the other two cases run
        // without one.
        if (c.needs_scheduler && !Have_Scheduler()) continue;
        // The setting ends with each round of the loop, so the broken PATH or server does not
        // reach the next case.
        Env_Setting setting(c.variable, c.value);
        The_Case().id.first_name = "Ann";
        The_Case().recommendations[7] = true;
        console.Push(Plain_Key('Y'));
        // The delay holds Enter back until the message is up; an earlier key could be taken by the
        // panel that waits for lp.
        console.Push(keys::Enter, 60000);  // the message, once lp has ended
        Print_Prereferrals();
        EXPECT_EQ(console.Pending(), 0u) << c.variable;
        const Screen_Model* shown = console.Find_Recorded(" Not printed ");
        // An assertion that ends the test is needed here, since the pointer is used on the next
        // line.
        ASSERT_NE(shown, nullptr) << c.variable;
        EXPECT_NE(shown->Text(12).find(c.reason), std::string::npos) << shown->Text(12);
        EXPECT_FALSE(Last_Print_Result().printed);
        EXPECT_NE(Last_Print_Result().reason, "");
        EXPECT_EQ(The_Case().id.first_name, "Ann");
        EXPECT_TRUE(The_Case().recommendations[7]);
        // A new console drops the recorded screens; otherwise the " Not printed " of this round
        // would satisfy the search in the next. Recording must then be switched on again.
        console = Scripted_Console{};
        console.Record_Screens(true);
    }
}

// FILES / Print Report: after the printer question, the report's PDF
// reaches the queue.
TEST_F(PrintingTest, TheReportReachesTheQueueAsPdf) {
    REQUIRE_SCHEDULER();
    The_Case().id.first_name = "Ann";
    The_Case().id.last_name = "Smith";
    console.Push(Plain_Key('Y'));
    Print_Report();
    EXPECT_EQ(console.Pending(), 0u);
    const std::string job = Spooled_Job();
    // Just the PDF signature is checked at the queue, which is enough to tell that the report was
    // not sent as plain text.
    EXPECT_TRUE(job.starts_with("%PDF-")) << job.substr(0, 20);
    EXPECT_NE(Row(11).find(" Please Wait...Your Report Is Printing. "), std::string::npos);
}

TEST_F(PrintingTest, OnlyARegularReadableTextFileIsPrinted) {
    ::mkdir((dir / "folder").c_str(), 0755);
    // Opening a pipe for reading normally blocks until a writer comes, so the file type has to be
    // checked before the open or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    dir.Write("empty.txt", "");
    dir.Write("report.docx", std::string("PK\x03\x04\x14\0\0\0", 8) + "[Content_Types].xml");
    dir.Write("report.pdf", "%PDF-1.5\n");
    struct Case {
        const char* typed;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", "this is a directory, not a file"},
        {"pipe", "this is not a regular file"},  // never waits for a writer
        {"empty.txt", "the file is empty"},
        {"absent.txt", "No such file or directory"},
        {"report.docx", "ZIP package"},
        {"report.pdf", "PDF document"},
    };
    test::Working_Directory here(dir.Path());
    for (const Case& c : cases) {
        console = Scripted_Console{};
        console.Record_Screens(true);
        console.Type(c.typed);
        // The first Enter takes the typed name in the browser, the second closes the message with
        // the reason.
        console.Push(keys::Enter);
        console.Push(keys::Enter);  // the message
        Print_Text_File();
        EXPECT_EQ(console.Pending(), 0u) << c.typed;
        const Screen_Model* shown = console.Find_Recorded(" Not printed ");
        ASSERT_NE(shown, nullptr) << c.typed;
        EXPECT_NE(shown->Text(12).find(c.reason), std::string::npos) << shown->Text(12);
    }
    // Esc in the browser: nothing at all.
    console = Scripted_Console{};
    console.Record_Screens(true);
    console.Push(keys::Esc);
    Print_Text_File();
    EXPECT_EQ(console.Find_Recorded("Please Wait"), nullptr);
}

// A scheduler of this test's own (scripts/private-cups.sh), stopped with
// SIGSTOP: it takes connections and never answers, so lp waits for ever.
class Stopped_Scheduler {
  public:
    // Starts the scheduler, reads its socket from the script's output, then halts the process. A
    // failure at any of these steps leaves the socket empty, which is what the caller tests.
    explicit Stopped_Scheduler(const std::string& dir) : dir_(dir) {
        const std::string script = std::string(QM_SOURCE_DIR) + "/scripts/private-cups.sh";
        const std::string command = script + " start '" + dir_ + "' 2>/dev/null";
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return;
        char line[512];
        while (std::fgets(line, sizeof line, out)) {
            std::string text = line;
            const std::string lead = "export CUPS_SERVER='";
            // Takes what stands between the quotes: in "export CUPS_SERVER='/a/s'" the lead is 20
            // characters long and the last quote is at index 24, so four characters, "/a/s", are
            // kept.
            if (text.starts_with(lead)) socket_ = text.substr(lead.size(), text.rfind('\'') - lead.size());
        }
        // pclose waits for the script and gives its exit status, so a socket printed before a
        // failed start is dropped again.
        if (::pclose(out) != 0) socket_.clear();
        std::ifstream(dir_ + "/cupsd.pid") >> pid_;
        // The test for a positive number must come before kill, because 0 or a negative number
        // addresses whole process groups, and 0 would halt the test run itself. If the file cannot
        // be opened, the number stays 0.
        if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) socket_.clear();
    }
    ~Stopped_Scheduler() {
        // A halted process cannot act on an ordinary request to end, so it is set going again
        // before the script is told to stop it.
        if (pid_ > 0) ::kill(pid_, SIGCONT);
        const std::string command =
            std::string(QM_SOURCE_DIR) + "/scripts/private-cups.sh stop '" + dir_ + "'";
        [[maybe_unused]] const int ignored = std::system(command.c_str());
    }
    // A copy would stop the same scheduler a second time from its own destructor.
    Stopped_Scheduler(const Stopped_Scheduler&) = delete;
    Stopped_Scheduler& operator=(const Stopped_Scheduler&) = delete;

    // Its socket; empty when it could not be started here.
    const std::string& Socket() const { return socket_; }

  private:
    std::string dir_;
    std::string socket_;
    // Stays 0 while no process is known, and the destructor then sends no signal.
    pid_t pid_ = 0;
};

// lp waits for a scheduler that does not answer: the wait panel still
// answers, Esc cancels the job, and otherwise the time limit gives it up.
TEST_F(PrintingTest, AStoppedSchedulerNeitherFreezesTheScreenNorHoldsItForEver) {
    // Declared before the two settings, so it is destroyed after them: the environment no longer
    // points at this scheduler when it is shut down.
    const Stopped_Scheduler scheduler(dir / "cups");
    if (scheduler.Socket().empty()) GTEST_SKIP() << "no CUPS scheduler to start here";
    Env_Setting server("CUPS_SERVER", scheduler.Socket());
    Env_Setting queue("LPDEST", "quillmark");

    // Esc half a second into the wait.
    console.Push(Plain_Key('Y'));
    // Esc comes 500 ms after the answer, and the bound of one second below leaves the other half
    // for ending lp and returning.
    console.Push(keys::Esc, 500);
    const auto start = std::chrono::steady_clock::now();
    Print_Prereferrals();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(console.Pending(), 0u);
    EXPECT_NE(console.Find_Recorded(" Press Esc to cancel the printing. "), nullptr);
    // A cancelled job goes back without a message, unlike one given up at the limit, though both
    // count as not printed.
    EXPECT_EQ(console.Find_Recorded(" Not printed "), nullptr);
    EXPECT_FALSE(Last_Print_Result().printed);
    EXPECT_EQ(Last_Print_Result().reason, "cancelled");

    // Without Esc, the limit.
    console = Scripted_Console{};
    console.Record_Screens(true);
    // The limit is in milliseconds: 300 appears in the message as 0.3 s.
    Set_Print_Wait_Limit(300);
    console.Push(Plain_Key('Y'));
    // Enter is due far later than the limit, so it cannot end the wait and is left for the
    // message.
    console.Push(keys::Enter, 600000);  // the message
    Print_Prereferrals();
    // The limit is global, so it is set back before the assertion below, which could leave the
    // test early and carry 300 ms into later ones.
    Set_Print_Wait_Limit(0);
    const Screen_Model* shown = console.Find_Recorded(" Not printed ");
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->Text(12).find("the print service did not answer within 0.3 s"),
              std::string::npos)
        << shown->Text(12);
}

}  // namespace
}  // namespace qm
