#pragma once

// The Qt side of the program's icons. Only the window layer sees this header.

#include <QIcon>

// Every size of the icon resource, as pictures in the program's data.
QIcon IconFromResource(unsigned id);
