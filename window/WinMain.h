#pragma once

// The program's entry: derives the names from the executable, then runs the
// application object's InitInstance (and a message loop only if it asks for
// one), and returns ExitInstance's exit code.
int AfxWinMain(int argc, char** argv);
