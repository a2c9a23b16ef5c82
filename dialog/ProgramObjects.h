#pragma once

#include "core/RateCalculator.h"
#include "settings/RateStore.h"

// The program-lifetime objects that the main dialog works with
// (dialog/ProgramObjects.cpp).

// The store and the staging record of the preset commands, which holds the
// preset last loaded or saved.
extern CRateStore theRateStore;
extern CRateSet theRateSet;
// The staging record of every calculation and the one calculator, with 7
// decimal places at most.
extern CCalcRecord theCalcRecord;
extern CRateCalculator theCalculator;
