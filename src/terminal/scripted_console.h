// A console backend driven by a script, for tests: keys are queued in
// advance, the screen model and cursor are read back, tones are recorded
// and time is a virtual clock, so a pause of seconds takes none.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/console_backend.h"
#include "terminal/key_decoder.h"

namespace qm {

// Thrown when the program waits for a key and the script has none left;
// a test that expects the program to stop waiting catches it.
struct Script_Exhausted : std::runtime_error {
    Script_Exhausted() : std::runtime_error("the key script is exhausted") {}
};

class Scripted_Console : public Console_Backend {
  public:
    // A key that arrives delay_ms after the previous one was taken.
    void Push(Key key, int delay_ms = 0);
    // Each byte of the text as an ordinary key.
    void Type(std::string_view text);
    void Push_All(std::initializer_list<Key> keys);
    // Text pasted into the terminal, decoded as the terminal decodes a
    // bracketed paste (pasted keys, line ends as Enter).
    void Paste(std::string_view text);
    // Bytes typed at the terminal, decoded as the terminal decodes them
    // (UTF-8 characters, escape sequences, Esc and a digit), the Esc wait
    // over at the end.
    void Send(std::string_view bytes);
    // A left-button press on a cell.
    void Click(int x, int y);
    size_t Pending() const { return queue_.size(); }

    void Set_Colour(bool colour) { colour_ = colour; }
    void Set_Today(Civil_Date date) { today_ = date; }

    int64_t Clock_Ms() const { return clock_ms_; }
    const std::vector<std::pair<int, int>>& Tones() const { return tones_; }
    void Clear_Tones() { tones_.clear(); }
    int Flushes() const { return flushes_; }
    const Screen_Model& Shown() const { return shown_; }
    // When on, keeps the screen as shown at every wait for a key, so a test
    // can look at screens the program has since left.
    void Record_Screens(bool on) { recording_ = on; }
    const std::vector<Screen_Model>& Recorded() const { return recorded_; }
    // The first recorded screen that shows the text on one of its rows.
    const Screen_Model* Find_Recorded(std::string_view text) const;

    void Present(const Screen_Model& model) override;
    std::optional<Key> Wait_Key(int timeout_ms) override;
    void Flush_Input() override;
    void Tone(int hz, int ms) override;
    void Sleep(int ms) override { clock_ms_ += ms; }
    bool Colour() const override { return colour_; }
    Civil_Date Today() const override { return today_; }

  private:
    void Push_Decoded(std::string_view bytes,
                      Decoded_Key (*decode)(std::string_view, Input_State));

    struct Entry {
        Key key;
        int delay_ms;
        bool beep;  // no key: the tone of a character the screen cannot show
    };
    std::deque<Entry> queue_;
    int64_t clock_ms_ = 0;
    std::vector<std::pair<int, int>> tones_;
    bool colour_ = true;
    Civil_Date today_{2026, 12, 22};
    int flushes_ = 0;
    bool recording_ = false;
    std::vector<Screen_Model> recorded_;
    Screen_Model shown_;
};

}  // namespace qm
