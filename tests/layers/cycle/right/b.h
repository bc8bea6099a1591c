// Includes the left folder, which includes this one: a cycle.
#pragma once
#include "left/a.h"
