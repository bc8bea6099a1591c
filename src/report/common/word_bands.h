// The score-band look-up of every report section: a table of bands, each
// holding every score from its low bound up to the next higher band's.  The
// table runs from the highest band down and its last band takes every lower
// score, so every score has its words; where a scale ends, a band of its own
// above the top and one below the bottom give the words of a score outside
// it ("Not Given").
#pragma once

#include <limits>
#include <span>

namespace qm {

constexpr int Lowest_Score = std::numeric_limits<int>::min();

template <typename Words>
struct Score_Band {
    int low;
    Words words;
};

template <typename Words>
const Words& Words_Of_Band(std::span<const Score_Band<Words>> bands, int score) {
    for (const Score_Band<Words>& band : bands)
        if (score >= band.low) return band.words;
    return bands.back().words;
}

}  // namespace qm
