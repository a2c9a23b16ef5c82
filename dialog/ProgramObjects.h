#pragma once

#include "core/RateCalculator.h"
#include "settings/RateStore.h"

// The program-lifetime objects that the main dialog works with. The program
// defines them together with its application object, in the order they are
// built (app/ProgramObjects.cpp); a test program defines its own.

// The store and the staging record of the preset commands, which holds the
// preset last loaded or saved.
extern CRateStore theRateStore;
extern CRateSet theRateSet;
// The staging record of every calculation and the one calculator, with 7
// decimal places at most.
extern CCalcRecord theCalcRecord;
extern CRateCalculator theCalculator;
