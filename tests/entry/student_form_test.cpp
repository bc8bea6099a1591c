/*
 * Drives the student information form from a script of keys and checks the screens, tones and case
 * data that result. Keys are queued before the form is run; it then ends by F10 or Esc, or stops
 * when the script runs dry while it waits for a key. The second way leaves the form's fields in
 * existence, so they must be disposed of before the next run or in the teardown. The case is
 * shared by the form and the tests, so loops reset it or overwrite the values that matter between
 * runs. Today is fixed, because two-digit years and the date warning depend on it.
 */
#include "entry/student_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "case/dates.h"
#include "entry/fields.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

// Compared with the complete list of tones in order, so an extra beep would fail the test as
// surely as a missing tone.
const std::vector<std::pair<int, int>> Error_Sound = {{800, 150}, {600, 100}};
const std::pair<int, int> Field_Beep{750, 150};

class Student_Form : public test::Scripted_Session {
  protected:
    // The base class prepares the console first. Recording keeps the screen of each wait for a
    // key, which lets a test look at messages that are gone by the time the form ends.
    void SetUp() override {
        Scripted_Session::SetUp();
        console.Set_Today({2026, 12, 22});
        console.Record_Screens(true);
    }
    void TearDown() override {
        // A form that ended by itself has already disposed of its fields, so this acts after a
        // script that ran out.
        if (Fields_Created()) Dispose_fields();
        Scripted_Session::TearDown();
    }

    // Runs the form; false when the script ran out while it waited.
    static bool Run() {
        // The exception leaves the form in the middle of its wait, so the screen stays as the user
        // would see it with the field still active.
        try {
            Student_Information_Form();
            return true;
        } catch (const Script_Exhausted&) {
            return false;
        }
    }

    // From the first name to the birth date, answering the sex field.
    void To_Birth_Date() {
        // Two steps lead from row 7 to the sex field on row 9. That field cannot be left empty, so
        // a letter is typed before two more steps reach the birth date on row 11.
        console.Push_All({keys::Down, keys::Down});
        console.Type("m");
        console.Push_All({keys::Down, keys::Down});
    }
    // Types both dates and leaves the test date downwards.
    void Enter_Dates(const std::string& birth, const std::string& test) {
        // Digits alone are typed, since the slashes belong to the mask: 031584 appears as
        // (03/15/84). An empty string types nothing and leaves that date blank. The last Down is
        // what makes the form work out the age, and it puts the cursor on race.
        To_Birth_Date();
        console.Type(birth);
        console.Push(keys::Down);
        console.Type(test);
        console.Push(keys::Down);
    }

    static Identification& Id() { return The_Case().id; }
    // Text takes the row first and then the first and last column, whereas At takes the column
    // before the row. The age field is six columns wide.
    static std::string Age_Shown(const Screen_Model& s) { return s.Text(12, 73, 78); }
    // Other tones are ignored, so the count is not disturbed by an error sound.
    int Beeps() const {
        int n = 0;
        for (const auto& tone : console.Tones()) n += tone == Field_Beep;
        return n;
    }
};

TEST_F(Student_Form, Screen) {
    // F10 is the first key read, so the form is seen just as it opened.
    console.Push(keys::F10);
    EXPECT_TRUE(Run());
    const Screen_Model& s = console.Shown();
    EXPECT_EQ(s.Text(5, 25, 55), " **** Student Information **** ");
    EXPECT_EQ(s.At(25, 5).attr, Make_Attr(Yellow, Blue));
    EXPECT_EQ(s.At(1, 1), (Cell{177, Make_Attr(Light_Grey, Black)}));
    // Column 42 lies between the labels, which end at 41, and the fields, which start at 43; the
    // background shows through there.
    EXPECT_EQ(s.At(42, 7), (Cell{177, Make_Attr(Light_Grey, Black)}));
    const struct {
        int y;
        const char* label;
    } labels[] = {
        {7, " First Name:        "},  {8, " Last Name:         "},  {9, " Sex M/F:           "},
        {10, " Grade:             "}, {11, " Birth Date:        "}, {12, " Test Date:         "},
        {13, " Race/Ethnic BK:    "}, {14, " Teacher:           "}, {15, " School:            "},
        {16, " Examiner:          "},
    };
    // Every label is padded to the same 20 columns, so the coloured block has a straight right
    // edge.
    for (const auto& l : labels) {
        EXPECT_EQ(s.Text(l.y, 22, 41), l.label);
        EXPECT_EQ(s.At(22, l.y).attr, Make_Attr(Yellow, Blue));
    }
    EXPECT_EQ(s.Text(12, 66, 71), " Age: ");
    EXPECT_EQ(s.Text(24, 2, 78),
              " Edit Keys: <Arrows>, <Delete>, <Insert>, <Backspace>, & <F10> to End Input. ");
    EXPECT_EQ(s.At(2, 24).attr, Make_Attr(Yellow, Blue));

    // Empty fields: the first name active, the others inactive.
    EXPECT_EQ(s.Text(7, 43, 57), std::string(15, '\xFA'));
    EXPECT_EQ(s.At(43, 7).attr, Make_Attr(Yellow, Red));
    EXPECT_EQ(s.Text(9, 43, 43), "\xFA");
    // The brackets and slashes are part of the mask and stand there even when no digit has been
    // typed.
    EXPECT_EQ(s.Text(11, 43, 52), "(\xFA\xFA/\xFA\xFA/\xFA\xFA)");
    EXPECT_EQ(s.At(43, 11).attr, Make_Attr(Black, Light_Grey));
    EXPECT_EQ(Age_Shown(s), std::string(6, '\xFA'));
    EXPECT_EQ(s.Text(16, 43, 67), std::string(25, '\xFA'));
    EXPECT_EQ(s.cursor_x, 43);
    EXPECT_EQ(s.cursor_y, 7);
}

