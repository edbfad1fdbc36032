/*
 * Stands in for the window and its controls so that tests can drive entry items and then read
 * plain public fields. An item asks the window for a control and binds it; the shared controls
 * note the item's index and rectangle through Hold and give them up in Detach. Sent messages are
 * recorded at once, while posted ones wait in a queue until it is pumped. The edit control is made
 * on demand, the checkbox, transparent button and calendar live as long as the window, and icon
 * buttons and combos belong to whoever asked for them.
 */
#pragma once
// A form entry window without a screen for the entry items' tests: it shows a form page through the
// page fixture's drawing context, records the messages the items post and send, and offers fake
// controls that record how the items bind them.

#include "afx/MessageTarget.h"
#include "forms/controls/EntryControls.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The LPARAM is dropped, so two messages are equal when their number and wParam match.
struct WindowMessage {
  UINT msg;
  WPARAM wParam;
  friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

// A shared control: bound to the index it was given until detached.
template <class Base>
class FakeControl : public Base {
public:
  bool IsBound() const override { return bound; }
  int Qry_BoundIndex() const override { return index; }
  bool IsShown() const override { return shown; }
  // Resets the binding but leaves placed at its last rectangle. The count rises even if nothing
  // was bound.
  void Detach() override
  {
    bound = false;
    shown = false;
    index = -1;
    ++detaches;
  }
  RECT Qry_RectInParent() const override { return placed; }
  // The common part of the derived controls' Bind. The index is copied, so a later change of the
  // item's index shows only after the next Hold.
  void Hold(feItem& item, const RECT& rect)
  {
    bound = true;
    shown = true;
    index = item.Qry_Index();
    placed = rect;
  }

  bool bound = false;
  bool shown = false;
  int index = -1;
  int detaches = 0;
  RECT placed{};
};

class FakeEdit : public FakeControl<IEntryEditControl> {
public:
  bool Bind(feText& item, const RECT& rect, const std::optional<POINT>& at) override;
  bool IsBusy() const override { return busy; }
  bool HasSelection() const override { return selection; }
  bool busy = false;
  bool selection = false;
  // The point passed to the last Bind, or empty if there was none; like item, it survives Detach.
  std::optional<POINT> click;
  feText* item = nullptr;
};

class FakeCheckbox : public FakeControl<IEntryCheckboxControl> {
public:
  void Bind(feCheckbox& item, const RECT& rect) override;
};

class FakeTranspButton : public FakeControl<IEntryTranspButton> {
public:
  void Bind(feItem& item, const RECT& rect) override { Hold(item, rect); }
  void Exec_Open() override { ++opens; }
  int opens = 0;
};

class FakeMonthCal : public FakeControl<IEntryMonthCal> {
public:
  // A calendar gets a position without a size, so it is held as an empty rectangle: x 30 and y 40
  // give {30, 40, 30, 40}.
  void Bind(feItem& item, int x, int y) override { Hold(item, RECT{x, y, x, y}); }
  int Qry_UserData() const override { return userData; }
  void SetUserData(int data) override { userData = data; }
  // Hides without unbinding, so IsBound and the index keep their values, unlike after Detach.
  void Hide() override { shown = false; }
  int userData = 0;
};

class FakeIconButton : public IEntryIconButton {
public:
  void Exec_Focus() override { focused = true; }
  void Exec_Unfocus() override { focused = false; }
  bool IsFocused() const override { return focused; }
  void Exec_UpdateEnabled() override {}
  // Appends each layout, so a test can check how many there were and in which order.
  void Exec_Layout(const IconButtonLayout& laid) override { layouts.push_back(laid); }
  bool focused = false;
  std::vector<IconButtonLayout> layouts;
};

// Keeps its own state instead of using FakeControl: Prepare binds, Show makes it visible and
// stores the rectangle, and Hide leaves it bound.
class FakeCombo : public IEntryComboControl {
public:
  bool IsBound() const override { return bound; }
  bool IsShown() const override { return shown; }
  bool IsBusy() const override { return false; }
  bool HasSelection() const override { return false; }
  void LeaveFullList() override { ++shortLists; }
  // Asks for no extra space and leaves the caller's rectangle as it is.
  void Prepare(feCombo&, RECT&, int& extra) override
  {
    bound = true;
    extra = 0;
  }
  void Show(const RECT& rect, const std::optional<POINT>&, bool) override
  {
    shown = true;
    placed = rect;
  }
  void Hide() override { shown = false; }
  // Adds up the shifts, so moves of 5 and -2 leave 3.
  void MoveDropList(int dy) override { moved += dy; }
  RECT Qry_RectInParent() const override { return placed; }
  bool bound = false;
  bool shown = false;
  int shortLists = 0;
  int moved = 0;
  RECT placed{};
};

class FakeEntryWindow : public IFormEntryWindow {
public:
  FakeEntryWindow(kDrawing* drawing, kDrawWndContext* context);

