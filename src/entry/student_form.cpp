#include "entry/student_form.h"

#include <string>

#include "case/case_record.h"
#include "case/dates.h"
#include "case/entry_checks.h"
#include "entry/entry_warnings.h"
#include "entry/fields.h"
#include "text/cp437.h"
#include "terminal/services.h"

namespace qm {

namespace {

enum Student_Field : int {
    First_Name = 1,
    Last_Name,
    Sex,
    Grade,
    Birth_Date,
    Test_Date,
    Age,
    Race,
    Teacher,
    School,
    Examiner,
};
constexpr int Student_Field_Count = 11;

// Each field edits either a text or a date of the identification.
struct Student_Field_Layout {
    int id;
    const char* label;
    int label_x, label_y;
    int x, y;
    int up, down;  // also the left and right neighbours
    const char* mask;
    std::string Identification::*text;
    Day_Number Identification::*date;
};

using I = Identification;
constexpr const char* Name_Mask = "!**************";
constexpr const char* Long_Mask = "!************************";
constexpr const char* Date_Mask = "(##/##/##)";

constexpr Student_Field_Layout Layouts[] = {
    {First_Name, " First Name:        ", 22, 7, 43, 7, Examiner, Last_Name, Name_Mask,
     &I::first_name, nullptr},
    {Last_Name, " Last Name:         ", 22, 8, 43, 8, First_Name, Sex, Name_Mask, &I::last_name,
     nullptr},
    {Sex, " Sex M/F:           ", 22, 9, 43, 9, Last_Name, Grade, "!", &I::sex, nullptr},
    {Grade, " Grade:             ", 22, 10, 43, 10, Sex, Birth_Date, "*****", &I::grade, nullptr},
    {Birth_Date, " Birth Date:        ", 22, 11, 43, 11, Grade, Test_Date, Date_Mask, nullptr,
     &I::birth_date},
    {Test_Date, " Test Date:         ", 22, 12, 43, 12, Birth_Date, Race, Date_Mask, nullptr,
     &I::test_date},
    // The age is computed; no field leads to it.
    {Age, " Age: ", 66, 12, 73, 12, Test_Date, Race, "######", &I::age, nullptr},
    {Race, " Race/Ethnic BK:    ", 22, 13, 43, 13, Test_Date, Teacher, Long_Mask, &I::race,
     nullptr},
    {Teacher, " Teacher:           ", 22, 14, 43, 14, Race, School, Long_Mask, &I::teacher,
     nullptr},
    {School, " School:            ", 22, 15, 43, 15, Teacher, Examiner, Long_Mask, &I::school,
     nullptr},
    {Examiner, " Examiner:          ", 22, 16, 43, 16, School, First_Name, Long_Mask, &I::examiner,
     nullptr},
};

struct Student_Message {
    int id;
    int x, y;
    const char* text;
};

constexpr Student_Message Messages[] = {
    {Sex, 45, 9, " Only M or F "},
    {Birth_Date, 54, 11, " MM/DD/YY "},
    {Test_Date, 54, 12, " MM/DD/YY "},
};

// The age from the two dates: "0-0" without a birth date, "Error" when
// the birth date is not before the test date.  False for "Error".
bool Set_Age(Identification& id) {
    if (id.birth_date >= id.test_date) {
        id.age = "Error";
        return false;
    }
    if (id.birth_date == 0) {
        id.age = "0-0";
    } else {
        const Years_Months age = Age_Between(id.birth_date, id.test_date);
        id.age = std::to_string(age.years).substr(0, 2) + "-" + std::to_string(age.months);
        id.age_years = static_cast<uint8_t>(age.years);
    }
    return true;
}

// Leaving the test date sets the age from the two dates and shows it.
// Leaving either date shows what the entry checks find in them.
void Leave_Student_Field(int field, int& /*target*/, int& action) {
    if (field == Birth_Date || field == Test_Date) Show_Entry_Warnings(std::nullopt);
    if (field != Test_Date) return;
    if (!Set_Age(The_Case().id)) Error_Beep();
    action = Action_Redraw_All;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Lower case, then a capital for the first letter of each word; anything
// that is not a letter keeps the word waiting for its first.  The accented
// letters of the screen's set are letters too: those with two forms change
// case, the others keep their form.
std::string Proper_Cased(std::string text) {
    bool word_start = true;
    for (char& c : text) {
        const auto ch = Cp437_Lower(static_cast<uint8_t>(c));
        const bool letter = (ch >= 'a' && ch <= 'z') || Cp437_Is_Letter(ch);
        c = static_cast<char>(ch);
        if (ch == ' ') {
            word_start = true;
        } else if (word_start && letter) {
            c = static_cast<char>(Cp437_Upper(ch));
            word_start = false;
        }
    }
    return text;
}

void Tidy_Names(Identification& id) {
    for (std::string* name : {&id.first_name, &id.last_name, &id.teacher, &id.school})
        *name = Proper_Cased(Trimmed(*name));
    id.examiner = Trimmed(id.examiner);
}

void Draw_Student_Screen() {
    Paint_Backdrop();
    Write_Centred_Label(5, " **** Student Information **** ");
    for (const Student_Field_Layout& f : Layouts) Write_Label(f.label_x, f.label_y, f.label);
    Write_Centred_Label(Hint_Row, Edit_Keys_Hint);
}

}  // namespace

void Student_Information_Form() {
    Case_Record& c = The_Case();
    c.flags[Flag_Student_Visited] = true;

    Draw_Student_Screen();
    Create_Fields(Student_Field_Count);
    Use_Form_Colours();
    Set_Field_Rules(Sex, Rule_Right_Justified, "FMfm");
    for (const Student_Message& m : Messages) Add_Message(m.id, m.x, m.y, m.text);
    for (const Student_Field_Layout& f : Layouts)
        Add_Field(f.id, f.up, f.down, f.up, f.down, f.x, f.y);
    for (const Student_Field_Layout& f : Layouts) {
        if (f.date)
            Date_Field(f.id, c.id.*f.date, Date_Format::MM_DD_YY, f.mask, 0, 0);
        else
            String_Field(f.id, c.id.*f.text, f.mask);
    }
    Set_Leave_Hook(Leave_Student_Field);
    Process_Input(First_Name);
    Dispose_fields();
    End_Entry_Warnings();
    // The form ends by F10 or Esc, perhaps after a date changed without
    // the test date being left: the age follows the stored dates.
    if (c.id.test_date != 0) Set_Age(c.id);

    Tidy_Names(c.id);
}

}  // namespace qm