TEST_F(Student_Form, MessagesOfTheSexAndDateFields) {
    To_Birth_Date();
    // The script stops inside the birth date, so the message of that field is still on the screen.
    EXPECT_FALSE(Run());
    EXPECT_EQ(Screen().Text(11, 54, 63), " MM/DD/YY ");
    EXPECT_EQ(Screen().At(54, 11).attr, Make_Attr(Yellow, Blue));
    // The sex field was left earlier, so its message has to be looked for among the recorded
    // screens.
    const Screen_Model* sex = console.Find_Recorded(" Only M or F ");
    ASSERT_NE(sex, nullptr);
    EXPECT_EQ(sex->Text(9, 45, 57), " Only M or F ");
    EXPECT_EQ(sex->cursor_y, 9);
    EXPECT_EQ(Screen().Text(9, 45, 57), std::string(13, '\xB1'));  // gone with the field
}

// Esc is the first key, so no field was changed or even left by an arrow key.
TEST_F(Student_Form, FlagEightIsSetEvenWhenLeftAtOnce) {
    console.Push(keys::Esc);
    EXPECT_TRUE(Run());
    EXPECT_TRUE(The_Case().flags[Flag_Student_Visited]);
    EXPECT_FALSE(Fields_Created());
}

TEST_F(Student_Form, LeavingTheTestDateComputesTheAge) {
    struct Case {
        const char* birth;
        const char* test;
        const char* age;
        int years;
    };
    // An age is whole years and whole months. From 03/15/84 to 05/23/93 is 9 years, 2 months and 8
    // days, so 9-2; a birth date of 05/24/84 misses the ninth birthday by one day and gives 8-11.
    // From 05/24/84 to 01/10/93 the seventh month is complete on December 24, which gives 8-7.
    const Case cases[] = {
        {"031584", "052393", "9-2", 9}, {"052484", "052393", "8-11", 8},
        {"052384", "052393", "9-0", 9}, {"030185", "033193", "8-0", 8},
        {"123192", "010193", "0-0", 0},  // one day: no month completed
        {"052484", "011093", "8-7", 8},  // the borrowed month is December 1992
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth);
        Reset_Case();
        // The recording grows through the whole loop, so the start of this run is noted to make
        // sure the last screen belongs to it.
        const size_t from = console.Recorded().size();
        Enter_Dates(c.birth, c.test);
        console.Push(keys::F10);
        EXPECT_TRUE(Run());
        EXPECT_EQ(Id().age, c.age);
        EXPECT_EQ(Id().age_years, c.years);
        // Shown at once, before input ended.
        ASSERT_GT(console.Recorded().size(), from);
        // The last recorded screen is the wait that F10 answered. Ending the form sets the age
        // again, so only a screen from before that shows that leaving the test date had set it.
        // The text is cut to the length of the age because the rest of the field is filler.
        EXPECT_EQ(Age_Shown(console.Recorded().back()).substr(0, strlen(c.age)), c.age);
        EXPECT_EQ(console.Recorded().back().cursor_y, 13);  // the test date leads to race
    }
}

