// FILES / Preview Report: the report's ASCII form on the screen, scrolled
// and searched by keys through the scripted console, with the case left as
// it was.
#include "utility/printing.h"
#include "shell/report_preview.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "report/compose.h"
#include "shell/case_commands.h"
#include "shell/commands.h"
#include "storage/case_file.h"
#include "support/report_files.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The golden ASCII form's lines.
std::vector<std::string> Golden_Lines(const char* name) {
    const std::string text =
        test::Read(std::string(QM_SOURCE_DIR) + "/tests/report/golden/" + name);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

TEST(Preview_Lines, TheAsciiFormInTheScreensCharacters) {
    struct Case {
        std::string work;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Title~\r\n~\r\nprose \r\non~\r\n", {"Title", "", "prose ", "on"}},
        // Accented letters stay in the screen's set; other control bytes go.
        {"Zo\x89 \x01\x7f|}\r\n", {"Zo\x89 |}"}},
        {"last line open", {"last line open"}},
        {"before\r\n\x1a"
         "after\r\n",
         {"before"}},
        {std::string(90, 'x') + "\r\n", {std::string(80, 'x')}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Preview_Lines(c.work), c.lines) << c.work;
}

class Preview : public test::Scripted_Session {
  protected:
    void SetUp() override {
        The_Case() = Case_Record{};
        Scripted_Session::SetUp();
        console.Record_Screens(true);
    }
    void TearDown() override {
        Scripted_Session::TearDown();
        The_Case() = Case_Record{};
        Reset_Case();
    }

    // The text rows of a recorded screen, without their trailing spaces.
    static std::vector<std::string> Text_Rows(const Screen_Model& screen) {
        std::vector<std::string> rows;
        for (int y = 1; y <= Report_Viewer::Text_Rows; ++y) rows.push_back(Trimmed(screen.Text(y)));
        return rows;
    }
    // The first line a screen shows, from its bottom row.
    static int Top_Of(const Screen_Model& screen) {
        const std::string status = screen.Text(25);
        return status.starts_with(" Lines ") ? std::stoi(status.substr(7)) : 0;
    }
    // The golden lines from first (1-based) that fill the text rows.
    static std::vector<std::string> Page_From(const std::vector<std::string>& lines, int first) {
        std::vector<std::string> page;
        for (int i = first - 1; i < first - 1 + Report_Viewer::Text_Rows; ++i)
            page.push_back(
                i < static_cast<int>(lines.size()) ? Trimmed(lines[static_cast<size_t>(i)]) : "");
        return page;
    }
};

TEST_F(Preview, ScrollingShowsTheGoldenReportPageByPage) {
    const std::vector<std::string> golden = Golden_Lines("empty_case.ascii");
    ASSERT_EQ(Compose_Preview_Lines(The_Case()), golden);
    const int count = static_cast<int>(golden.size());
    const int last_top = count - Report_Viewer::Text_Rows + 1;
    ASSERT_GT(last_top, 3);
    // Each key, and the first line shown after it.
    struct Step {
        Key key;
        int top;
    };
    const Step steps[] = {
        {keys::PgDn, 25},
        {keys::PgDn, last_top},
        {keys::Up, last_top - 1},
        {keys::Home, 1},
        {keys::Up, 1},
        {keys::Down, 2},
        {keys::Mouse_Down, 5},
        {keys::Mouse_Up, 2},
        {keys::End, last_top},
        {keys::Mouse_Down, last_top},
        {keys::PgUp, last_top - 24 < 1 ? 1 : last_top - 24},
    };
    for (const Step& s : steps) console.Push(s.key);
    console.Push(keys::Esc);
    Preview_Report();
    EXPECT_EQ(console.Pending(), 0u);
    const auto& screens = console.Recorded();
    ASSERT_EQ(screens.size(), std::size(steps) + 1);
    EXPECT_EQ(Text_Rows(screens[0]), Page_From(golden, 1));
    EXPECT_TRUE(screens[0].Text(25).starts_with(" Lines 1-24 of " + std::to_string(count) + " "));
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text_Rows(screens[i + 1]), Page_From(golden, steps[i].top));
        const int last = std::min(count, steps[i].top + Report_Viewer::Text_Rows - 1);
        EXPECT_TRUE(screens[i + 1].Text(25).starts_with(" Lines " + std::to_string(steps[i].top) +
                                                        "-" + std::to_string(last) + " of "));
    }
}

