// Reaches another folder by a path relative to itself.
#pragma once
#include "../left/a.h"