TEST_F(Student_Form, AgeWithoutABirthDateOrWithDatesInTheWrongOrder) {
    struct Case {
        const char* birth;
        const char* test;
        const char* age;
        bool error_sound;
    };
    // A missing birth date gives 0-0 quietly as long as there is a test date. Equal dates count as
    // an error just like reversed ones: a child must be at least one day old.
    const Case cases[] = {
        {"", "052393", "0-0", false},
        {"", "", "Error", true},
        {"052393", "052393", "Error", true},
        {"052493", "052393", "Error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.birth) + "/" + c.test);
        Reset_Case();
        // A value that none of these cases could produce, so that a write to the years would be
        // noticed.
        Id().age_years = 7;
        // The tones are compared as a whole list, so those of the case before must go first.
        console.Clear_Tones();
        Enter_Dates(c.birth, c.test);
        console.Push(keys::F10);
        EXPECT_TRUE(Run());
        EXPECT_EQ(Id().age, c.age);
        EXPECT_EQ(Id().age_years, 7);  // kept
        EXPECT_EQ(console.Tones() == Error_Sound, c.error_sound);
    }
}

// Ending the form by F10 or Esc sets the age again from the stored dates,
// without a tone; without a stored test date the age is left as it is.
TEST_F(Student_Form, EndingTheFormSetsTheAgeFromTheStoredDates) {
    // The keys are a function because some cases use the fixture's helpers. It queues them when it
    // is called, not when the table is built, so each case gets its own script.
    struct Case {
        const char* name;
        Day_Number birth, test;  // stored before the form opens
        std::function<void()> keys;
        const char* age;
    };
    const Day_Number birth_84 = *Day_Number_Of(1984, 3, 15);
    const Day_Number test_93 = *Day_Number_Of(1993, 5, 23);
    const std::vector<Case> cases = {
        {"F10 inside the test date", 0, 0,
         [&] {
             // F10 is pressed while the test date is still being edited, so the age has to come
             // from the ending of the form and must include the date just typed.
             To_Birth_Date();
             console.Type("031584");
             console.Push(keys::Down);
             console.Type("052393");
             console.Push(keys::F10);
         },
         "9-2"},
        {"birth date corrected after the age was set", 0, 0,
         [&] {
             // Leaving the test date first gives 9-2. The cursor is then on race, and two steps up
             // lead over the test date to the birth date; with 03/15/85 the age at the end must be
             // 8-2.
             Enter_Dates("031584", "052393");
             console.Push_All({keys::Up, keys::Up, keys::Alt_D});
             console.Type("031585");
             console.Push(keys::F10);
         },
         "8-2"},
        {"Esc at once", birth_84, test_93, [&] { console.Push(keys::Esc); }, "9-2"},
        {"Esc drops the test date being typed", birth_84, test_93,
         [&] {
             // If Esc kept the typed 05/23/94, the age would come out as 10-2; 9-2 shows that the
             // stored test date was used.
             To_Birth_Date();
             console.Push_All({keys::Down, keys::Ins, keys::Home});  // overwrite
             console.Type("052394");
             console.Push(keys::Esc);
         },
         "9-2"},
        {"dates in the wrong order", 0, 0,
         [&] {
             // The birth date is one day after the test date. Leaving the test date with Down
             // would sound the error tones, but ending the form from within it must stay silent.
             To_Birth_Date();
             console.Type("052493");
             console.Push(keys::Down);
             console.Type("052393");
             console.Push(keys::F10);
         },
         "Error"},
        {"no test date", birth_84, 0, [&] { console.Push(keys::Esc); }, "5-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset_Case();
        // No case computes 5-5, so it tells an age that was set again from one left alone. This
        // and the dates are stored after the reset, which would otherwise wipe them.
        Id().age = "5-5";
        Id().birth_date = c.birth;
        Id().test_date = c.test;
        console.Clear_Tones();
        c.keys();
        EXPECT_TRUE(Run());
        EXPECT_EQ(Id().age, c.age);
        EXPECT_TRUE(console.Tones().empty());
    }
}

TEST_F(Student_Form, TheSexField) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* shown;
        int beeps;
    };
    // None of these scripts leaves the field, so each result is read while it is active. The last
    // case types a second letter into the one-place field: F replaces M without a beep.
    const std::vector<Case> cases = {
        {"cannot be left empty", {keys::Down}, "\xFA", 1},
        {"m shows M", {Plain_Key('m')}, "M", 0},
        {"f shows F", {Plain_Key('f')}, "F", 0},
        {"x beeps", {Plain_Key('x')}, "\xFA", 1},
        {"the last letter stays", {Plain_Key('m'), Plain_Key('F')}, "F", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset_Case();
        console.Clear_Tones();
        console.Push_All({keys::Down, keys::Down});
        for (Key k : c.keys) console.Push(k);
        // False means that the form is still waiting in the sex field, which the row of the cursor
        // confirms.
        EXPECT_FALSE(Run());
        EXPECT_EQ(Screen().Text(9, 43, 43), c.shown);
        EXPECT_EQ(Screen().cursor_y, 9);
        EXPECT_EQ(Beeps(), c.beeps);
        // The form was cut off in its wait and did not clean up, so its fields are removed before
        // the next case opens it again.
        Dispose_fields();
    }
}

// The letter is typed in lower case and F10 is pressed without leaving the field, so the value
// must be taken over from the active field.
TEST_F(Student_Form, TheSexFieldStoresUpperCase) {
    console.Push_All({keys::Down, keys::Down, Plain_Key('f'), keys::F10});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Id().sex, "F");
}

