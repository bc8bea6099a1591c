// The notepad's costs: the bytes the terminal console sends for one typed
// character, beside a full paint of the notepad screen, and the time of a
// re-flow of a full 50-line paragraph.  The real terminal backend runs on
// a pseudo-terminal of 80 x 25 as xterm-256color; the keys go in on the
// same terminal.  Exits with 1 when a typed character at the end of a line
// costs 5 % of a full paint or more.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "notepad/notepad.h"
#include "notepad/word_wrap_editor.h"
#include "pty.h"
#include "terminal/services.h"
#include "terminal/terminal_console.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using qm::bench::Output_Counter;

// One wait for a key: what the update before it cost is measured under
// the label, then the keys are typed.
struct Step {
    const char* label;
    const char* keys;
};

// The notepad opens on "Notes:" above a paragraph of 39 lines.
constexpr Step Steps[] = {
    {"full paint of the notepad screen", "\x1b[F"},                     // End
    {"cursor move (End)", "x"},                                         // typed at the end
    {"one typed character at the end of a line", "\x1b[B"},             // Down
    {"cursor move (Down)", "\x1b[H"},                                   // Home
    {"cursor move (Home)", "y"},                                        // typed at the start
    {"one typed character re-flowing the 13 lines shown", "\x1b[21~"},  // F10
};
constexpr size_t Paint = 0, End_Of_Line = 2, Reflowing = 5;

// The terminal backend with every key wait turned into the next step.
class Stepping_Console : public qm::Console_Backend {
  public:
    Stepping_Console(qm::Console_Backend& terminal, const Output_Counter& counter, int master)
        : terminal_(terminal), counter_(counter), master_(master) {}

    void Present(const qm::Screen_Model& model) override { terminal_.Present(model); }
    std::optional<qm::Key> Wait_Key(int timeout_ms) override {
        const size_t now = counter_.Settled();
        if (step_ >= std::size(Steps)) {
            std::fputs("notepad_bench: the notepad did not end when expected\n", stderr);
            terminal_.Shutdown();
            std::exit(2);
        }
        const Step& step = Steps[step_++];
        results_.push_back({step.label, now - mark_});
        mark_ = now;
        qm::bench::Write_Keys(master_, step.keys, "notepad_bench");
        return terminal_.Wait_Key(timeout_ms);
    }
    void Flush_Input() override { terminal_.Flush_Input(); }
    void Tone(int hz, int ms) override { terminal_.Tone(hz, ms); }
    void Sleep(int ms) override { terminal_.Sleep(ms); }
    bool Colour() const override { return terminal_.Colour(); }
    qm::Civil_Date Today() const override { return terminal_.Today(); }
    void Shutdown() override { terminal_.Shutdown(); }

    void Mark() { mark_ = counter_.Settled(); }
    struct Result {
        const char* label;
        size_t bytes;
    };
    const std::vector<Result>& Results() const { return results_; }

  private:
    qm::Console_Backend& terminal_;
    const Output_Counter& counter_;
    int master_;
    size_t step_ = 0;
    size_t mark_ = 0;
    std::vector<Result> results_;
};

std::string Percent(size_t part, size_t whole) {
    if (whole == 0) return "n/a";
    const size_t hundredths = (part * 10000 + whole / 2) / whole;
    char text[32];
    std::snprintf(text, sizeof text, "%zu.%02zu %%", hundredths / 100, hundredths % 100);
    return text;
}

// A paragraph of the given number of lines, each full (thirteen words of
// four letters with their spaces, every line different) but the last,
// which holds one word.  A character typed at its start moves a word down
// through every line.
std::vector<std::string> Tight_Paragraph(int lines) {
    std::vector<std::string> paragraph;
    for (int i = 0; i + 1 < lines; ++i) {
        std::string line;
        for (int j = 0; j < 13; ++j)
            line += std::string(4, static_cast<char>('a' + (i * 13 + j) % 26)) + " ";
        paragraph.push_back(line);
    }
    paragraph.push_back("last");
    return paragraph;
}

// Bytes sent for the steps above, on a pseudo-terminal.
int Measure_Bytes(size_t& paint, size_t& typed) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    const auto [master, slave] = qm::bench::Open_Pty("notepad_bench");
    FILE* out = fdopen(slave, "w");

    qm::Reset_Case();
    qm::Notepad& pad = qm::The_Case().Pad(qm::Notepad_Id::Summary);
    const std::vector<std::string> paragraph = Tight_Paragraph(39);
    pad[0] = "Notes:";
    for (size_t i = 0; i < paragraph.size(); ++i) pad[i + 1] = paragraph[i];

    std::vector<Stepping_Console::Result> results;
    {
        Output_Counter counter(master, 100ms);
        auto terminal = qm::Make_Terminal_Console(slave, out);
        Stepping_Console console(*terminal, counter, master);
        qm::Use_Console(&console);
        console.Mark();  // start-up strings are not part of the paint
        qm::Edit_Notepad(qm::Notepad_Id::Summary);
        terminal->Shutdown();
        qm::Use_Console(nullptr);
        results = console.Results();
    }
    if (results.size() != std::size(Steps) || pad[0] != "Notes:x" ||
        pad[1] != "yaaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll ") {
        std::fputs("notepad_bench: the keys did not do what was expected\n", stderr);
        return 2;
    }
    for (const auto& r : results) std::printf("%-52s %6zu bytes\n", r.label, r.bytes);
    paint = results[Paint].bytes;
    typed = results[End_Of_Line].bytes;
    std::printf("typed character / full paint: %s (must be under 5 %%)\n",
                Percent(typed, paint).c_str());
    std::printf("re-flowing character / full paint: %s\n",
                Percent(results[Reflowing].bytes, paint).c_str());
    return 0;
}

// The time of one re-flow of a paragraph filling all 50 lines: a character
// typed at its start pushes a word down through every line, a Backspace
// pulls it back up.
void Measure_Reflow() {
    qm::Word_Wrap_Editor editor({8, 8, 73, 20}, qm::Notepad_Width);
    const std::vector<std::string> lines = Tight_Paragraph(qm::Notepad_Lines);
    editor.Attach(lines);
    constexpr int Rounds = 2000;
    const auto start = Clock::now();
    for (int i = 0; i < Rounds; ++i) {
        if (editor.Handle_Key(qm::Plain_Key('x')) != qm::Word_Wrap_Editor::Outcome::Handled ||
            editor.Handle_Key(qm::keys::Backspace) != qm::Word_Wrap_Editor::Outcome::Handled) {
            std::fputs("notepad_bench: a re-flow was refused\n", stderr);
            std::exit(2);
        }
    }
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    if (editor.Lines() != lines) {
        std::fputs("notepad_bench: the paragraph did not come back\n", stderr);
        std::exit(2);
    }
    std::printf("re-flow of a full 50-line paragraph: %lld.%01lld us (mean of %d)\n",
                static_cast<long long>(ns / (2 * Rounds) / 1000),
                static_cast<long long>(ns / (2 * Rounds) % 1000 / 100), 2 * Rounds);
}

}  // namespace

int main() {
    size_t paint = 0, typed = 0;
    if (const int failed = Measure_Bytes(paint, typed); failed != 0) return failed;
    Measure_Reflow();
    return typed * 100 < paint * 5 ? 0 : 1;
}
