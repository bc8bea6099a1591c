// Case records made from bytes, for the report fuzz target and its seed
// test: every field the entry screens fill, each within what its screen
// lets through (scores 0 or inside their range, texts of printable
// characters up to their length).  And the check of a report's bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "case/case_record.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"

namespace qm::test {

// Fills the case from the bytes; missing bytes read as 0.
void Case_From_Bytes(std::span<const uint8_t> data, Case_Record& c);

// Why the report file's bytes are not what its form allows, or empty:
// space through "}", CR LF (ASCII form: also the work file's own line
// ends) and the UTF-8 of the screen's accented letters.
std::string Report_Bytes_Fault(std::string_view report, Report_Form form);

}  // namespace qm::test
