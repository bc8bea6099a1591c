// A file of the text layer that includes a header of the case, which the
// layer may not use: the build must refuse it.
#include "case/case_record.h"