TEST_F(Preview, SlashFindsTheNextLineAndNRepeatsAroundTheEnd) {
    const std::vector<std::string> golden = Golden_Lines("empty_case.ascii");
    std::vector<int> hits;  // 1-based lines holding "assessment" in any case
    for (size_t i = 0; i < golden.size(); ++i) {
        std::string lower = golden[i];
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        if (lower.find("assessment") != std::string::npos) hits.push_back(static_cast<int>(i) + 1);
    }
    ASSERT_GE(hits.size(), 3u);

    // Through the console: "/" and a text typed (with a mistake mended),
    // then "n" once per hit, which comes round to the first again; then a
    // text that is not there.
    console.Type("/AssessmenX");
    console.Push(keys::Backspace);
    console.Type("t");
    console.Push(keys::Enter);
    for (size_t i = 0; i < hits.size(); ++i) console.Type("n");
    console.Type("/zebra");
    console.Push(keys::Enter);
    console.Push(keys::Esc);
    Preview_Report();
    EXPECT_EQ(console.Pending(), 0u);
    const auto& screens = console.Recorded();
    // One screen per key: the first, then after "/" and each letter.
    const size_t prompt = 1 + std::string("/AssessmenX").size() + 1;  // after Backspace and "t"
    ASSERT_GT(screens.size(), prompt + hits.size() + 1);
    EXPECT_EQ(Trimmed(screens[prompt].Text(25)), " Find: Assessment");
    for (size_t i = 0; i <= hits.size(); ++i) {
        SCOPED_TRACE(i);
        const Screen_Model& screen = screens[prompt + 1 + i];
        const int expected = hits[i % hits.size()];
        const int top = Top_Of(screen);
        ASSERT_LE(top, expected);
        ASSERT_GT(top + Report_Viewer::Text_Rows, expected);
        // The found line, and no other, stands out.
        for (int y = 1; y <= Report_Viewer::Text_Rows; ++y)
            EXPECT_EQ(
                screen.At(1, y).attr != screen.At(1, y == 1 ? 2 : 1).attr &&
                    Trimmed(screen.Text(y)) == Trimmed(golden[static_cast<size_t>(expected - 1)]),
                y == expected - top + 1)
                << y;
    }
    const Screen_Model& missing = screens.back();
    EXPECT_NE(missing.Text(25).find("Not found: zebra"), std::string::npos);
    EXPECT_FALSE(console.Tones().empty());
}

TEST_F(Preview, ComposingForThePreviewLeavesTheCaseAsItWas) {
    // A case whose composition records things: a girl's pronouns, a
    // complete behaviour checklist (flag 39) and the prereferral texts.
    Case_Record& c = The_Case();
    c.id.first_name = "Ann";
    c.id.sex = "F";
    c.checklists[0] = true;
    c.referral.any_intervention = true;
    c.flags[Flag_Background_Visited] = true;
    c.flags[Flag_KBIT] = true;
    c.kbit.texts[KBIT_Score::Vocabulary] = "0";
    const Case_Record before = c;
    const std::string before_text = Case_File_Text(c);

    // The whole command, shown and left with Esc.
    console.Push(keys::Esc);
    Preview_Report();
    EXPECT_EQ(Case_File_Text(The_Case()), before_text);
    EXPECT_TRUE(The_Case() == before);

    // What a written report would have stored differs, so the test above
    // can fail.
    Case_Record written = c;
    Record_Written_Report(written);
    EXPECT_NE(Case_File_Text(written), before_text);
}

