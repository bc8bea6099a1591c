// A file of the entry layer that includes a header of the report, which the
// layer may not use: the build must refuse it.
#include "report/compose.h"