  kDrawing* Qry_Drawing() override { return drawing; }
  kDrawWndContext* Qry_Context() override { return context; }
  bool HasHandle() const override { return true; }
  TargetId Qry_MessageTarget() const override { return target.Id(); }
  TargetId Qry_FrameTarget() const override { return frame.Id(); }
  // Recorded directly, without the queue, so sent is up to date with no pumping.
  void SendMessage(UINT msg, WPARAM wParam, LPARAM) override { sent.push_back({msg, wParam}); }
  RECT Qry_ClientRect() const override { return client; }
  void Exec_InvalidateFocusFrame() override { ++focusFrameRepaints; }
  IEntryEditControl* Qry_EditControl(DWORD style) override;
  // Null until Qry_EditControl has been called once; this call never makes a control.
  IEntryEditControl* Qry_CurrentEditControl() override { return edit.get(); }
  IEntryCheckboxControl* Qry_CheckboxControl() override { return &checkbox; }
  IEntryTranspButton* Qry_TranspButton() override { return &transparent; }
  IEntryMonthCal* Qry_MonthCalendar() override { return &calendar; }
  // Counts up before returning, so the first identifier is 1001.
  int NextControlId() override { return ++lastId; }
  std::unique_ptr<IEntryIconButton> MakeIconButton(feBtn& item, const RECT& rect, int id) override;
  std::unique_ptr<IEntryComboControl> MakeComboControl(feCombo& item, const ComboControlSetup& setup) override;

  // The messages posted since the last call, in order.
  std::vector<WindowMessage> Posted();

  kDrawing* drawing;
  kDrawWndContext* context;
  RECT client{0, 0, 400, 300};
  std::unique_ptr<FakeEdit> edit;
  DWORD editStyle = 0;
  int editsMade = 0;
  FakeCheckbox checkbox;
  FakeTranspButton transparent;
  FakeMonthCal calendar;
  // This and lastCombo point to controls their callers own, so they dangle once the caller lets
  // go.
  FakeIconButton* lastButton = nullptr;
  FakeCombo* lastCombo = nullptr;
  // Makes the combo controls instead of FakeCombo when set.
  std::function<std::unique_ptr<IEntryComboControl>(feCombo&, const ComboControlSetup&)> comboMaker;
  int combosMade = 0;
  std::optional<ComboControlSetup> comboSetup;
  int lastId = 1000;
  int focusFrameRepaints = 0;
  std::vector<WindowMessage> sent;
  std::vector<WindowMessage> received;
  // The callback writes into received, which is declared first and so outlives the queue that
  // fills it.
  QueuedMessageTarget target{[this](UINT msg, WPARAM wParam, LPARAM) { received.push_back({msg, wParam}); }};
  // The parent frame: the messages posted to it, once pumped.
  std::vector<WindowMessage> frameReceived;
  QueuedMessageTarget frame{[this](UINT msg, WPARAM wParam, LPARAM) { frameReceived.push_back({msg, wParam}); }};
};