// The FILES list ends Preview Report, Print Report (its hot letter R, as
// P is Preview's), Quit.
// FILES ends Preview Report, Print Report, Previous Evaluation, Quit, and
// each of them has a hot letter of its own in the list.
TEST_F(Preview, TheFilesListEndsWithPreviewPrintPreviousEvaluationAndQuit) {
    const auto rows = Main_Menu_Rows();
    const auto quit = std::find_if(rows.begin(), rows.end(),
                                   [](const Menu_Row& r) { return r.text == " Quit            "; });
    ASSERT_NE(quit, rows.end());
    ASSERT_GE(quit - rows.begin(), 3);
    struct Expected {
        int before_quit;
        void (*run)();
        char hot;
    };
    for (const Expected& e : {Expected{3, &Preview_Report, 'P'}, Expected{2, &Print_Report, 'R'},
                              Expected{1, &Previous_Evaluation_Command, 'E'}}) {
        const Menu_Row& row = *(quit - e.before_quit);
        EXPECT_EQ(row.main_pick, 7);
        EXPECT_EQ(row.run, e.run) << row.text;
        EXPECT_EQ(row.text[Hot_Letter_Index(row.text)], e.hot) << row.text;
        const auto same_letter = std::count_if(rows.begin(), rows.end(), [&](const Menu_Row& r) {
            return r.main_pick == 7 && r.run && r.text[Hot_Letter_Index(r.text)] == e.hot;
        });
        EXPECT_EQ(same_letter, 1) << row.text;
    }
}

// The preview shows a text chart under each score table; the report files
// hold none (their golden files are unchanged).  Searched for on the
// screen through the scripted console.
TEST_F(Preview, AChartStandsUnderEachScoreTableOnTheScreen) {
    std::string problem;
    ASSERT_TRUE(Parse_Case_File(test::Read(std::string(QM_SOURCE_DIR) +
                                           "/tests/report/golden/wisc3_journey.qmcase"),
                                The_Case(), problem))
        << problem;
    const std::vector<std::string> golden = Golden_Lines("wisc3_journey.ascii");
    const std::vector<std::string> lines = Compose_Preview_Lines(The_Case());
    // The report's own lines, in order, with the charts' lines between.
    EXPECT_GT(lines.size(), golden.size());
    size_t at = 0;
    for (const std::string& g : golden) {
        while (at < lines.size() && lines[at] != g) ++at;
        ASSERT_LT(at, lines.size()) << g;
        ++at;
    }

    console.Type("/WISC-III IQ Scores");
    console.Push(keys::Enter);
    console.Push(keys::Esc);
    Preview_Report();
    const Screen_Model& shown = console.Recorded().back();
    const std::vector<std::string> rows = Text_Rows(shown);
    const int top = Top_Of(shown);
    const auto title = std::find(rows.begin(), rows.end(), "WISC-III IQ Scores (mean 100, SD 15)");
    ASSERT_NE(title, rows.end());
    // Under the IQ box, set apart by an empty line: the line before that
    // closes the box.
    ASSERT_GT(top, 1);
    const size_t line = static_cast<size_t>(top - 1 + (title - rows.begin()));
    ASSERT_GE(line, 2u);
    EXPECT_EQ(lines[line - 1], "");
    EXPECT_TRUE(lines[line - 2].find("==========") != std::string::npos) << lines[line - 2];
    // The three IQs entered, each a row with its score and a marker.
    for (const char* iq : {"Verbal IQ", "Performance IQ", "Full Scale IQ"}) {
        const auto row = std::find_if(title, rows.end(),
                                      [&](const std::string& r) { return r.starts_with(iq); });
        ASSERT_NE(row, rows.end()) << iq;
        EXPECT_NE(row->find('*'), std::string::npos) << *row;
    }
    EXPECT_EQ(console.Pending(), 0u);
}

// F10 and the right button leave as Esc does, as they end the notepads and
// lists; the text and the bottom row are drawn in the program's colours.
TEST_F(Preview, EscF10AndTheRightButtonLeaveAndTheScreenHasTheProgramsColours) {
    for (const Key end : {keys::Esc, keys::F10, keys::Right_Button}) {
        SCOPED_TRACE(end.code);
        console = Scripted_Console{};
        console.Record_Screens(true);
        console.Push(end);
        Preview_Report();
        EXPECT_EQ(console.Pending(), 0u);
        const Screen_Model& shown = console.Recorded().front();
        EXPECT_EQ(shown.At(1, 1).attr, Make_Attr(Label_Colours.fg, Label_Colours.bg));
        EXPECT_EQ(shown.At(1, 25).attr, Make_Attr(Prompt_Colours.fg, Prompt_Colours.bg));
        EXPECT_NE(shown.Text(25).find("<Esc/F10>"), std::string::npos);
    }
}

}  // namespace
}  // namespace qm
