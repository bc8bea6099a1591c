/*
 * Keeps the edits of open screens in one list and runs them, oldest first, on a copy of the case.
 */
#include "case/live_edits.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qm {

namespace {

std::vector<const Live_Edit*>& Open_Edits() {
    static std::vector<const Live_Edit*> edits;
    return edits;
}

}  // namespace

Live_Edit_Scope::Live_Edit_Scope(Live_Edit edit) : edit_(std::move(edit)) {
    // The list holds the address of edit_, which stays valid because scopes cannot be copied.
    Open_Edits().push_back(&edit_);
}

Live_Edit_Scope::~Live_Edit_Scope() {
    auto& edits = Open_Edits();
    edits.erase(std::remove(edits.begin(), edits.end(), &edit_), edits.end());
}

Case_Record Live_Case() {
    Case_Record copy = The_Case();
    for (const Live_Edit* edit : Open_Edits()) (*edit)(copy);
    return copy;
}

}  // namespace qm
