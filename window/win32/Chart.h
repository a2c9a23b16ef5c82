#pragma once

// The Windows side of a chart control: a window class of the program's own,
// drawn with GDI. Only the window layer sees this header.

#include "framework/Chart.h"
#include "system/win32/WindowsApi.h"

// The class's name, as dialog templates name it.
inline constexpr char kChartClassName[] = "RuvaloChart";

// Registers the class once; due before the first dialog with a chart is made.
void RegisterChartClass();

// What the control shows from now on; its window text, which accessibility
// tools read as its name, becomes the description. It is drawn again.
void SetChartContent(HWND chart, ChartContent content);