// One name is left with Down and the other with F10, so both ways out of a field are covered. An
// apostrophe does not begin a new word, hence O'brien.
TEST_F(Student_Form, NamesAreTrimmedAndProperCasedAsTyped) {
    console.Type("  mary ann  ");
    console.Push(keys::Down);
    console.Type("o'BRIEN");
    console.Push(keys::F10);
    EXPECT_TRUE(Run());
    EXPECT_EQ(Id().first_name, "Mary Ann");
    EXPECT_EQ(Id().last_name, "O'brien");
}

// Accented letters of the screen's set are letters: those with two forms
// change case, the others keep theirs (texts in code page 437 bytes).
TEST_F(Student_Form, ProperCasingKnowsTheAccentedLetters) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The first \xa5 begins its word and stays a capital, while the second becomes \xa4. \xa0 has
    // no capital in this set, so it stays even at the start of a word. The literals are split
    // before "ez" because a hex escape would otherwise take the e as another digit.
    const Case cases[] = {
        {"\x82mile \xa5O\xa5O", "\x90mile \xa5o\xa4o"},          // émile ÑOÑO -> Émile Ñoño
        {"\xa0lvaro n\xa3\xa4" "ez", "\xa0lvaro N\xa3\xa4" "ez"},      // álvaro núñez -> álvaro Núñez
        {"\x80\x9aLINE \x99ZIL", "\x80\x81line \x99zil"},        // ÇÜLINE ÖZIL -> Çüline Özil
        {"o'BRIEN \x8e\x8fX", "O'brien \x8e\x86x"},                // ÄÅX -> Äåx
    };
    for (const Case& c : cases) {
        Identification& id = Id();
        // The name is put straight into the case and the form left at once, so no typing is
        // involved in the change. Overwriting it each time makes a reset needless.
        id.first_name = c.typed;
        console.Push(keys::Esc);
        EXPECT_TRUE(Run());
        EXPECT_EQ(id.first_name, c.stored) << c.typed;
    }
}

// Three treatments are told apart: names, teacher and school are trimmed and cased, the examiner
// is trimmed but keeps its capitals, and grade and race keep even their outer spaces. Esc does not
// prevent any of this.
TEST_F(Student_Form, TidyingWhenTheFormIsLeft) {
    Identification& id = Id();
    id.first_name = "  mary ann  ";
    id.last_name = "o'BRIEN";
    id.teacher = " mrs. VAN DER berg";
    id.school = "3rd street school ";
    id.examiner = "  Dr. A. JONES  ";
    id.grade = " 4th ";
    id.race = " white ";
    console.Push(keys::Esc);
    EXPECT_TRUE(Run());
    EXPECT_EQ(id.first_name, "Mary Ann");
    EXPECT_EQ(id.last_name, "O'brien");
    EXPECT_EQ(id.teacher, "Mrs. Van Der Berg");
    EXPECT_EQ(id.school, "3Rd Street School");  // the digit does not start the word
    EXPECT_EQ(id.examiner, "Dr. A. JONES");     // trimmed only
    EXPECT_EQ(id.grade, " 4th ");
    EXPECT_EQ(id.race, " white ");
}

TEST_F(Student_Form, Navigation) {
    struct Case {
        Key key;
        std::vector<int> rows;  // of the cursor at each wait for a key
    };
    // Field 7 (the age, on row 12 at column 73) is never reached.
    const Case cases[] = {
        {keys::Down, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 7, 8}},
        {keys::Up, {7, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 16}},
        {keys::Ctrl_Right, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 7, 8}},
        {keys::Shift_Tab, {7, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.code);
        // With no sex entered the cursor would be held on row 9 and the walk would never get
        // round.
        Id().sex = "M";
        const size_t from = console.Recorded().size();
        // Eleven keys make twelve screens: one at the opening and one after each key.
        for (int i = 0; i < 11; ++i) console.Push(c.key);
        EXPECT_FALSE(Run());
        std::vector<int> rows;
        for (size_t i = from; i < console.Recorded().size(); ++i) {
            rows.push_back(console.Recorded()[i].cursor_y);
            // The age shares row 12 with the test date, so the rows alone could not show a stop on
            // it; the column can.
            EXPECT_NE(console.Recorded()[i].cursor_x, 73);
        }
        EXPECT_EQ(rows, c.rows);
        Dispose_fields();
    }
}

