// End-to-end harness: a private tmux server with one pane running a
// shell, so that a test can start the real program in a real terminal,
// type at it and read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

class Tmux_Session {
  public:
    // Whether tmux can be run here; why not, when it cannot.
    static bool Available(std::string& why);

    // A new server (its own socket, no configuration file) with a session
    // of the given size whose pane runs sh with the prompt "QM> ",
    // LANG=C.UTF-8 and the program's path in QM_BINARY.  XDG_STATE_HOME
    // is a directory of the session's own (removed with it), so that the
    // program's autosaves stay out of the user's, or the one given, for
    // sessions that share it.
    Tmux_Session(int columns, int rows, const std::string& state_home = {});
    ~Tmux_Session();
    Tmux_Session(const Tmux_Session&) = delete;
    Tmux_Session& operator=(const Tmux_Session&) = delete;

    // Keys by tmux name ("Enter", "Escape", "Right", "F10", "y").
    void Keys(std::initializer_list<std::string_view> names);
    // Text typed as it stands.
    void Type(std::string_view text);
    // Text pasted into the pane as a terminal pastes it: bracketed, when
    // the program asked for that, with each line end as a carriage return.
    void Paste(std::string_view text);
    // Types a command line and Enter.
    void Command(std::string_view line);
    void Resize(int columns, int rows);

    // The pane's rows as text (UTF-8, trailing blanks dropped); joined
    // puts wrapped lines back together.
    std::vector<std::string> Rows(bool joined = false) const;
    std::string Screen(bool joined = false) const;
    // Row y (1-based) as characters, padded with blanks to the pane width.
    std::u32string Row(int y) const;
    // Row y (1-based) cell by cell with the colours the terminal shows it
    // in: -1 is the terminal's default foreground, -2 its default
    // background; reverse video is already applied.
    struct Styled_Cell {
        char32_t ch;
        int fg, bg;
        bool bold;
    };
    std::vector<Styled_Cell> Styled_Row(int y) const;
    // A tmux format of the pane, e.g. "#{alternate_on}".
    std::string Format(std::string_view format) const;
    // The XDG_STATE_HOME of the pane.
    const std::string& State_Home() const { return state_home_; }

    // Waits until the screen holds text (or the condition holds); false
    // when the time runs out.
    bool Wait_For(std::string_view text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool Wait_Until(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  private:
    std::string Tmux(std::vector<std::string> args) const;

    std::string socket_;
    int columns_;
    std::string state_home_;
    bool own_state_home_ = false;
};

// A test of the real program in tmux; set-up fails when tmux cannot be used.
class Tmux_Test : public testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(Tmux_Session::Available(why)) << why;
    }
};

// The same with a scratch directory, removed with everything in it.
class Tmux_Scratch_Test : public Tmux_Test {
  protected:
    void SetUp() override {
        Tmux_Test::SetUp();
        if (HasFatalFailure()) return;
        char name[] = "/tmp/qm_e2e_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The names in the directory.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string dir;
};

// From the main menu as start-up leaves it (the STUDENT list open): Esc
// closes the list and F opens the FILES list.
testing::AssertionResult Open_Files_List(Tmux_Session& tmux);

// UTF-8 text as characters and back.
std::u32string Utf8_Decode(std::string_view text);
std::string Utf8(std::u32string_view text);

}  // namespace qm::test
