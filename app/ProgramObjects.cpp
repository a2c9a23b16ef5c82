// The program-lifetime objects, in the order they are built: the application
// object first, then the preset store and its staging record, then the
// calculation record and the calculator with 7 decimal places at most. They
// are destroyed in the opposite order.
#include "dialog/ProgramObjects.h"
#include "app/Ruvalo.h"

CRuvaloApp theApp;
CRateStore theRateStore;
CRateSet theRateSet;
CCalcRecord theCalcRecord;
CRateCalculator theCalculator(7);
