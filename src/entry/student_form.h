// STUDENT / Personal Data: the student information form.
#pragma once

namespace qm {

void Student_Information_Form();

}  // namespace qm
