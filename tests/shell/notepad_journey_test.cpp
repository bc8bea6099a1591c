// The notepads from their menu entries, and a whole journey from key
// presses to a written report with a summary notepad and a dozen
// recommendations, in both output forms.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "notepad/notepad.h"
#include "support/report_files.h"
#include "shell/main_loop.h"
#include "support/golden_case.h"
#include "support/document_package.h"
#include "support/journey.h"

namespace qm {
namespace {

using test::Fill_Form;
using test::Expect_Golden;

using Notepad_Journey = test::Report_Files;

struct Notepad_Entry {
    int main_pick, sub_pick;
    Notepad_Id notepad;
    std::string_view title;
};

constexpr Notepad_Entry Entries[] = {
    {1, 3, Notepad_Id::Background, " * Background Information Notepad * "},
    {1, 4, Notepad_Id::Previous_Assessment, " * Previous Assessment Notepad * "},
    {1, 5, Notepad_Id::Observations, " * Observations of Behavior Notepad * "},
    {2, 12, Notepad_Id::Cognitive, " * Cognitive Ability Notepad * "},
    {3, 13, Notepad_Id::Achievement, " * Achievement Notepad * "},
    {4, 8, Notepad_Id::Behaviour, " * Behavior Notepad * "},
    {5, 3, Notepad_Id::Visual_Motor, " * Visual-Motor Notepad * "},
    {6, 1, Notepad_Id::Summary, " * Summary Notepad * "},
};

// Each menu entry opens its own notepad; F10 and Esc both keep the text,
// and the next visit shows it again.
TEST_F(Notepad_Journey, EveryMenuEntryOpensItsNotepadAndKeepsItsText) {
    for (const Notepad_Entry& e : Entries) {
        for (const Key end : {keys::F10, keys::Esc}) {
            SCOPED_TRACE(std::string(e.title) + (end == keys::Esc ? " Esc" : " F10"));
            Fresh_Console();
            The_Case() = Case_Record{};
            Reset_Case();
            const bool background = e.notepad == Notepad_Id::Background;
            console.Type("Kept text");
            console.Push(end);
            if (background) console.Push(keys::F10);  // the prereferral list follows
            Run_Command(e.main_pick, e.sub_pick);
            EXPECT_EQ(console.Pending(), 0u);
            EXPECT_EQ(The_Case().Pad(e.notepad)[0], "Kept text");
            EXPECT_EQ(The_Case().flags[Flag_Background_Visited], background);

            const Screen_Model* shown = console.Find_Recorded(e.title);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Text(5).find(e.title), 40 - e.title.size() / 2 - 1);
            EXPECT_EQ(shown->At(40, 5).attr, Make_Attr(Black, Light_Grey));
            EXPECT_NE(shown->Text(25).find("*  Word Wrap Notepad * Press F10 to Finish  *"),
                      std::string::npos);
            EXPECT_EQ(shown->Text(4, 5, 74), std::string(70, '\xdf'));
            EXPECT_EQ(shown->Text(6, 5, 74), std::string(70, '_'));
            EXPECT_EQ(shown->At(1, 1).ch, 176);

            // Opened again: the text is there, and more can be added.
            Fresh_Console();
            console.Push_All({keys::End, keys::Space});
            console.Type("and more.");
            console.Push(keys::F10);
            if (background) console.Push(keys::F10);
            Run_Command(e.main_pick, e.sub_pick);
            EXPECT_EQ(console.Recorded().front().Text(8, 8, 16), "Kept text");
            EXPECT_EQ(The_Case().Pad(e.notepad)[0], "Kept text and more.");
        }
    }
}

TEST_F(Notepad_Journey, ARefusedKeystrokeSoundsTheErrorTone) {
    console.Push(keys::Ctrl_PgDn);
    console.Push(keys::Enter);  // refused on the last line
    console.Push(keys::F10);
    Edit_Notepad(Notepad_Id::Summary);
    EXPECT_EQ(console.Tones(), (std::vector<std::pair<int, int>>{{800, 150}, {600, 100}}));
}

TEST_F(Notepad_Journey, PastedTextGoesInAsTypedWithoutEndingTheNotepad) {
    console.Paste("First line\r\nSecond \x1b line\n\n\tThird");
    console.Push(keys::F10);
    Edit_Notepad(Notepad_Id::Cognitive);
    EXPECT_EQ(console.Pending(), 0u);
    const Notepad& pad = The_Case().Pad(Notepad_Id::Cognitive);
    EXPECT_EQ(pad[0], "First line");
    EXPECT_EQ(pad[1], "Second  line");
    EXPECT_EQ(pad[2], "");
    EXPECT_EQ(pad[3], " Third");
}

// A female student, a summary notepad of two paragraphs (one wrapped, one
// line ended with Enter, a hard break typed as "~", an accented letter)
// and twelve recommendations, item 45 among them.
TEST_F(Notepad_Journey, SummaryAndRecommendationsInBothForms) {
    for (const bool word_processor : {true, false}) {
        SCOPED_TRACE(word_processor);
        Fresh_Console();
        The_Case() = Case_Record{};
        Reset_Case();
        The_Menu_State() = Menu_State{};
        console.Push(keys::Space);  // ends the title pause
        console.Push(keys::Enter);  // STUDENT / Personal Data
        Fill_Form(console, {"maria", "lopez", "f", "5", "021582", "052393", "Hispanic", "mr. green",
                            "oak elementary", "Pat Lee, M.A."});

        console.Push(keys::Esc);  // closes STUDENT
        console.Type("US");       // UTIL & SUMM / Summary NP
        console.Type(
            "Maria worked steadily through every task and asked for help only when the "
            "instructions were unclear; her attention was good throughout.");
        console.Push(keys::Enter);
        console.Type("She is motivated");
        console.Push(keys::Enter);
        console.Type("and cooperative.");
        console.Push(keys::Enter);
        console.Push(keys::Enter);
        console.Type("Her teacher, Mr. Ren");
        console.Push(Plain_Key(130));  // é
        console.Type(", agrees:~");
        console.Push(keys::Enter);
        console.Type("she reads well.");
        console.Push(keys::Esc);

        // UTIL & SUMM / Recommedations: twelve items.
        console.Type("R");
        int current = 1;
        for (int item : {1, 7, 8, 11, 20, 21, 25, 34, 37, 40, 44, 45}) {
            for (; current < item; ++current) console.Push(keys::Down);
            console.Push(keys::Space);
        }
        console.Push(keys::F10);

        const std::string name = word_processor ? "lopez.doc" : "lopez.txt";
        console.Push(keys::Esc);
        console.Type("FW");
        console.Type(Path(name));
        console.Push(keys::Enter);
        console.Type(word_processor ? "Y" : "N");
        console.Type("N");  // no other report
        console.Type("N");  // "Save the case first?": no
        Run_Quillmark();
        EXPECT_EQ(console.Pending(), 0u);
        const Notepad& pad = The_Case().Pad(Notepad_Id::Summary);
        EXPECT_EQ(pad[3], "She is motivated");
        EXPECT_EQ(pad[5], "");
        Expect_Golden(test::Read(Path(name)), word_processor ? "summary_recommendations.wp"
                                                             : "summary_recommendations.ascii");
        test::Expect_Golden_Case("summary_recommendations");
        if (word_processor) test::Expect_Case_Documents("summary_recommendations.wp");
    }
}

}  // namespace
}  // namespace qm
