#pragma once

#include <string>

// The program's string type: an 8-bit value string. All texts the program
// handles (number texts, currency names, settings values) are UTF-8.
using CString = std::string;
