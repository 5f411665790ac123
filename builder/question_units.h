#pragma once
// One question unit: the prototype unit copied line by line into "Q" + n + "OVR.PAS", with the
// include file chosen for question n.

#include "kutest.h"

namespace KUTEST {

void GENERATE_QUESTION_UNIT(RUN_STATE& run, int question);

}  // namespace KUTEST
