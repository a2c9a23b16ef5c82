#pragma once

// What screen readers are told about the program beyond what the toolkit
// tells by itself.

// The application, named after the program, with its windows as children:
// due before the toolkit's accessibility first asks for it, when the
// application is made.
void InstallAccessibleApplication();

// The dialogs' windows (the main window a frame, not a dialog of another
// window), radio buttons whose action clicks them, and charts; once, when
// the first dialog window is made.
void InstallAccessibleDialogs();
