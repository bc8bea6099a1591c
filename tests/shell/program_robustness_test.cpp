// Random keys through the whole program: every command of the main menu
// is chosen from the menu and then given random keys, the mouse buttons
// and garbage escape sequences among them.  After every key the screen
// and the case must keep their rules, and nothing may fail.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "entry/intelligence_forms.h"
#include "shell/commands.h"
#include "support/menu_rows.h"
#include "support/program_driver.h"

namespace qm {
namespace {

using test::Drive_Program;
using test::Keys_From_Bytes;
using test::Menu_Keys;

std::vector<Key> Key_Pool() {
    std::vector<Key> pool = {
        keys::Enter,       keys::Esc,         keys::Tab,          keys::Shift_Tab,
        keys::Backspace,   keys::Home,        keys::End,          keys::Up,
        keys::Down,        keys::Left,        keys::Right,        keys::PgUp,
        keys::PgDn,        keys::Ins,         keys::Del,          keys::F1,
        keys::F10,         keys::Alt_D,       keys::Alt_E,        keys::Ctrl_Left,
        keys::Ctrl_Right,  keys::Mouse_Up,    keys::Mouse_Down,   keys::Mouse_Left,
        keys::Mouse_Right, keys::Left_Button, keys::Right_Button, keys::Space,
        Plain_Key(0),      Plain_Key(1),
    };
    for (const char c : std::string("0123456789-./ YyNnMmFfAaBbCcDdQqWwXx,;:!'~"))
        pool.push_back(Plain_Key(static_cast<uint8_t>(c)));
    for (const int c : {129, 130, 154, 164, 177, 225, 250, 255})
        pool.push_back(Plain_Key(static_cast<uint8_t>(c)));
    return pool;
}

// What a terminal might send that is no key: cut-short, unknown and
// overlong escape sequences, mouse reports anywhere, stray UTF-8.
std::string Garbage(std::mt19937& random) {
    static const char* const Pieces[] = {
        "\x1b[",
        "\x1b[1;5",
        "\x1b[99~",
        "\x1bO",
        "\x1b[<0;200;300M",
        "\x1b[<2;1;1M",
        "\x1b[<0;0;0m",
        "\x1b[<64;5;5M",
        "\x1b[M !!",
        "\x1b[?1;2c",
        "\x1b]0;t\x07",
        "\xc3",
        "\xe2\x82",
        "\xff\xfe",
        "\x1b\x1b[A",
        "\x1b[123456789012345678901234567890;1H",
    };
    std::uniform_int_distribution<size_t> pick(0, std::size(Pieces) - 1);
    std::string bytes = Pieces[pick(random)];
    if (random() % 2) bytes += static_cast<char>(random() % 256);
    return bytes;
}

TEST(Program_Robustness, RandomKeysOnEveryScreenOfTheMenu) {
    std::mt19937 random(20261224);
    const std::vector<Key> pool = Key_Pool();
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> length(1, 160), percent(0, 99);
    size_t total = 0;
    std::set<const Score_Form*> forms;
    for (int round = 0; round < 20; ++round) {
        for (const Command_Entry& command : Command_Table()) {
            SCOPED_TRACE(std::to_string(round) + ": command " + std::to_string(command.main_pick) +
                         "/" + std::to_string(command.sub_pick));
            std::vector<Key> keys = Menu_Keys(command.main_pick, command.sub_pick);
            const int n = length(random);
            for (int i = 0; i < n; ++i) {
                if (percent(random) < 5) {
                    for (Key k : Keys_From_Bytes(Garbage(random))) keys.push_back(k);
                } else {
                    keys.push_back(pool[pick(random)]);
                }
            }
            const test::Drive_Result r = Drive_Program(keys);
            ASSERT_EQ(r.fault, "");
            total += r.keys_taken;
            forms.insert(r.forms_run.begin(), r.forms_run.end());
        }
    }
    EXPECT_GT(total, 10000u);
    // Every intelligence form was reached through the menu.
    for (const Intelligence_Form& f : Intelligence_Forms())
        EXPECT_EQ(forms.count(&f.form), 1u) << f.name;
}

// The plan of the fuzz target reaches a command's screen from the menu.
TEST(Program_Robustness, MenuKeysReachTheirCommand) {
    const std::vector<Key> keys = Menu_Keys(7, test::Files_Quit_Sub_Pick());  // FILES / Quit
    EXPECT_EQ(keys, (std::vector<Key>{keys::Esc, Plain_Key('F'), Plain_Key('Q')}));
    std::vector<Key> quit = keys;
    quit.push_back(Plain_Key('Y'));
    const test::Drive_Result r = Drive_Program(quit);
    EXPECT_EQ(r.fault, "");
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.keys_taken, 5u);  // with the Space of the title pause
}

TEST(Program_Robustness, TheCaseChecksFindBrokenRules) {
    struct Case {
        const char* what;
        void (*Break)(Case_Record&);
        const char* fault;
    };
    const Case cases[] = {
        {"nothing broken", [](Case_Record&) {}, ""},
        {"a long first name", [](Case_Record& c) { c.id.first_name = std::string(16, 'a'); },
         "first name is 16 characters long, more than 15"},
        {"a sex of X", [](Case_Record& c) { c.id.sex = "X"; }, "sex is X"},
        {"a long notepad line",
         [](Case_Record& c) { c.notepads[2][7] = std::string(Notepad_Width + 1, 'x'); },
         "a notepad line is longer than 65"},
    };
    for (const Case& c : cases) {
        Case_Record record;
        c.Break(record);
        EXPECT_EQ(test::Case_Fault(record), c.fault) << c.what;
    }
}

}  // namespace
}  // namespace qm
