#pragma once
// The controls the form entry window lays over its entry items, as the items reach them: the window
// layer implements them over the toolkit's windows, the items' tests over fakes. A control is bound to
// one entry item at a time and tells the window by posting its messages when the user leaves it.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <optional>
#include <string>

class feCheckbox;
class feCombo;
class feItem;
class feText;

// What every shared control (edit, check box, transparent button, month calendar) answers.
class IEntryControl {
public:
  virtual ~IEntryControl() = default;
  // Bound to an item: entered and neither detached nor left since.
  virtual bool IsBound() const = 0;
  // The index of the item the control holds; -1 after Detach. Losing the focus ends the binding but
  // keeps the index until the item is left.
  virtual int Qry_BoundIndex() const = 0;
  virtual bool IsShown() const = 0;
  // Unbinds and hides; the focus goes back to the window when the control had it.
  virtual void Detach() = 0;
  // The control's window rectangle in its parent's client coordinates.
  virtual RECT Qry_RectInParent() const = 0;
};

// The window's single edit control of text items.
class IEntryEditControl : public IEntryControl {
public:
  // Shows the control over the item's device rectangle with the item's text and takes the focus; a
  // click point (device coordinates) places the caret. False when the font cannot be made.
  virtual bool Bind(feText& item, const RECT& rect, const std::optional<POINT>& click) = 0;
  // True while the spell check dialog is open over it: the entry is not over.
  virtual bool IsBusy() const = 0;
  // Its selection is not empty.
  virtual bool HasSelection() const = 0;
};

// The window's single check box control.
class IEntryCheckboxControl : public IEntryControl {
public:
  virtual void Bind(feCheckbox& item, const RECT& rect) = 0;
};

// The window's single transparent button of drawing viewports and rich text boxes.
class IEntryTranspButton : public IEntryControl {
public:
  virtual void Bind(feItem& item, const RECT& rect) = 0;
  // Opens what the bound item shows (OpenItemTarget).
  virtual void Exec_Open() = 0;
};

// The window's month calendar of date entries; its user data is the index of the command button
// that opened it (0 for none).
class IEntryMonthCal : public IEntryControl {
public:
  // Opens at the point of the parent's client area, moved to stay inside it.
  virtual void Bind(feItem& item, int x, int y) = 0;
  virtual int Qry_UserData() const = 0;
  virtual void SetUserData(int data) = 0;
  virtual void Hide() = 0;
};

// What a command button's icon and rectangle are, as the item chooses them (IconButtonRules).
struct IconButtonLayout {
  RECT device{};    // the item's device rectangle, from which the font is chosen
  UINT icon = 0;    // the icon resource; 0 for none
  SIZE iconSize{};  // its size in pixels
  RECT button{};    // where the button goes
};

// A command button item's own icon button.
class IEntryIconButton {
public:
  virtual ~IEntryIconButton() = default;
  virtual void Exec_Focus() = 0;
  virtual void Exec_Unfocus() = 0;
  virtual bool IsFocused() const = 0;
  // Enabled unless the form item is read-only (again on the window's re-check message).
  virtual void Exec_UpdateEnabled() = 0;
  // Takes the font that fits the device rectangle and the icon, and moves to the button rectangle.
  virtual void Exec_Layout(const IconButtonLayout& layout) = 0;
};

// What a combo control is made with.
struct ComboControlSetup {
  int listMode = 0;
  int completion = 0;
  int display = 0;
  bool limitToList = false;
  int maxChars = 0;
  // ComboShortList (1803).
  std::string shortList;
};

// A combo item's own combo control with its drop button and drop list.
class IEntryComboControl {
public:
  virtual ~IEntryComboControl() = default;
  virtual bool IsBound() const = 0;
  virtual bool IsShown() const = 0;
  virtual bool IsBusy() const = 0;
  virtual bool HasSelection() const = 0;
  // Shows the short list instead of the full one.
  virtual void LeaveFullList() = 0;
  // Binds itself to the item and prepares its drop list for the rectangle, which it may widen;
  // `extra` is the height the drop list needs below it.
  virtual void Prepare(feCombo& item, RECT& rect, int& extra) = 0;
  // Shows itself over the rectangle with the item's value and opens its list when due; a click point
  // (device pixels) when the user clicked the item; `reopened` when the control itself shows again.
  virtual void Show(const RECT& rect, const std::optional<POINT>& click, bool reopened) = 0;
  virtual void Hide() = 0;
  virtual void MoveDropList(int dy) = 0;
  virtual RECT Qry_RectInParent() const = 0;
};
