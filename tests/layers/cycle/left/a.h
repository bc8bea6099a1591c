// Includes the right folder, which includes this one: a cycle.
#pragma once
#include "right/b.h"
