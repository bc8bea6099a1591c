/*
 * Plays a prepared key queue to the program and adds waits and tones to a millisecond counter
 * instead of sleeping. Typed, pasted and raw bytes all become entries of one queue, which Wait_Key
 * takes from the front. Present only keeps the latest model, and Wait_Key adds that to the
 * recording when recording is on. The keys must be queued before the wait that needs them.
 */
#include "terminal/scripted_console.h"

#include <algorithm>

#include "terminal/key_decoder.h"

namespace qm {

void Scripted_Console::Push(Key key, int delay_ms) {
    queue_.push_back({key, delay_ms, false});
}

void Scripted_Console::Type(std::string_view text) {
    for (char c : text) Push(Plain_Key(static_cast<uint8_t>(c)));
}

void Scripted_Console::Push_All(std::initializer_list<Key> keys) {
    for (Key k : keys) Push(k);
}

void Scripted_Console::Push_Decoded(std::string_view bytes,
                                    Decoded_Key (*decode)(std::string_view, Input_State)) {
    while (!bytes.empty()) {
        const Decoded_Key d = decode(bytes, Input_State::Nothing_Follows);
        for (Key k : Keys_Of(d)) Push(k);
        if (d.kind == Decoded_Key::Kind::Beep) queue_.push_back({Key{}, 0, true});
        // Drops at least one byte, so a decode length of 0 cannot loop forever.
        bytes.remove_prefix(std::max<size_t>(d.length, 1));
    }
}

void Scripted_Console::Paste(std::string_view text) {
    Push_Decoded(text, Decode_Pasted_Key);
}

void Scripted_Console::Send(std::string_view bytes) {
    Push_Decoded(bytes, Decode_Key);
}

void Scripted_Console::Click(int x, int y) {
    Key k = keys::Left_Button;
    k.x = static_cast<uint8_t>(x);
    k.y = static_cast<uint8_t>(y);
    Push(k);
}

void Scripted_Console::Present(const Screen_Model& model) {
    shown_ = model;
}

std::optional<Key> Scripted_Console::Wait_Key(int timeout_ms) {
    if (recording_) recorded_.push_back(shown_);
    // A character the screen cannot show rings as the terminal rings it.
    while (!queue_.empty() && queue_.front().beep) {
        Tone(500, 50);
        queue_.pop_front();
    }
    if (queue_.empty()) {
        if (timeout_ms < 0) throw Script_Exhausted();
        clock_ms_ += timeout_ms;
        return std::nullopt;
    }
    Entry& next = queue_.front();
    // With a delay of 250 and waits of 100, two waits return nothing, leaving 150 and then 50; the
    // third takes the key after 50, the clock 250 further on.
    if (timeout_ms >= 0 && next.delay_ms > timeout_ms) {
        // The key comes later than the caller waits.
        next.delay_ms -= timeout_ms;
        clock_ms_ += timeout_ms;
        return std::nullopt;
    }
    clock_ms_ += next.delay_ms;
    Key k = next.key;
    queue_.pop_front();
    return k;
}

// The result points into recorded_, so it holds only until the next recorded wait, which may move
// the elements.
const Screen_Model* Scripted_Console::Find_Recorded(std::string_view text) const {
    for (const Screen_Model& screen : recorded_)
        for (int y = 1; y <= Screen_Rows; ++y)
            if (screen.Text(y).find(text) != std::string::npos) return &screen;
    return nullptr;
}

void Scripted_Console::Flush_Input() {
    // The script holds keys the user has yet to type, not type-ahead, so
    // nothing is dropped; the call is only counted.
    ++flushes_;
}

void Scripted_Console::Tone(int hz, int ms) {
    tones_.emplace_back(hz, ms);
    clock_ms_ += ms;
}

}  // namespace qm
