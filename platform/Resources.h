#pragma once

// The program's resources, looked up by id. The program links one table of
// them; the window layer reads it.

struct DialogTemplate;

const DialogTemplate* FindDialogTemplate(unsigned id);
// A string resource as UTF-8, or null when the program has none with that id.
const char* FindStringResource(unsigned id);
// An icon as XPM lines, or null.
const char* const* FindIconResource(unsigned id);
