// Word tables keyed by score bands: each band holds every score from its
// low bound up to the next higher band's; the table runs from the highest
// band down and its last band takes every lower score, so every score has
// its words.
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
