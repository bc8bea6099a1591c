// Where test definitions live and the tests they define.  The shipped
// definitions stand in share/quillmark/tests beside the program (in the
// build tree, and above bin/ when installed); the user's own in
// $XDG_CONFIG_HOME/quillmark/tests (~/.config/quillmark/tests).  A user's
// file of the same name as a shipped one takes its place.  The files are
// read once, when a test is first asked for (after the title screen, or by
// --list-tests, or by --report for a case that holds one), never before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "case/defined_scores.h"
#include "definitions/test_definition.h"

namespace qm {

struct Test_Catalogue {
    // The tests that were read, the shipped ones first, each folder's in the
    // order of their file names.
    std::vector<Test_Definition> tests;
    // One line for each file that was refused: "<file>:<line>: <problem>".
    std::vector<std::string> problems;

    const Test_Definition* Find(std::string_view name, std::string_view edition) const;
};

// The tests of a case that the catalogue does not define, each as
// "<name> edition <edition>".
std::vector<std::string> Undefined_Tests(const Defined_Tests& tests,
                                         const Test_Catalogue& catalogue);

// The folders definitions are read from, the shipped one first; a folder
// that does not exist is left out.
std::vector<std::string> Definition_Folders();

// Reads every *.toml file of the folders; a file of a later folder takes
// the place of an earlier folder's file of the same name.
Test_Catalogue Load_Catalogue(const std::vector<std::string>& folders);

// The catalogue of the run, read from Definition_Folders() on first use.
const Test_Catalogue& The_Catalogue();
// For tests: reads the catalogue of these folders in place of the usual
// ones, at the next use.
void Use_Definition_Folders(std::vector<std::string> folders);

}  // namespace qm
