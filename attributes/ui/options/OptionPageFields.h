#pragma once
// The length and folder fields of the option pages over their windows: a field is committed (its
// text replaced by the value in the unit system, or kept with a message when it is wrong), stepped by
// its arrows, and checked when its page is left. The unit system is the page's sheet's, read at each
// call.

#include "afx/WinTypes.h"
#include "attributes/ui/options/LengthFields.h"

#include <functional>
#include <initializer_list>
#include <string>

class COptionPage;

// The text of the page's control; empty without such a control.
std::string GetControlText(const COptionPage& page, UINT control);
// Sets the text without reporting a change of it.
void SetControlText(COptionPage& page, UINT control, const std::string& text);

// Check boxes and radio buttons: checked or not; false without such a control.
bool IsControlChecked(const COptionPage& page, UINT control);
void SetControlChecked(COptionPage& page, UINT control, bool checked);
// Lists: the selected position, -1 for none or without such a control.
int GetControlSelection(const COptionPage& page, UINT control);
void SetControlSelection(COptionPage& page, UINT control, int position);
// Shows or hides the controls that exist.
void ShowControls(COptionPage& page, std::initializer_list<UINT> controls, bool show);
// Calls `handler` with true for the up arrow and false for the down arrow of the arrow control.
void BindArrows(COptionPage& page, UINT arrows, std::function<void(bool up)> handler);
// Calls `handler` when the control loses the focus.
void BindFocusLoss(COptionPage& page, UINT control, std::function<void()> handler);
// Calls `handler` when the button or check box is clicked.
void BindClick(COptionPage& page, UINT control, std::function<void()> handler);

// Commits the inch or centimetre field; false when its text does not parse or lies outside the
// field's limits, `message` (when given) then receiving the range message if there is one.
bool CommitLengthField(COptionPage& page, UINT control, std::string* message);
// One arrow click: a tenth of the unit up or down, clamped to the limits.
void StepLengthField(COptionPage& page, UINT control, bool up);
// The same for foot and metre fields, stepped by one whole unit.
bool CommitFeetField(COptionPage& page, UINT control, std::string* message);
void StepFeetField(COptionPage& page, UINT control, bool up);

// An inch or centimetre field with its arrows: each click steps it, and losing the focus while its
// page is the active one commits it without a message.
void BindLengthField(COptionPage& page, UINT field, UINT arrows);

// Commits the fields in order with their messages; the first failure shows its message (with the
// icon) and gets the focus. False at the first failure.
bool ValidateLengthFields(COptionPage& page, LengthFamily family, std::initializer_list<UINT> fields, UINT icon);
// ValidateLengthFields over 4085, 4086, `third` and `fourth`, inch or centimetre fields, with the
// information icon.
bool ValidateFourLengths(COptionPage& page, UINT third, UINT fourth);

// Asks for a folder starting at `current`, titled `title`: the embedded control ("ActiveX" host) uses
// the shell's new-style browser, which starts only in a folder that exists; the program's own dialog
// is handed the text as it stands. Empty when cancelled.
std::string BrowseOptionFolder(const COptionPage& page, const std::string& title, const std::string& current);
// The themed browse button: the folder icon 3001 with the tool tip.
void ThemeBrowseButton(COptionPage& page, UINT button, const std::string& tip);
// The field's tool tip shows its whole text.
void ShowTextAsTip(COptionPage& page, UINT field);

// An empty path or an existing folder is accepted; otherwise string 40826 with the path is shown
// when `showMessage` (and message display is on) and the check fails.
bool CheckFolder(const COptionPage& page, const std::string& path, bool showMessage);
