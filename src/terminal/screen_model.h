// The 80 x 25 text screen: one character (code page 437) and one DOS
// attribute byte per cell, plus the cursor.  Every screen operation writes
// this model; a console backend shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qm {

constexpr int Screen_Cols = 80;
constexpr int Screen_Rows = 25;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;  // foreground + 16 * background
    bool operator==(const Cell&) const = default;
};

enum class Cursor_Shape { Normal, Block, Half, Hidden };

constexpr uint8_t Make_Attr(int fg, int bg) {
    return static_cast<uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4));
}

struct Screen_Model {
    std::array<Cell, Screen_Cols * Screen_Rows> cells{};
    int cursor_x = 1;  // 1-based column
    int cursor_y = 1;  // 1-based row
    Cursor_Shape cursor_shape = Cursor_Shape::Normal;

    static bool Inside(int x, int y) {
        return x >= 1 && x <= Screen_Cols && y >= 1 && y <= Screen_Rows;
    }
    Cell& At(int x, int y) { return cells[(y - 1) * Screen_Cols + (x - 1)]; }
    const Cell& At(int x, int y) const { return cells[(y - 1) * Screen_Cols + (x - 1)]; }

    // Characters of columns x1..x2 of row y, as stored (code page 437 bytes).
    std::string Text(int y, int x1 = 1, int x2 = Screen_Cols) const;
};

}  // namespace qm
