// The printing commands of the UTIL & SUMM menu: every recommendation, the
// blank prereferral checklist, and a text file chosen in the browser.  A
// printing fault shows a message with its reason and returns to the menu;
// the case is kept.
#pragma once

#include <string>
#include <string_view>

#include "report/common/shared.h"

namespace qm {

// While lp runs, the wait panel answers Esc, which cancels the job; after
// the wait limit the job is given up on with a message.
constexpr int Print_Wait_Limit_Ms = 20000;
// For the tests: another limit (0 puts the usual one back).
void Set_Print_Wait_Limit(int ms);

void Print_All_Recommendations();
void Print_Prereferrals();
void Print_Text_File();
// FILES / Print Report: the report of the case composed and sent as PDF,
// the job titled with the student's name.
void Print_Report();

// The job bytes of each printout, as they go to the spooler.
std::string Recommendations_Job(const Student& student);  // every recommendation
std::string Prereferrals_Job();
std::string Text_File_Job(std::string_view content);

}  // namespace qm
