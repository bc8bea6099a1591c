// A file of the output layer that includes a header of the terminal, which the
// layer may not use: the build must refuse it.
#include "terminal/services.h"
