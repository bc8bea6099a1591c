// Random key sequences through a form with every kind of field: the engine
// never fails, never lets a text grow past its mask and never stores a
// value outside a field's range other than 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "case/dates.h"
#include "entry/fields.h"
#include "support/program_driver.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

struct Variables {
    std::string name, letters, one, code;
    uint8_t score = 0, stanine = 0, flag = 0;
    int16_t differential = 0, wide = 0;
    Day_Number birth = 0, visit = 0, month = 0;
};

// Input positions of each field's mask, by field id.
const int Input_Lengths[] = {0, 15, 6, 1, 4, 3, 1, 2, 3, 6, 6, 8, 4};
constexpr int Field_Count = 12;

void Build_Form(Variables& v) {
    Create_Fields(Field_Count);
    Use_Form_Colours();
    for (int id = 1; id <= Field_Count; ++id) {
        const int previous = id == 1 ? Field_Count : id - 1;
        const int next = id == Field_Count ? 0 : id + 1;  // the last leads out of the form
        Add_Field(id, previous, next, previous, next, 20, 2 + id);
    }
    Add_Message(1, 0, 20, " a message ");
    Add_Message(10, 50, 12, " MM/DD/YY ");
    Set_Field_Rules(3, Rule_Right_Justified, "FMfm");
    Set_Field_Rules(4, Text_Field_Rules | Rule_First_Key_Erases | Rule_Advance_When_Full, {},
                    "xyz");
    Set_Field_Rules(6, Rule_Zero_As_Empty | Rule_Advance_When_Full);
    Set_Field_Rules(8, Rule_Empty_Allowed);
    Set_Field_Rules(11, Rule_Empty_Allowed | Rule_Right_Justified | Rule_First_Key_Erases);
    String_Field(1, v.name, "!**************");
    String_Field(2, v.letters, "@@@@@@");
    String_Field(3, v.one, "!");
    String_Field(4, v.code, "a#-#!#");
    Byte_Field(5, v.score, "###", 40, 160);
    Byte_Field(6, v.stanine, "#", 1, 9);
    Byte_Field(7, v.flag, "##", 0, 0);
    Integer_Field(8, v.differential, "###", -80, 80);
    Integer_Field(9, v.wide, "", 0, 0);
    Date_Field(10, v.birth, Date_Format::MM_DD_YY, "(##/##/##)", 0, 0);
    Date_Field(11, v.visit, Date_Format::MM_DD_YYYY, "", *Day_Number_Of(1990, 1, 1),
               *Day_Number_Of(2030, 12, 31));
    Date_Field(12, v.month, Date_Format::MM_YY, "", 0, 0);
}

// Every stored value is 0 or lies in its field's range; every text fits.
void Check_Invariants(const Variables& v) {
    for (int id = 1; id <= Field_Count; ++id)
        ASSERT_LE(static_cast<int>(Field_Text(id).size()), Input_Lengths[id]) << "field " << id;
    ASSERT_LE(v.name.size(), 15u);
    ASSERT_LE(v.letters.size(), 6u);
    ASSERT_LE(v.one.size(), 1u);
    ASSERT_TRUE(v.one.empty() || v.one == "F" || v.one == "M") << v.one;
    ASSERT_LE(v.code.size(), 4u);
    ASSERT_TRUE(v.score == 0 || (v.score >= 40 && v.score <= 160)) << int{v.score};
    ASSERT_TRUE(v.stanine <= 9) << int{v.stanine};
    ASSERT_TRUE(v.differential >= -80 && v.differential <= 80) << v.differential;
    ASSERT_TRUE(v.visit == 0 ||
                (v.visit >= *Day_Number_Of(1990, 1, 1) && v.visit <= *Day_Number_Of(2030, 12, 31)))
        << v.visit;
}

