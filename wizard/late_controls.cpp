// The wizard's controls that only later pages show are made when first needed,
// not with the dialog: under Wine every control made is a round trip to the
// window system, dearer still for a 32-bit program in WoW64 mode, and the first
// page needs none of them. The last page's language list and the install's
// progress bar were the first so made, the list for its owner-drawn drop-down
// and the bar for the common controls it loads; the second, third and fourth
// pages' controls followed, and Back, which the first page does not show.
// Each is made as the dialog manager makes a template's control: its rectangle
// in dialog units, its text, its border, no-parent-notify, the dialog's font,
// and its place in the control order, which is the tab order.
#include "wizard/late_controls.h"
#include "startup/shared_state.h"
#include "startup/system_functions.h"
#include "resources/resource_ids.h"
#include <commctrl.h>

struct LateControl {
    int Id;
    const char *ClassName;
    const char *Text;
    DWORD Style;                        // made hidden; WS_CHILD is added
    short X, Y, Width, Height;          // dialog units, as in a template row
    int After;                          // the control it follows in the control order
};

const DWORD OwnerDrawnLabel = BS_OWNERDRAW | WS_DISABLED;
const DWORD AnswerBox = BS_AUTOCHECKBOX | BS_NOTIFY | WS_TABSTOP;

// In the control order of the template they would stand in.
static const LateControl LateControls[] = {
    { ID_ENGLISH_LICENCE_CHECK, "Button", "English", AnswerBox, 157, 140, 82, 16, ID_DESTINATION_EDIT },
    { ID_CHINESE_LICENCE_LIST, "ListBox", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOSEL | LBS_NOTIFY
      | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 126, 6, 315, 131, ID_ENGLISH_LICENCE_CHECK },
    { ID_ENGLISH_LICENCE_EDIT, "Edit", "", ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
      138, 10, 291, 125, ID_INSTALL_PATH_LABEL },
    { ID_BACK_BUTTON, "Button", "&Back", BS_OWNERDRAW | WS_TABSTOP, 155, 164, 68, 16, ID_ENGLISH_LICENCE_EDIT },
    { ID_SAMPLE_FRAME, "Button", "", BS_GROUPBOX, 159, 10, 242, 62, ID_PANEL_SETUP_LABEL },
    { ID_DISPLAY_QUESTION_LABEL, "Button", "", OwnerDrawnLabel, 165, 80, 230, 16, ID_SAMPLE_FRAME },
    { ID_SAMPLE_LINE_LABEL, "Button", "", OwnerDrawnLabel, 174, 22, 210, 27, ID_DISPLAY_QUESTION_LABEL },
    { ID_DISPLAY_OK_CHECK, "Button", "", AnswerBox, 179, 102, 220, 16, ID_SAMPLE_LINE_LABEL },
    { ID_DISPLAY_NO_CHECK, "Button", "", AnswerBox, 179, 118, 220, 16, ID_DISPLAY_OK_CHECK },
    { ID_LANGUAGE_LABEL, "Button", "", OwnerDrawnLabel, 155, 80, 230, 16, ID_DISPLAY_NO_CHECK },
    { ID_LANGUAGE_COMBO, "ComboBox", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_AUTOHSCROLL
      | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 170, 62, 228, 136, ID_LANGUAGE_LABEL },
    { ID_PROGRESS_BAR, PROGRESS_CLASSA, "", WS_BORDER | PBS_SMOOTH, 139, 183, 294, 14, ID_WEB_ADDRESS_LABEL },
};
const int LateControlCount = sizeof(LateControls) / sizeof(LateControls[0]);

static const LateControl *LateControlOf(int id)
{
    for (int i = 0; i < LateControlCount; i++)
        if (LateControls[i].Id == id)
            return &LateControls[i];
    return 0;
}

// MapDialogRect converts each field alone, as the dialog manager converts a
// template row's position and size: the size is not right minus left.
static RECT PixelsOf(HWND dialog, const LateControl *row)
{
    RECT placement = { row->X, row->Y, row->Width, row->Height };
    MapDialogRect(dialog, &placement);
    return placement;
}

// The dialog manager of Windows 95, NT 4.0 and later gives a template control's
// border the sunken look: its WS_BORDER becomes WS_EX_CLIENTEDGE; NT 3.51's
// keeps the flat border. A late control's border follows what the dialog
// manager did with the destination field, whose template row has a border.
static void TakeTheDialogsBorder(HWND dialog, DWORD *style, DWORD *exStyle)
{
    HWND bordered = GetDlgItem(dialog, ID_DESTINATION_EDIT);
    int sunken = (GetWindowLongA(bordered, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
                 && !(GetWindowLongA(bordered, GWL_STYLE) & WS_BORDER);
    if (!sunken || !(*style & WS_BORDER))
        return;
    *style &= ~WS_BORDER;
    *exStyle |= WS_EX_CLIENTEDGE;
}

// The control a late one follows: the one its row names, or where that one is
// not made yet, the control that one would follow, and so on back to the
// template's, so that controls made in any order keep the template's order.
static HWND PredecessorOf(HWND dialog, const LateControl *row)
{
    for (;;) {
        HWND after = GetDlgItem(dialog, row->After);
        if (after)
            return after;
        row = LateControlOf(row->After);
        if (!row)
            return 0;
    }
}

HWND CreateLateControl(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    const LateControl *row = LateControlOf(id);
    if (control || !row)
        return control;
    RECT placement = PixelsOf(dialog, row);
    DWORD style = row->Style | WS_CHILD;
    DWORD exStyle = WS_EX_NOPARENTNOTIFY;
    TakeTheDialogsBorder(dialog, &style, &exStyle);
    control = CreateWindowExA(exStyle, row->ClassName, row->Text, style, placement.left,
                              placement.top, placement.right, placement.bottom, dialog, (HMENU)(INT_PTR)id,
                              AppInstance, 0);
    if (!control)
        return 0;
    SendMessageA(control, WM_SETFONT, (WPARAM)SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
    HWND after = PredecessorOf(dialog, row);
    if (after)      // a null one would mean the top of the order
        SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return control;
}

// The common controls register their classes as they are loaded;
// InitCommonControls makes sure of it where they would not.
HWND CreateProgressBar(HWND wizard)
{
    FindSystemFunctions();
    if (!CommonControlsInitialise)
        return 0;
    CommonControlsInitialise();
    return CreateLateControl(wizard, ID_PROGRESS_BAR);
}
