// Edits an open screen holds and has not stored in the case yet: the text
// of the field being typed, a notepad's lines, the ticks of a list.  The
// autosave takes them from a copy of the case, so that what the screen
// shows survives a kill or a hang-up while the screen is open.
#pragma once

#include <functional>

#include "case/case_record.h"

namespace qm {

// Puts a screen's edits into a copy of the case.
using Live_Edit = std::function<void(Case_Record& copy)>;

// A screen's edits for as long as the scope lives; screens opened from
// others stack.
class Live_Edit_Scope {
  public:
    explicit Live_Edit_Scope(Live_Edit edit);
    ~Live_Edit_Scope();
    Live_Edit_Scope(const Live_Edit_Scope&) = delete;
    Live_Edit_Scope& operator=(const Live_Edit_Scope&) = delete;

  private:
    Live_Edit edit_;
};

// The case as the open screens show it.
Case_Record Live_Case();

// The variable in copy that stands where variable stands in The_Case(), or
// nullptr when variable is not part of the case.
template <class T>
T* Same_Place_In(Case_Record& copy, T* variable) {
    const auto* base = reinterpret_cast<const unsigned char*>(&The_Case());
    const auto* at = reinterpret_cast<const unsigned char*>(variable);
    if (variable == nullptr || at < base || at + sizeof(T) > base + sizeof(Case_Record))
        return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(&copy) + (at - base));
}

}  // namespace qm
