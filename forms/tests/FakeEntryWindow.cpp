/*
 * Implements how the fake window hands out controls: the edit control is kept and reused by style,
 * while icon buttons and combos go to the caller, with a plain pointer kept for the test. Posted
 * drains the message queue.
 */
#include "forms/tests/FakeEntryWindow.h"

#include "forms/entry/feCheckbox.h"
#include "forms/entry/feText.h"

bool FakeEdit::Bind(feText& bound, const RECT& rect, const std::optional<POINT>& at)
{
  Hold(bound, rect);
  item = &bound;
  click = at;
  return true;
}

void FakeCheckbox::Bind(feCheckbox& item, const RECT& rect)
{
  Hold(item, rect);
}

FakeEntryWindow::FakeEntryWindow(kDrawing* drawing, kDrawWndContext* context) : drawing(drawing), context(context) {}

IEntryEditControl* FakeEntryWindow::Qry_EditControl(DWORD style)
{
  // A new style destroys the former edit control, so pointers from earlier calls become invalid.
  if (edit == nullptr || style != editStyle) {
    edit = std::make_unique<FakeEdit>();
    editStyle = style;
    ++editsMade;
  }
  return edit.get();
}

std::unique_ptr<IEntryIconButton> FakeEntryWindow::MakeIconButton(feBtn&, const RECT&, int)
{
  auto button = std::make_unique<FakeIconButton>();
  // Not owned: valid only while the caller keeps the button.
  lastButton = button.get();
  return button;
}

std::unique_ptr<IEntryComboControl> FakeEntryWindow::MakeComboControl(feCombo& item, const ComboControlSetup& setup)
{
  comboSetup = setup;
  ++combosMade;
  // The setup and the count are already recorded, but lastCombo stays unchanged on this path.
  if (comboMaker)
    return comboMaker(item, setup);
  auto combo = std::make_unique<FakeCombo>();
  lastCombo = combo.get();
  return combo;
}

std::vector<WindowMessage> FakeEntryWindow::Posted()
{
  // Posted messages reach received only when pumped; the swap then empties it for the next call.
  target.Pump();
  std::vector<WindowMessage> messages;
  messages.swap(received);
  return messages;
}
