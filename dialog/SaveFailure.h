#pragma once

// Tells the user that a settings write did not reach the file.
void ReportSaveFailure();
