// A file of the case layer that includes a header of the terminal, which the
// layer may not use: the build must refuse it.
#include "terminal/services.h"
