#pragma once
// The windows of a combo control as its logic (ComboControlCore) drives them: the edit, the drop
// button beside it and the drop list that floats below it. The window layer implements it over the
// toolkit; the logic's tests over a fake. Rectangles are device pixels of the form entry window;
// text positions count characters.

#include "afx/WinRecords.h"

#include <string>

class feCombo;

namespace combo_list {
struct Rows;
}

class IComboControlView {
public:
  virtual ~IComboControlView() = default;

  // --- The edit and the drop button ---
  // Makes the edit over the rectangle when it does not exist yet; false when it cannot be made.
  virtual bool Exec_MakeEdit(const RECT& rect) = 0;
  // Makes the drop button when there is none; a button that cannot be made is left out.
  virtual void Exec_MakeButton() = 0;
  // Takes the item's font (or the drop list's, when `listFont`) and text limit and adjusts the
  // rectangle as for the form entry edit; the rectangle is handed back. False when no font can be
  // made.
  virtual bool Exec_FitEdit(feCombo& item, bool listFont, RECT& rect) = 0;
  // The misspelling marks on or off.
  virtual void Exec_EnableMarks(bool on) = 0;
  // Places the edit and the button and shows both on top.
  virtual void Exec_ShowParts(const RECT& edit, const RECT& button) = 0;
  virtual void Exec_HideParts() = 0;
  virtual bool IsEditShown() const = 0;
  virtual RECT Qry_EditRect() const = 0;
  virtual std::string Qry_EditText() const = 0;
  // Sets the edit's text; no change is reported for it.
  virtual void SetEditText(const std::string& text) = 0;
  virtual void Qry_TextSelection(int& from, int& to) const = 0;
  // Selects from `from` to `to` and scrolls the caret into view.
  virtual void Exec_SelectText(int from, int to) = 0;
  virtual void Exec_FocusEdit() = 0;
  virtual bool EditHasFocus() const = 0;
  // The form entry window takes the focus.
  virtual void Exec_FocusWindow() = 0;
  // A left button press at the point, relative to the edit's rectangle.
  virtual void Exec_PressEdit(POINT at) = 0;
  // The spell check dialog is open over the edit.
  virtual bool IsBusy() const = 0;

  // --- The drop list ---
  // Makes the drop list window for the list mode, with or without the "See More" link; true when
  // it has its list.
  virtual bool Exec_MakeList(int listMode, bool showLink) = 0;
  virtual bool HasList() const = 0;
  // Destroys the drop list window when there is one.
  virtual void Exec_DestroyList() = 0;
  // Fills the list and answers the size it needs (0 x 0 without a list).
  virtual SIZE Exec_FillList(const combo_list::Rows& rows) = 0;
  virtual int Qry_LinkHeight() const = 0;
  // Draws the current and the suggested row as such (-1: none).
  virtual void Exec_MarkRows(int current, int suggested) = 0;
  virtual void Exec_ScrollToRow(int row) = 0;
  virtual bool IsListOpen() const = 0;
  // Places the list below the edit, at least `size` large, when the edit moved since it was last
  // placed, then shows it on top.
  virtual void Exec_OpenList(SIZE size) = 0;
  // Hides the list; `clearSelection` also clears the list's own selection.
  virtual void Exec_CloseList(bool clearSelection) = 0;
  virtual void Exec_MoveList(int dy) = 0;
  // Posts the message to the control itself.
  virtual void PostToSelf(UINT msg) = 0;
};
