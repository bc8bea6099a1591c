/*
 * Runs the whole program on a list of keys and stops at the first broken rule of the screen or the
 * case. Drive_Program queues the keys in a Checking_Console, which tests the state before it hands
 * out the next key and throws Fault_Found out through the program when a rule is broken. The entry
 * watch notes in file-level variables which score forms have run and what went wrong in a check
 * list; Case_Fault reads both, so they are cleared at the start of a run. Keys_From_Bytes,
 * Menu_Keys and Journey_Keys make the keys to queue.
 */
#include "support/program_driver.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "entry/checklists.h"
#include "entry/entry_watch.h"
#include "entry/score_form.h"
#include "shell/commands.h"
#include "shell/main_loop.h"
#include "terminal/key_decoder.h"
#include "terminal/scripted_console.h"
#include "terminal/services.h"

namespace qm::test {

namespace {

// More waits than this in a row with no key left end the run: a screen
// that only times out would otherwise never end.
constexpr int Idle_Wait_Limit = 2000;

// Carries the text of a broken rule out through the program's own calls to Drive_Program, which
// puts it in the result.
struct Fault_Found : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The longest text of each case field that an entry screen fills.
struct Text_Limit {
    const char* name;
    // The lambdas below spell out their return type because a deduced one would be a copied
    // string, and such a lambda does not convert to this pointer type.
    const std::string& (*text)(const Case_Record&);
    // The longest size still accepted: with 15, a name of 15 passes and one of 16 is a fault.
    size_t limit;
};

const Text_Limit Text_Limits[] = {
    {"first name", [](const Case_Record& c) -> const std::string& { return c.id.first_name; }, 15},
    {"last name", [](const Case_Record& c) -> const std::string& { return c.id.last_name; }, 15},
    {"sex", [](const Case_Record& c) -> const std::string& { return c.id.sex; }, 1},
    {"grade", [](const Case_Record& c) -> const std::string& { return c.id.grade; }, 5},
    {"age", [](const Case_Record& c) -> const std::string& { return c.id.age; }, 6},
    {"race", [](const Case_Record& c) -> const std::string& { return c.id.race; }, 25},
    {"teacher", [](const Case_Record& c) -> const std::string& { return c.id.teacher; }, 25},
    {"school", [](const Case_Record& c) -> const std::string& { return c.id.school; }, 25},
    {"examiner", [](const Case_Record& c) -> const std::string& { return c.id.examiner; }, 25},
    {"referral source",
     [](const Case_Record& c) -> const std::string& { return c.referral.source_name; }, 20},
    {"referral position",
     [](const Case_Record& c) -> const std::string& { return c.referral.source_position; }, 20},
    {"RISA informant", [](const Case_Record& c) -> const std::string& { return c.risa.informant; },
     80},
};

// The score forms and check lists seen in this run.
std::set<const Score_Form*> g_forms_run;
std::string g_check_list_fault;

void On_Score_Form(const Score_Form& form) {
    g_forms_run.insert(&form);
}

// Expects one tick per item and, when the list has items, a current item counted from 1. With 12
// items, 11 ticks or a current item of 13 is a fault. It is only noted here; the next Case_Fault
// reports it.
void On_Check_List(size_t items, const Check_List_Result& result) {
    if (result.ticks.size() != items)
        g_check_list_fault = "a check list of " + std::to_string(items) + " items returned " +
                             std::to_string(result.ticks.size()) + " ticks";
    else if (items > 0 && (result.current < 1 || result.current > static_cast<int>(items)))
        g_check_list_fault = "a check list ended on item " + std::to_string(result.current) +
                             " of " + std::to_string(items);
}

// Takes each score field's range from the set's list description and its value from the case's
// slots, and returns the first mismatch as text.
std::string Form_Fault(const Score_Form& form, Case_Record& c) {
    const Score_Slots slots = form.set->slots(c);
    for (const Score_Field& f : form.fields) {
        // Text has no number to hold against a range, and the code below would take its Into value
        // for a list index.
        if (f.into == Into::Text || f.into == Into::More_Text) continue;
        const auto at = static_cast<size_t>(f.at.index);
        const List_Description* described = form.set->List_At(f.into, f.at);
        if (!described)
            return std::string("field \"") + f.label + "\" names no position of its set";
        const Score_Range r = described->range;
        if (f.into == Into::Signed) {
            if (at >= slots.signed_scores.size())
                return std::string("field \"") + f.label + "\" names no score of its set";
            // Zero has no exemption here: a signed score of 0 must lie within low..high too.
            const int v = slots.signed_scores[at];
            if (v < r.low || v > r.high)
                return std::string("field \"") + f.label + "\" holds " + std::to_string(v) +
                       ", outside " + std::to_string(r.low) + ".." + std::to_string(r.high);
            continue;
        }
        // The remaining Into values serve as indexes into slots.scores, so their order must match
        // the order of the lists there.
        const auto list = static_cast<size_t>(f.into);
        if (at >= slots.scores[list].size())
            return std::string("field \"") + f.label + "\" names no score of its set";
        const Score v = slots.scores[list][at];
        if (r.low == 0 && r.high == 0) continue;  // no range
        // Zero stands for a score not entered and passes whatever the range. With a range of
        // 40..160, 0 and 40 pass and 39 is a fault.
        if (v != 0 && (v < r.low || v > r.high))
            return std::string("field \"") + f.label + "\" holds " + std::to_string(v) +
                   ", outside " + std::to_string(r.low) + ".." + std::to_string(r.high);
    }
    return {};
}

std::string Screen_Fault() {
    const Screen_Model& s = Screen();
    if (!Screen_Model::Inside(s.cursor_x, s.cursor_y))
        return "the cursor is off the screen at " + std::to_string(s.cursor_x) + "," +
               std::to_string(s.cursor_y);
    return {};
}

// The scripted console that checks after every key and ends a run that
// only waits.
class Checking_Console : public Scripted_Console {
  public:
    // Checks the state that the previous key left behind, then takes the next key. What the last
    // key did may not be seen here, so Drive_Program checks once more after the program stops.
    std::optional<Key> Wait_Key(int timeout_ms) override {
        if (Pending() == 0) {
            // The 2001st wait in a row with nothing queued ends the run as if the script had run
            // out.
            if (++idle_ > Idle_Wait_Limit) throw Script_Exhausted();
        } else {
            idle_ = 0;
        }
        Check();
        std::optional<Key> k = Scripted_Console::Wait_Key(timeout_ms);
        // A wait that gives no key is not counted.
        if (k) ++taken_;
        return k;
    }
    void Check() {
        std::string fault = Screen_Fault();
        if (fault.empty()) fault = Case_Fault(The_Case());
        if (!fault.empty()) throw Fault_Found(fault);
    }
    size_t Taken() const { return taken_; }

