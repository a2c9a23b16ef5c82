#pragma once

// Command ids, end codes and message-box styles the program and the window
// layer share, with the values of the platform the program was designed on.
// On Windows the system's own definitions stand (the same values).

#ifdef _WIN32
#include "platform/win32/WindowsApi.h"
#else
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Message-box styles: buttons in the low nibble, icon in the next.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;

// Help commands for the help window.
constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_QUIT = 2;
#endif

constexpr int ID_HELP = 0xE146; // 57670

// Help contexts: dialogs answer 0x20000 plus their template id, message boxes
// 0x30000 plus their string id.
constexpr unsigned HID_BASE_RESOURCE = 0x20000;
constexpr unsigned HID_BASE_PROMPT = 0x30000;
