// The printing commands of the UTIL & SUMM menu: every recommendation, the
// blank prereferral checklist, and a text file chosen in the browser.  A
// printing fault shows a message with its reason and returns to the menu;
// the case is kept.
#pragma once

#include <string>
#include <string_view>

#include "report/common/shared.h"

namespace qm {

void Print_All_Recommendations();
void Print_Prereferrals();
void Print_Text_File();

// The job bytes of each printout, as they go to the spooler.
std::string Recommendations_Job(const Student& student);  // every recommendation
std::string Prereferrals_Job();
std::string Text_File_Job(std::string_view content);

}  // namespace qm
