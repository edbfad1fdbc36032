#pragma once
// What the form entry window provides to its entry items: its drawing and drawing window context,
// its message target, the shared controls (the edit control for a given style is remade when the
// style changes), the controls an item owns, and the identifiers of new controls. The window layer
// implements it; the items' tests use a small fake.

#include "afx/MessageTarget.h"
#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <memory>

class IEntryCheckboxControl;
class IEntryComboControl;
class IEntryEditControl;
class IEntryIconButton;
class IEntryMonthCal;
class IEntryTranspButton;
class feBtn;
class feCombo;
class kDrawWndContext;
class kDrawing;
struct ComboControlSetup;

class IFormEntryWindow {
public:
  virtual ~IFormEntryWindow() = default;

  // The bound form page; null without one.
  virtual kDrawing* Qry_Drawing() = 0;
  // The drawing window context with its drawing context and casebook document; null without one.
  virtual kDrawWndContext* Qry_Context() = 0;
  // Whether the window exists on screen.
  virtual bool HasHandle() const = 0;
  // Where the items and controls post the window's messages.
  virtual TargetId Qry_MessageTarget() const = 0;
  // The top frame of the window's parent, where open-page messages go.
  virtual TargetId Qry_FrameTarget() const = 0;
  // Handles the message at once.
  virtual void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  virtual RECT Qry_ClientRect() const = 0;
  // Repaints where the focused item's focus frame shows; nothing unless that item asks for one.
  virtual void Exec_InvalidateFocusFrame() = 0;

  // The edit control for the style (made, or remade when the centred, right-aligned, multi-line,
  // upper- or lower-case bit differs); null when it cannot be made.
  virtual IEntryEditControl* Qry_EditControl(DWORD style) = 0;
  // The edit control as it is; null before the first.
  virtual IEntryEditControl* Qry_CurrentEditControl() = 0;
  virtual IEntryCheckboxControl* Qry_CheckboxControl() = 0;
  virtual IEntryTranspButton* Qry_TranspButton() = 0;
  virtual IEntryMonthCal* Qry_MonthCalendar() = 0;

  // A new control identifier.
  virtual int NextControlId() = 0;
  // A command button's icon button over the device rectangle; null when it cannot be made.
  virtual std::unique_ptr<IEntryIconButton> MakeIconButton(feBtn& item, const RECT& rect, int id) = 0;
  // A combo item's control; null when it cannot be made.
  virtual std::unique_ptr<IEntryComboControl> MakeComboControl(feCombo& item, const ComboControlSetup& setup) = 0;
};
