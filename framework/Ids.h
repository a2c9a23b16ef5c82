#pragma once

// Command ids, end codes, message-box styles, menu-item flags and help
// commands that the program and the window layer share, with the values of
// the platform the program was designed on (and of the Windows API, whose
// own definitions the Windows layer gives up for these: see WindowsApi.h).

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Message-box styles: buttons in the low nibble, icon in the next, the
// default button in the third.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;

// Menu items.
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;

// Help commands for the help window.
constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_QUIT = 2;

constexpr int ID_HELP = 0xE146; // 57670

// Help contexts: dialogs answer 0x20000 plus their template id, message boxes
// 0x30000 plus their string id.
constexpr unsigned HID_BASE_RESOURCE = 0x20000;
constexpr unsigned HID_BASE_PROMPT = 0x30000;
