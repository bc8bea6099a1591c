// The report sections that belong to no single test: header,
// identification, the main headings, the three-year purpose, referral and
// prereferral paragraphs, previous assessment, the list of procedures, the
// notepad sections and the signature.  Each writes whole lines.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

enum class Heading {
    Reason_For_Referral,
    Background_Information,
    Observations_Of_Behaviour,
    Results_Of_Testing,
    Cognitive_Assessment,
    Achievement_Assessment,
};

void Write_Header(Text_Output& out);
void Write_Identification(Text_Output& out, const Identification& id);
void Write_Heading(Text_Output& out, Heading heading);
void Write_Three_Year_Purpose(Text_Output& out, const Student& student);
void Write_Referral(Text_Output& out, const Student& student, const Referral& referral);
// The paragraph of the ticked interventions, each in the words of the
// fixed list.
void Write_Prereferral(Text_Output& out, const Referral& referral);
void Write_Previous_Assessment(Text_Output& out, const Notepad& pad);
// A line for every test given (flags) and every complete behaviour
// checklist.
void Write_Procedures(Text_Output& out, const std::array<bool, Flag_Count>& flags,
                      const std::array<bool, Achenbach_Count>& checklists);
// The same, with more lines after them (the tests defined by files).
void Write_Procedures_And(Text_Output& out, const std::array<bool, Flag_Count>& flags,
                          const std::array<bool, Achenbach_Count>& checklists,
                          std::span<const std::string> more);
// A notepad in the form its place in the report asks for; the
// previous-assessment notepad gets its own block (Write_Previous_Assessment).
void Write_Notepad_Section(Text_Output& out, Notepad_Id notepad, const Notepad& pad);
void Write_Signature(Text_Output& out, std::string_view examiner);

// A date as the identification block shows it: "MM/DD/YY" without its
// leading zeros, "  /  /  " for no date.
std::string Report_Date_Text(Day_Number day);

}  // namespace qm