// Two-digit years lie between 79 years before and 20 years after today.
TEST_F(Student_Form, TwoDigitYears) {
    struct Case {
        const char* birth;
        int year;
        const char* age;
    };
    // With today in 2026 the years run from 1947 to 2046, so 47 and 46 are the two ends of the
    // window and lie 99 years apart. The age then follows from the full year: 03/15/1947 to
    // 05/23/2026 is 79-2.
    const Case cases[] = {
        {"031515", 2015, "11-2"}, {"031547", 1947, "79-2"},  {"031584", 1984, "42-2"},
        {"031500", 2000, "26-2"}, {"031546", 2046, "Error"},  // after the test date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth);
        Reset_Case();
        Enter_Dates(c.birth, "052326");
        console.Push(keys::F10);
        EXPECT_TRUE(Run());
        // Checked for the year 2046 as well: a birth date that makes the age an error is still
        // stored as it was typed.
        EXPECT_EQ(Id().birth_date, *Day_Number_Of(c.year, 3, 15));
        EXPECT_EQ(Id().test_date, *Day_Number_Of(2026, 5, 23));
        EXPECT_EQ(Id().age, c.age);
    }
}

TEST_F(Student_Form, StoredValuesAreShownOnOpening) {
    Identification& id = Id();
    id.first_name = "Mary";
    id.sex = "F";
    id.birth_date = *Day_Number_Of(1984, 3, 15);
    // No test date is stored, so the form has nothing to compute an age from and this one must
    // survive both the opening and the ending.
    id.age = "9-2";
    console.Push(keys::F10);
    EXPECT_TRUE(Run());
    const Screen_Model& s = console.Shown();
    // One column more than the name is read, to see that filler follows directly after it.
    EXPECT_EQ(s.Text(7, 43, 47), "Mary\xFA");
    EXPECT_EQ(s.Text(9, 43, 43), "F");
    EXPECT_EQ(s.Text(11, 43, 52), "(03/15/84)");
    EXPECT_EQ(Age_Shown(s), "9-2\xFA\xFA\xFA");
    // The field starts at column 43 and the name has four letters, so the cursor stands on 47,
    // ready to add to it.
    EXPECT_EQ(s.cursor_x, 47);  // after the first name
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Leaving a date shows the first entry warning on the message row; a
// date put right brings the hint line back.  Neither keeps the cursor.
TEST_F(Student_Form, ADateWarningShowsOnTheMessageRowUntilPutRight) {
    const std::string hint =
        " Edit Keys: <Arrows>, <Delete>, <Insert>, <Backspace>, & <F10> to End Input. ";
    // 27 is read as 2027, which puts January 1 ten days after today. The birth date is in order,
    // so the warning can come from the test date alone.
    Enter_Dates("031584", "010127");  // today is 22 December 2026
    // Leaving the test date moved the cursor to race in spite of the warning, so one step up
    // returns to it.
    console.Push(keys::Up);           // back to the test date
    console.Push(keys::Alt_D);
    console.Type("052393");
    // Leaving the field again is what has the corrected date checked and the warning taken away.
    console.Push(keys::Down);
    console.Push(keys::F10);
    EXPECT_TRUE(Run());
    // The warning has been replaced by the time the form ends, so it is searched for in the
    // recorded screens.
    const Screen_Model* warned = console.Find_Recorded("The test date is after today");
    ASSERT_NE(warned, nullptr);
    EXPECT_EQ(warned->Text(24, 27, 54), "The test date is after today");
    EXPECT_EQ(warned->At(27, 24).attr, Make_Attr(Yellow, Red));
    // The cursor went on to the next field all the same.
    EXPECT_EQ(warned->cursor_y, 13);
    // The whole row is compared, so any remains of the warning in the middle of the hint would
    // show.
    EXPECT_EQ(console.Shown().Text(24, 2, 78), hint);
    EXPECT_EQ(Id().test_date, Day_Number_Of(1993, 5, 23));
}

}  // namespace
}  // namespace qm
