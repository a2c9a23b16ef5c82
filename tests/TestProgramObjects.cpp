// The program-lifetime objects the dialog works with, for test programs; the
// test's own application object takes the place of the program's.
#include "dialog/ProgramObjects.h"

CRateStore theRateStore;
CRateSet theRateSet;
CCalcRecord theCalcRecord;
CRateCalculator theCalculator(7);
