// The program-lifetime objects the main dialog works with, in the order
// they are built: the preset store and its staging record, then the
// calculation record and the calculator with 7 decimal places at most. They
// are destroyed in the opposite order. None of them needs the application
// object (app/ProgramObjects.cpp) to be built before it.
#include "dialog/ProgramObjects.h"

CRateStore theRateStore;
CRateSet theRateSet;
CCalcRecord theCalcRecord;
CRateCalculator theCalculator(7);