std::vector<Key> Key_Pool() {
    std::vector<Key> pool = {
        keys::Backspace,  keys::Tab,         keys::Enter,       keys::Shift_Tab, keys::Alt_E,
        keys::Alt_D,      keys::Home,        keys::Up,          keys::PgUp,      keys::Left,
        keys::Right,      keys::End,         keys::Down,        keys::PgDn,      keys::Ins,
        keys::Del,        keys::Ctrl_Left,   keys::Ctrl_Right,  keys::Mouse_Up,  keys::Mouse_Down,
        keys::Mouse_Left, keys::Mouse_Right, keys::Left_Button, keys::F1,        Plain_Key(0),
        Plain_Key(1),     Plain_Key('Y'),    Plain_Key('y'),    Plain_Key('N'),
    };
    for (const char c : std::string("0123456789-.Ee  abcfmxzFM,;:!'"))
        pool.push_back(Plain_Key(static_cast<uint8_t>(c)));
    for (const int c : {129, 154, 177, 225, 250, 255})
        pool.push_back(Plain_Key(static_cast<uint8_t>(c)));
    return pool;
}

// What a terminal may send that is no key, or a key in a form nobody
// expects: cut-short and unknown escape sequences, mouse reports outside
// the screen, stray UTF-8, as the terminal's decoder turns them into keys.
const char* const Garbage[] = {
    "\x1b[",        "\x1b[1;5",      "\x1b[99~",   "\x1bO",    "\x1b[<0;200;300M",
    "\x1b[<2;1;1M", "\x1b[<64;5;5M", "\x1b[M !!",  "\xc3",     "\xe2\x82",
    "\x1b\x1b[A",   "\x1b[3;2~",     "\x1b[15;5~", "\xc3\xa9",
};

// The digits of a random date, month, day and four-digit year: a field with
// a two-digit year takes the century as the year.
std::string Random_Date(std::mt19937& random) {
    const Date_Parts d =
        Date_Of(static_cast<Day_Number>(std::uniform_int_distribution<int>(1, 65000)(random)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%04d", d.month, d.day, d.year);
    return text;
}

class Fields_Robustness : public test::Scripted_Session {
  protected:
    void TearDown() override {
        if (Fields_Created()) Dispose_fields();
        Scripted_Session::TearDown();
    }
};

TEST_F(Fields_Robustness, RandomKeySequences) {
    std::mt19937 random(20261222);
    const std::vector<Key> pool = Key_Pool();
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> length(1, 120), percent(0, 99);
    std::uniform_int_distribution<int> target(0, Field_Count);  // 0 leaves the form

    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        Variables v;
        Build_Form(v);
        // Every other round, hooks that send the cursor about and redraw.
        if (round % 2 == 1) {
            Set_Leave_Hook([&](int, int& to, int& action) {
                if (percent(random) < 30) to = target(random);
                const int roll = percent(random);
                action = roll < 10   ? Action_Redraw_Field
                         : roll < 20 ? Action_Redraw_All
                         : roll < 22 ? Action_End_Input
                                     : Action_None;
            });
            Set_Enter_Hook([&](int field, int& to, int&) {
                if (percent(random) < 10) to = field % Field_Count + 1;
            });
        }
        Set_Key_Hook([&](Key&, int, int&, int&) { Check_Invariants(v); });

        // Every third round starts with a date typed into a cleared date
        // field and goes on mostly with digits, so that numbers and dates
        // get typed in full now and then.
        const bool digit_round = round % 3 == 0;
        int start = target(random);  // 0: field 1
        if (digit_round) {
            start = 10 + round % 9 / 3;
            console.Push(keys::Alt_D);
            console.Type(Random_Date(random));
            console.Push(percent(random) < 50 ? keys::Down : keys::F10);
        }
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            const int roll = percent(random);
            if (roll == 0)
                console.Push(keys::Esc);
            else if (roll == 1)
                console.Push(keys::F10);
            else if (roll == 2)
                console.Push(keys::Right_Button);
            else if (roll == 3)
                for (Key k : test::Keys_From_Bytes(Garbage[pick(random) % std::size(Garbage)]))
                    console.Push(k);
            else if (digit_round && roll < 6)
                console.Type(Random_Date(random));
            else if (digit_round && roll < 70)
                console.Push(Plain_Key(static_cast<uint8_t>('0' + roll % 10)));
            else
                console.Push(pool[pick(random)]);
        }
        try {
            Process_Input(start);
        } catch (const Script_Exhausted&) {
        }
        Check_Invariants(v);
        ASSERT_FALSE(HasFatalFailure());
        Dispose_fields();
        while (console.Pending()) (void)console.Wait_Key(0);
    }
}

}  // namespace
}  // namespace qm
