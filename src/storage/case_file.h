// Case files: the case record as a versioned JSON document, so that a case
// can be kept, opened again and reported from the command line.
//
//   {"format": "quillmark-case", "version": 1,
//    "student": {...}, "referral": {...}, "tests_given": [9, 10],
//    "scores": {"wisc_iii": {"subtests": {"coding": 9}, "iq": {...}}, ...},
//    "defined_tests": [{"test": "WISC-V", "edition": "5", "given": true,
//                       "scores": {"coding": 9}, "ranges": {"fsiq": [90, 100]}}],
//    "check_lists": {...}, "notepads": {"background": ["line", ...]}, ...}
//
// Tests defined by files are kept by their definition's name and edition
// and their scores by key, whether or not the definition is still there;
// "defined_tests" is written only for a case that holds one.
//
// Score sets are written by their named positions (case/score_list.h) and
// only the scores and texts that were given; check-list ticks by item
// number, counted from 1; dates as ISO dates; texts in UTF-8 (the case
// holds them in code page 437).  Reading is strict: anything the program
// could not have typed is refused with the first problem found, and the
// case being read into is left as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "case/case_record.h"

namespace qm {

inline constexpr std::string_view Case_File_Format = "quillmark-case";
constexpr int Case_File_Version = 1;
inline constexpr std::string_view Case_File_Extension = ".qmcase";
// The largest case file read (a full case is about 48 KB).
constexpr size_t Case_File_Cap = 4 * 1024 * 1024;

// The document of a case.
std::string Case_File_Text(const Case_Record& c);

// The document of what was entered into the case: without what opening a
// screen sets by itself (the marks of the screens visited, the list texts
// it copies in, the VMI age equivalent it works out).  Two cases with the
// same text differ in nothing that was typed.
std::string Entered_Case_Text(const Case_Record& c);

// Reads a document into record.  False, with the first problem in problem
// and record unchanged, when the document is not a case this program
// could have written.
bool Parse_Case_File(std::string_view text, Case_Record& record, std::string& problem);

// Reads a case file, and the previous evaluation it names (see
// Load_Previous_Evaluation).  False, with "<path>: <problem>" (one line) in
// message and record unchanged, when the file cannot be read, is not a
// regular file, is larger than Case_File_Cap or is not a valid case; a
// previous evaluation that cannot be read leaves only its problem.
bool Read_Case_File(const std::string& path, Case_Record& record, std::string& message);

// Reads the case file that c.previous names into c.previous.record; true
// when it did, or none is named.  False, with "<path>: <problem>" in
// c.previous.problem and no record, when the file cannot be read, is not a
// case, or is of another student (first name, last name and birth date
// must match).
bool Load_Previous_Evaluation(Case_Record& c);

// Why the previous case is not of the current one's student; empty when
// it is.
std::string Other_Student_Problem(const Case_Record& current, const Case_Record& previous);

// Writes the case file beside its place, renamed into place, readable by
// its owner only.  Throws File_Error.
void Write_Case_File(const std::string& path, const Case_Record& c);

// The name Save proposes: "<Last>_<First>.qmcase" (file-system form),
// "case.qmcase" when the student has no name yet.
std::string Proposed_Case_File_Name(const Case_Record& c);

// For the tests: every score set of the file with the form that types it
// (the form's name in its menu table); a form that no set names would be
// lost from the file.
struct Case_File_Set_Name {
    std::string_view key;
    std::string_view form;
};
std::span<const Case_File_Set_Name> Case_File_Score_Sets();

}  // namespace qm
