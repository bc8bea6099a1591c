#include "entry/student_form.h"

namespace qm {

// Not built yet: returns to the menu.
void Student_Information_Form() {}

}  // namespace qm