  private:
    int idle_ = 0;
    size_t taken_ = 0;
};

// A scratch directory as the working directory for the run.
class Scratch_Directory {
  public:
    Scratch_Directory() {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char name[] = "/tmp/qm_drive_XXXXXX";
        if (::mkdtemp(name) == nullptr) throw std::runtime_error("no scratch directory");
        path_ = name;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~Scratch_Directory() {
        // A destructor must not throw, so failures go into the error code. The old working
        // directory comes back first, so that the process does not stand in the directory being
        // removed.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the directory while the original still uses it.
    Scratch_Directory(const Scratch_Directory&) = delete;
    Scratch_Directory& operator=(const Scratch_Directory&) = delete;

  private:
    std::filesystem::path path_, previous_;
};

// For the run, no command the program may start (the print spooler) can
// be found: random keys must not print or run anything.
class No_Commands {
  public:
    No_Commands() {
        // Copied into a string because setenv may replace the storage that getenv points to. With
        // no PATH set, saved_ stays empty and the destructor unsets the variable again.
        if (const char* path = std::getenv("PATH")) saved_ = path;
        ::setenv("PATH", "/nonexistent", 1);
    }
    ~No_Commands() {
        if (saved_.empty())
            ::unsetenv("PATH");
        else
            ::setenv("PATH", saved_.c_str(), 1);
    }
    No_Commands(const No_Commands&) = delete;
    No_Commands& operator=(const No_Commands&) = delete;

  private:
    std::string saved_;
};

}  // namespace

std::vector<Key> Keys_From_Bytes(std::string_view bytes) {
    std::vector<Key> keys;
    std::string pending(bytes);
    while (!pending.empty()) {
        Decoded_Key d = Decode_Key(pending, Input_State::More_May_Follow);
        // All the bytes are already here, so a sequence still incomplete is decoded again as
        // final.
        if (d.kind == Decoded_Key::Kind::Incomplete)
            d = Decode_Key(pending, Input_State::Nothing_Follows);
        // At least one byte goes each time; a decoded length of 0 would otherwise keep the loop
        // running for ever.
        pending.erase(0, std::max<size_t>(d.length, 1));
        for (Key k : Keys_Of(d)) {
            if (!k.extended && (k.code == '/' || k.code == '~')) k = Plain_Key('_');
            keys.push_back(k);
        }
    }
    return keys;
}

// Walks the table once. A row that starts with a backslash is a title and restarts the count, so
// sub picks count from 1 within their own list. For main pick 7 and sub pick 2 the keys are Esc,
// the hot letter of title 7 and that of the second row under it. A text without a hot letter adds
// no key.
std::vector<Key> Menu_Keys(int main_pick, int sub_pick) {
    std::vector<Key> keys{keys::Esc};
    const auto hot_key = [&](std::string_view text) {
        const size_t hot = Hot_Letter_Index(text);
        if (hot != std::string_view::npos)
            keys.push_back(Plain_Key(static_cast<uint8_t>(text[hot])));
    };
    int main = 0, sub = 0;
    for (const Menu_Row& row : Main_Menu_Rows()) {
        if (row.text.starts_with('\\')) {
            main = row.main_pick;
            sub = 0;
            if (main == main_pick) hot_key(row.text.substr(1));
        } else if (main == main_pick && ++sub == sub_pick) {
            hot_key(row.text);
        }
    }
    return keys;
}

// Any bytes make a journey, since the pick wraps round the table and the length is cut to what is
// left. Empty data gives no keys.
std::vector<Key> Journey_Keys(std::span<const uint8_t> data) {
    const std::span<const Command_Entry> commands = Command_Table();
    std::vector<Key> keys;
    size_t i = 0;
    while (i < data.size()) {
        const uint8_t header = data[i++];
        // The low bits pick a command (or none, for the values past the
        // table); the high bit how many raw bytes follow.
        const size_t pick = (header & 0x7F) % (commands.size() + 1);
        // Up to 24 bytes follow when the high bit is clear and up to 48 when it is set. In a table
        // of more than 5 commands, header 0x85 with 10 bytes left picks the command at index 5 and
        // takes those 10 bytes.
        const size_t length = std::min<size_t>(((header >> 7) + 1) * 24, data.size() - i);
        if (pick < commands.size())
            for (Key k : Menu_Keys(commands[pick].main_pick, commands[pick].sub_pick))
                keys.push_back(k);
        const std::string_view raw(reinterpret_cast<const char*>(data.data() + i), length);
        for (Key k : Keys_From_Bytes(raw)) keys.push_back(k);
        i += length;
    }
    return keys;
}

std::string Case_Fault(const Case_Record& c) {
    for (const Text_Limit& t : Text_Limits)
        if (t.text(c).size() > t.limit)
            return std::string(t.name) + " is " + std::to_string(t.text(c).size()) +
                   " characters long, more than " + std::to_string(t.limit);
    // An empty sex passes, so a case not yet filled in is no fault.
    if (!c.id.sex.empty() && c.id.sex != "M" && c.id.sex != "F") return "sex is " + c.id.sex;
    for (const Referral_Reason& r : c.referral.reasons)
        if (r.text.size() > 60) return "a referral reason's text is longer than 60";
    for (const Notepad& pad : c.notepads)
        for (const std::string& line : pad)
            if (line.size() > static_cast<size_t>(Notepad_Width))
                return "a notepad line is longer than " + std::to_string(Notepad_Width);
    for (const Score_Form* form : g_forms_run) {
        // The cast only lets the case be passed to the set's slots; Form_Fault itself writes
        // nothing to it.
        std::string fault = Form_Fault(*form, const_cast<Case_Record&>(c));
        if (!fault.empty()) return fault;
    }
    return g_check_list_fault;
}

Drive_Result Drive_Program(const std::vector<Key>& keys) {
    Scratch_Directory scratch;
    No_Commands no_commands;
    Checking_Console console;
    console.Push(keys::Space);  // ends the title pause
    for (Key k : keys) console.Push(k);
    Use_Console(&console);
    // Throwing makes a fatal exit unwind to the catch below instead of ending the test process.
    Set_Fatal_Handler([](int code, const std::string& message) {
        throw Fault_Found("fatal exit " + std::to_string(code) + ": " + message);
    });
    // Forms left from an earlier run would otherwise be tested against this run's case.
    g_forms_run.clear();
    g_check_list_fault.clear();
    Set_Entry_Watch({On_Score_Form, On_Check_List});
    Screen() = Screen_Model{};
    The_Case() = Case_Record{};
    Drive_Result result;
    try {
        Run_Quillmark();
        // Set before the last check, so that a result can tell both that the program quit and that
        // it left a fault.
        result.quit = true;
        console.Check();
    } catch (const Script_Exhausted&) {
        // An exception thrown inside a handler is not caught by the handlers beside it, so this
        // check needs its own try.
        try {
            console.Check();
        } catch (const Fault_Found& e) {
            result.fault = e.what();
        }
    } catch (const Fault_Found& e) {
        result.fault = e.what();
    }
    result.keys_taken = console.Taken();
    result.forms_run = g_forms_run;
    // The cleanups run while the scripted console is still installed. The console is a local
    // object, so its pointer must be withdrawn before the return.
    Run_Exit_Cleanups();
    Set_Entry_Watch({});
    Set_Fatal_Handler(nullptr);
    Use_Console(nullptr);
    return result;
}

}  // namespace qm::test
