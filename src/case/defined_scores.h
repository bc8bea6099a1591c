// The scores of tests that the program knows from definition files, not
// from its own tables.  Each test's scores are kept under its definition's
// name and edition and each score under its key, so that a case keeps them
// whole even when the definition is changed or gone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The longest test name or edition, and score key, a case holds; the
// largest score.
constexpr size_t Longest_Defined_Name = 20;
constexpr size_t Longest_Defined_Key = 40;
constexpr int Largest_Defined_Score = 999;

struct Defined_Value {
    std::string key;
    int16_t score = 0;          // 0: not given
    int16_t low = 0, high = 0;  // the confidence range, 0 when not given
    bool Empty() const { return score == 0 && low == 0 && high == 0; }
    bool operator==(const Defined_Value&) const = default;
};

struct Defined_Test_Scores {
    std::string test;     // the definition's name, "WISC-V"
    std::string edition;  // its edition, "5"
    bool given = false;   // set when a counted score was entered; never cleared
    std::vector<Defined_Value> values;

    // The value of the key; nullptr when the case holds none.
    const Defined_Value* Value_Of(std::string_view key) const {
        for (const Defined_Value& v : values)
            if (v.key == key) return &v;
        return nullptr;
    }
    bool operator==(const Defined_Test_Scores&) const = default;
};

using Defined_Tests = std::vector<Defined_Test_Scores>;

// The scores of the test in the list; nullptr when there are none.
inline const Defined_Test_Scores* Find_Defined(const Defined_Tests& tests, std::string_view test,
                                               std::string_view edition) {
    for (const Defined_Test_Scores& t : tests)
        if (t.test == test && t.edition == edition) return &t;
    return nullptr;
}

}  // namespace qm
