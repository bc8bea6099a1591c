// How a DOS colour pair (foreground 0..15, background 0..7) is shown on a
// terminal with a given number of colours and colour pairs.  Pairs are
// made as the screens first use them, so a terminal with few pairs
// (TERM=screen has 63) still gets every combination the program shows;
// where no pair is left, or the terminal's colours cannot tell the text
// from its background, the nearest readable form is used (bold, reverse
// video), never blank cells.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace qm {

struct Terminal_Style {
    short pair = 0;  // 0: the terminal's default colours
    bool bold = false;
    bool reverse = false;
    bool operator==(const Terminal_Style&) const = default;
};

class Colour_Table {
  public:
    // colours: how many the terminal has (8, 16, 256 ...); pairs: how many
    // colour pairs (pair 0 is the default and is never made); make_pair is
    // called once for each pair made, with its terminal colours.
    using Make_Pair = std::function<void(short pair, short fg, short bg)>;
    Colour_Table(int colours, int pairs, Make_Pair make_pair);

    Terminal_Style Style(int fg, int bg);

    // The terminal colour of a DOS colour (DOS order blue, green, cyan,
    // red ...; ANSI order red, green, yellow, blue ...); with eight colours
    // the bright ones share the base colour and are shown bold.
    short Terminal_Colour(int dos) const;
    bool Sixteen() const { return sixteen_; }
    int Pairs_Made() const { return made_; }

  private:
    Terminal_Style Fallback(int fg, int bg) const;

    bool sixteen_;
    bool palette_256_;
    int pairs_;
    Make_Pair make_pair_;
    int made_ = 0;
    std::array<short, 16 * 8> pair_of_{};  // 0 not made yet, -1 none left
};

}  // namespace qm
