/*
 * Maps the window layer's message ids to fixed German texts.
 */
#include "framework/PlatformStrings.h"

const char* PlatformString(unsigned id) {
    switch (id) {
    case AFX_IDP_FAILED_TO_LAUNCH_HELP:
        return "Die Hilfe konnte nicht aufgerufen werden.";
    case AFX_IDP_PARSE_STRING_SIZE:
        return "Geben Sie bitte nicht mehr als %1 Zeichen ein.";
    case AFX_IDP_PARSE_UINT:
        return "Geben Sie bitte eine positive ganze Zahl ein.";
    // Any id not listed yields null.
    default:
        return nullptr;
    }
}
