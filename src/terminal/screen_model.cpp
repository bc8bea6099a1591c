/*
 * Copies part of a screen row into a string, skipping columns outside the screen.
 */
#include "terminal/screen_model.h"

namespace qm {

std::string Screen_Model::Text(int y, int x1, int x2) const {
    std::string out;
    for (int x = x1; x <= x2; ++x) {
        if (Inside(x, y)) out.push_back(static_cast<char>(At(x, y).ch));
    }
    return out;
}

}  // namespace qm
