// The wizard dialog (template 101) and its dialog procedure.
#pragma once
#include <windows.h>

INT_PTR CALLBACK WizardDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the controls of wizard page `page` that the dialog does not have yet,
// hidden, named and ready as the template's would be: the language list filled
// and with its caption clear of it.
void MakeWizardPageControls(HWND window, int page);
// One such control, or the dialog's own; 0 when it cannot be made.
HWND MakeWizardControl(HWND window, int id);
// The program's own text of a licence line or language item being drawn; null
// for an item number the control does not hold.
const char *WizardListItemText(HWND window, const DRAWITEMSTRUCT *item, int isCombo);
