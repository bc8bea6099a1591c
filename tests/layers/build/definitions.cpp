// A file of the definitions layer that includes a header of the entry
// screens, which the layer may not use: the build must refuse it.
#include "entry/fields.h"
