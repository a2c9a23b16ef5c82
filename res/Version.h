#pragma once

// The version record: the one source of the version for the About box and
// the installed metadata (CMake reads the numbers from here). Plain macros,
// so that a Windows resource script can include this file as it is.

#define RUVALO_VERSION_MAJOR 1
#define RUVALO_VERSION_MINOR 0
#define RUVALO_VERSION_PATCH 0
#define RUVALO_VERSION_BUILD 1

// The texts follow from the four numbers above, the version's one place.
#define RUVALO_VERSION_STRING_OF(x) #x
#define RUVALO_VERSION_STRING(x) RUVALO_VERSION_STRING_OF(x)
#define RUVALO_VERSION_SHORT_TEXT                                                                  \
    RUVALO_VERSION_STRING(RUVALO_VERSION_MAJOR) "." RUVALO_VERSION_STRING(RUVALO_VERSION_MINOR)
#define RUVALO_VERSION_DOTTED_TEXT                                                                 \
    RUVALO_VERSION_SHORT_TEXT "." RUVALO_VERSION_STRING(                                           \
        RUVALO_VERSION_PATCH) "." RUVALO_VERSION_STRING(RUVALO_VERSION_BUILD)
#define RUVALO_FILE_VERSION_TEXT                                                                   \
    RUVALO_VERSION_STRING(RUVALO_VERSION_MAJOR)                                                    \
    ", " RUVALO_VERSION_STRING(RUVALO_VERSION_MINOR) ", " RUVALO_VERSION_STRING(                   \
        RUVALO_VERSION_PATCH) ", " RUVALO_VERSION_STRING(RUVALO_VERSION_BUILD)
#define RUVALO_PRODUCT_VERSION_TEXT RUVALO_FILE_VERSION_TEXT

// Language German (Germany), code page 1200 (UTF-16).
#define RUVALO_VERSION_LANGUAGE 0x0407
#define RUVALO_VERSION_CODEPAGE 1200

#define RUVALO_COMPANY_NAME ""
#define RUVALO_FILE_DESCRIPTION "Ruvalo MFC Application"
#define RUVALO_INTERNAL_NAME "Ruvalo"
#define RUVALO_LEGAL_COPYRIGHT "Copyright (C) 2026 das Ruvalo-Projekt"
#define RUVALO_LEGAL_TRADEMARKS ""
#define RUVALO_ORIGINAL_FILENAME "Ruvalo.EXE"
#define RUVALO_PRODUCT_NAME "Ruvalo Application"
