// FILES / Write Report: destination dialog, composition into the work file,
// conversion into the report file, then "Write Another Report?".
#pragma once

namespace qm {

void Write_Report_Sequence();

}  // namespace qm
