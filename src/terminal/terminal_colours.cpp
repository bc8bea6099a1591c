#include "terminal/terminal_colours.h"

#include <utility>

#include "terminal/services.h"

namespace qm {

namespace {

// A light background takes dark text to be read, a dark one light text.
bool Light(int dos_colour) {
    const int base = dos_colour & 7;
    return base == Light_Grey || base == Cyan || base == Green || base == Brown;
}

}  // namespace

Colour_Table::Colour_Table(int colours, int pairs, Make_Pair make_pair)
    : sixteen_(colours >= 16),
      palette_256_(colours >= 256),
      pairs_(pairs),
      make_pair_(std::move(make_pair)) {}

short Colour_Table::Terminal_Colour(int dos) const {
    static constexpr short Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (palette_256_ && dos == Brown) return 130;  // a real brown, not dark yellow
    const short base = Ansi[dos & 7];
    return (sixteen_ && dos >= 8) ? static_cast<short>(base + 8) : base;
}

Terminal_Style Colour_Table::Style(int fg, int bg) {
    fg &= 15;
    bg &= 7;
    const bool bold = !sixteen_ && fg >= 8;
    short tfg = Terminal_Colour(fg);
    const short tbg = Terminal_Colour(bg);
    // Text that the terminal would show in its background's colour (white
    // on light grey with eight colours): dark or light text instead.
    if (tfg == tbg && fg != bg) tfg = Terminal_Colour(Light(bg) ? Black : Light_Grey);
    short& pair = pair_of_[static_cast<size_t>(fg + 16 * bg)];
    if (pair == 0) {
        if (made_ + 1 < pairs_) {
            pair = static_cast<short>(++made_);
            make_pair_(pair, tfg, tbg);
        } else {
            pair = -1;
        }
    }
    if (pair < 0) return Fallback(fg, bg);
    return Terminal_Style{pair, bold, false};
}

// No pair left: the default colours, reversed for a light background, with
// bright text bold.
Terminal_Style Colour_Table::Fallback(int fg, int bg) const {
    return Terminal_Style{0, fg >= 8, Light(bg) && !Light(fg)};
}

}  // namespace qm
