/*
 * Connects a wx dialog to a panel logic that knows controls only by id. Derived panels set the
 * logic in their constructor, then call Create, make the picker and start the logic. Posted
 * messages arrive at OnMessage and are passed to the logic, which reads and writes the controls
 * through the accessors here. An id without a fitting control is no error: reads give an empty or
 * neutral value and writes do nothing.
 */
#include "streets/ui/StreetPanelDialog.h"

#include "core/commands/WindowMessages.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The source is complete before a derived panel's members are built, so their logic can take a
// reference to it.
StreetPanelDialog::StreetPanelDialog(const AttributePanelArgs& args)
    : m_source(args.document, args.drawingName, args.path, args.context)
{}

StreetPanelDialog::~StreetPanelDialog() = default;

bool StreetPanelDialog::Create(wxWindow* parent, UINT number)
{
  if (!LoadDialog(*this, parent, number))
    return false;
  // Enter and Escape leave the panel open: no button answers for them.
  SetAffirmativeId(wxID_NONE);
  SetEscapeId(wxID_NONE);
  Bind(EVT_POSTED_MESSAGE, &StreetPanelDialog::OnMessage, this);
  return true;
}

void StreetPanelDialog::Exec_MakePicker(int button)
{
  wxWindow* place = FindWindow(button);
  const auto make = GetPanelControlMakers().colourPicker;
  if (place == nullptr || !make)
    return;
  // The callback holds the target's id instead of the panel, and posting lets the picker's own
  // event handler finish before the logic reacts.
  const TargetId target = m_target.Id();
  m_picker = make(*place, [target] { PostMessage(target, Messages::kColourPicked, 0, 0); });
}

void StreetPanelDialog::OnMessage(MessageEvent& event)
{
  if (m_logic == nullptr)
    return;
  switch (event.Message()) {
  case Messages::kIdleUpdate:
    m_logic->Ntfy_idleUpdate(*this);
    return;
  case Messages::kDrawingChanged:
    m_logic->Ntfy_attributesChanged(*this);
    return;
  case Messages::kColourPicked:
    m_logic->Ntfy_colourPicked(*this);
    return;
  default:
    return;
  }
}

std::string StreetPanelDialog::Qry_Text(int control) const
{
  const wxWindow* window = FindWindow(control);
  if (const auto* edit = dynamic_cast<const wxTextCtrl*>(window))
    return edit->GetValue().utf8_string();
  return window != nullptr ? window->GetLabel().utf8_string() : std::string();
}

void StreetPanelDialog::SetText(int control, const std::string& text)
{
  wxWindow* window = FindWindow(control);
  // ChangeValue, unlike SetValue, sends no text event, so a refresh by the logic does not look
  // like typing.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
    edit->ChangeValue(wxString::FromUTF8(text));
  else if (auto* label = dynamic_cast<wxStaticText*>(window))
    label->SetLabel(wxString::FromUTF8(text));
  else if (window != nullptr)
    window->SetLabel(wxString::FromUTF8(text));
}

bool StreetPanelDialog::HasFocus(int control) const
{
  const wxWindow* focus = wxWindow::FindFocus();
  // Without the null test, no focus and an unknown id would compare equal.
  return focus != nullptr && focus == FindWindow(control);
}

void StreetPanelDialog::SetFocus(int control)
{
  if (wxWindow* window = FindWindow(control))
    window->SetFocus();
}

int StreetPanelDialog::Qry_Check(int control) const
{
  const auto* box = dynamic_cast<const wxCheckBox*>(FindWindow(control));
  return box != nullptr && box->GetValue() ? 1 : 0;
}

void StreetPanelDialog::SetCheck(int control, int value)
{
  if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(control)))
    box->SetValue(value != 0);
}

int StreetPanelDialog::Qry_PickerColour() const
{
  // Without a picker the answer is the "none set" value, not black, which is 0.
  return m_picker ? m_picker->Qry_Colour() : StreetPanelSource::kNoColour;
}

void StreetPanelDialog::SetPickerColour(int colour)
{
  if (m_picker)
    m_picker->SetColour(colour);
}

void StreetPanelDialog::SetSpinPosition(int control, int position)
{
  if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(control)))
    spin->SetValue(position);
}
