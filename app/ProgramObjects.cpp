// The program-lifetime objects, in the order they are built: the application
// object first, then the preset store and its staging record, then the
// calculation record and the calculator with 7 decimal places at most. They
// are destroyed in the opposite order.
#include "app/Ruvalo.h"
#include "core/RateCalculator.h"
#include "settings/RateStore.h"

CRuvaloApp theApp;
CRateStore theRateStore;
CRateSet theRateSet;
CCalcRecord theCalcRecord;
CRateCalculator theCalculator(7);
