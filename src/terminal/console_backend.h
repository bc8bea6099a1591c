// The platform side of the console services: something that shows the
// screen model, delivers keys, makes sounds and tells the time.  The real
// terminal and the scripted test console implement it.
#pragma once

#include <optional>

#include "terminal/keys.h"
#include "terminal/screen_model.h"

namespace qm {

// A cell of the screen, 1-based.
struct Screen_Cell {
    int x = 1;
    int y = 1;
    bool operator==(const Screen_Cell&) const = default;
};

struct Civil_Date {
    int year = 1900;
    int month = 1;
    int day = 1;
};

class Console_Backend {
  public:
    virtual ~Console_Backend() = default;

    // Makes the display show the model (cells, cursor position and shape).
    virtual void Present(const Screen_Model& model) = 0;
    // Waits for a key or mouse event; timeout_ms < 0 waits for ever.
    // Returns nothing when the time ran out.
    virtual std::optional<Key> Wait_Key(int timeout_ms) = 0;
    // Drops keys typed ahead.
    virtual void Flush_Input() = 0;
    // A tone of hz for ms milliseconds (a terminal can only ring its bell).
    virtual void Tone(int hz, int ms) = 0;
    // Waits without reading keys.
    virtual void Sleep(int ms) = 0;
    // True when the display shows colours.
    virtual bool Colour() const = 0;
    // Today's date, for two-digit years and defaults.
    virtual Civil_Date Today() const = 0;
    // Puts the display back as it was before the program started.  Called
    // on every way out of the program; must be safe to call twice.
    virtual void Shutdown() {}
};

}  // namespace qm
