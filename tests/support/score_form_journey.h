// Test support for the score forms: a scripted session recording every
// screen, with keys that type into a form's fields and looks at what a
// screen shows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "terminal/keys.h"
#include "terminal/screen_model.h"
#include "support/scripted_session.h"

namespace qm::test {

// Text typed into a field, the fields taken in rising order from field 1.
using Typing = std::vector<std::pair<int, std::string>>;

class Score_Form_Journey : public Scripted_Session {
  protected:
    void SetUp() override {
        Scripted_Session::SetUp();
        console.Record_Screens(true);
    }

    // Moves down the ring from field 1 and types each text in its field.
    void Type_Into(const Typing& typing) {
        int at = 1;
        for (const auto& [field, text] : typing) {
            for (; at < field; ++at) console.Push(keys::Down);
            console.Type(text);
        }
    }
    // Types one text per field, 1..n, and ends with F10.
    void Type_Every_Field(const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            console.Type(texts[i]);
            console.Push(i + 1 < texts.size() ? keys::Down : keys::F10);
        }
    }

    // The text stands at x, y in the colours.
    static bool Shows(const Screen_Model& s, int x, int y, const std::string& text, int fg,
                      int bg) {
        if (s.Text(y, x, x + static_cast<int>(text.size()) - 1) != text) return false;
        for (int i = 0; i < static_cast<int>(text.size()); ++i)
            if (s.At(x + i, y).attr != Make_Attr(fg, bg)) return false;
        return true;
    }
    // Column where the text stands on the row, 0 when it is not there.
    static int Column_Of(const Screen_Model& s, int y, const std::string& text) {
        const size_t at = s.Text(y).find(text);
        return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    }
};

}  // namespace qm::test
