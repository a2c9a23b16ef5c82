// The program's application object: the test programs have their own
// (TestApp) in its place. The objects the main dialog works with are the
// dialog library's (dialog/ProgramObjects.cpp).
#include "app/Ruvalo.h"

CRuvaloApp theApp;
