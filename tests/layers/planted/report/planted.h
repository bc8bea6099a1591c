// A report file that reaches into the entry screens: the layer check must
// refuse it (the test Layers_Refuse_A_Planted_Include).
#pragma once

#include "case/case_record.h"
#include "entry/score_form.h"
