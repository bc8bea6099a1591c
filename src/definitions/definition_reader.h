// Reads a test definition from its TOML text.  A definition looks like:
//
//   name = "WISC-V"                 # the short name reports and case files use
//   edition = "5"
//   title = "Wechsler Intelligence Scale for Children, Fifth Edition"
//   menu = "WISC-V"                 # optional: the menu's text (13 at most)
//   kind = "intelligence"           # intelligence, achievement, behaviour, motor
//   ages = "6-0 to 16-11"           # years-months
//   metric = "scaled"               # standard, scaled, T, percentile, v-scale
//
//   [[group]]
//   name = "Verbal Comprehension"
//   scores = ["Similarities", {name = "Information", counts = false}]
//
//   [[group]]
//   name = "Composites"
//   metric = "standard"
//   composite = true
//   confidence = true               # the form takes a confidence range
//   scores = [{name = "Full Scale IQ", key = "fsiq"}]
//
//   [[frame]]
//   score = "fsiq"
//   text = "<name>'s Full Scale IQ of {S} is in the {D} range."
//
// A score may also give key, low and high (within its metric's range),
// counts (false: it does not make the test given), composite and
// confidence; a group may give bands = [{from = 70, word = "..."}, ...],
// highest first.  Everything is checked as it is read: the first problem
// refuses the definition with one line naming the file and the line.
#pragma once

#include <string>
#include <string_view>

#include "case/defined_scores.h"
#include "definitions/test_definition.h"

namespace qm {

// Reads the definition in text, read from file.  False, with
// "<file>:<line>: <problem>" in problem and definition unchanged, when it
// is not a sound definition.
bool Read_Definition(std::string_view text, const std::string& file, Test_Definition& definition,
                     std::string& problem);

// The longest texts a definition may give.
constexpr size_t Longest_Test_Name = Longest_Defined_Name;
constexpr size_t Longest_Title = 80;
constexpr size_t Longest_Menu_Text = 13;
constexpr size_t Longest_Score_Name = 28;
constexpr size_t Longest_Band_Word = 24;
constexpr size_t Most_Scores = 80;

}  // namespace qm
