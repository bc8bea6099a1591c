/*
 * Works out the line of text for the page header of a document, and the widths of a table's
 * columns from the lengths of their texts.
 */
#include <algorithm>

#include "output/documents/package.h"

namespace qm::documents {

std::string Header_Text(const Report_Document& document) {
    std::string text = document.student_name;
    if (!document.birth_date.empty()) {
        if (!text.empty()) text += "  \xc2\xb7  ";  // a middle dot between
        text += "Birth Date: " + document.birth_date;
    }
    return text;
}

// Longest texts of 17 and 7 bytes become 20 and 10 with the room added, so the shares are 2/3 and
// 1/3. Group rows do not count, as they span the table.
std::vector<double> Column_Shares(const Document_Table& table) {
    std::vector<double> widths(table.columns.size(), 1);
    for (size_t c = 0; c < table.columns.size(); ++c)
        widths[c] = std::max<double>(widths[c], static_cast<double>(table.columns[c].header.size()));
    for (const Document_Row& row : table.rows) {
        if (row.group) continue;
        for (size_t c = 0; c < row.cells.size() && c < widths.size(); ++c)
            widths[c] = std::max<double>(widths[c], static_cast<double>(row.cells[c].size()));
    }
    double total = 0;
    for (double& w : widths) total += (w += 3);  // room around the text
    for (double& w : widths) w /= total;
    return widths;
}

}  // namespace qm::documents
