// A list of scores read and written by named position.  Every score set of
// the case record names its positions with an enum class whose last
// enumerator is Count; forms bind a field to a position, and report
// sections read a score by its name, never by a bare index.
//
//   enum class WISC_III_Subtest { Information, Similarities, ..., Count };
//   Score_List<WISC_III_Subtest> subtests;
//   subtests[WISC_III_Subtest::Coding] = 9;
//
// The list is still a std::array underneath, so loops, spans and
// comparisons work as they do on an array.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace qm {

using Score = uint8_t;

template <typename Position>
constexpr size_t Count_Of = static_cast<size_t>(Position::Count);

template <typename Position, typename Value = Score>
requires std::is_enum_v<Position>
struct Score_List : std::array<Value, Count_Of<Position>> {
    using Base = std::array<Value, Count_Of<Position>>;
    using Base::operator[];

    constexpr Value& operator[](Position p) { return Base::operator[](static_cast<size_t>(p)); }
    constexpr const Value& operator[](Position p) const {
        return Base::operator[](static_cast<size_t>(p));
    }
    bool operator==(const Score_List&) const = default;
};

// A position of any score set as a plain index, for tables (a form field
// names the position it binds).
struct Position_Index {
    int index = -1;
    constexpr Position_Index() = default;
    template <typename Position>
    requires std::is_enum_v<Position>
    constexpr Position_Index(Position p) : index(static_cast<int>(p)) {}
};

// The name of a position as case files write it.  Each score set's enum
// has one table of these beside it, one row per position, and an overload
// Position_Names(Enum) that finds the table from the enum.
struct Position_Name {
    Position_Index at;
    std::string_view name;
};

}  // namespace qm
