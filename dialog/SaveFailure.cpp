/*
 * Shows the save-failed string as a warning box, with that string's prompt as help context.
 */
#include "dialog/SaveFailure.h"

#include "framework/Ids.h"
#include "framework/MessageBox.h"
#include "framework/Resources.h"
#include "res/resource.h"

void ReportSaveFailure() {
    AfxMessageBox(FindStringResource(IDS_SAVE_FAILED), MB_ICONEXCLAMATION | MB_OK,
                  HID_BASE_PROMPT + IDS_SAVE_FAILED);
}
