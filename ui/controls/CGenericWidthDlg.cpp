/*
 * Asks for one width in a modal dialog whose text field is the only store of the value: the spin
 * steps, the OK check and the final read each parse that text again with the same scale and unit.
 * The constructor fixes the unit, the step modes and the error message from the kind and the unit
 * setting. The caller then puts the text in, runs ShowModal, which first moves the dialog to its
 * corner, and reads the value while the dialog still exists.
 */
#include "ui/controls/CGenericWidthDlg.h"

#include "afx/MessageBox.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "ui/controls/kSpinner.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr std::uint32_t kWidthLayout = 1101;
constexpr int kWidthEdit = 4195;
constexpr int kWidthLabel = 4834;
constexpr int kWidthSpinner = 4841;
// The spinner's commands, up and down.
constexpr WPARAM kSpinUpCommand = 4838;
constexpr WPARAM kSpinDownCommand = 4835;
// The colon the caption may end with.
constexpr UINT kColonString = 2768;
constexpr UINT kLargeWidthMessage = 5497;
constexpr UINT kSmallWidthMessage = 5498;
// [WorldSettings] UnitType of the metric units.
constexpr int kMetricUnits = 1;

}  // namespace

CGenericWidthDlg::CGenericWidthDlg(const kDgmScale& scale, int left, int bottom, int kind, const std::string& caption,
                                   wxWindow* parent)
    : m_left(left), m_bottom(bottom), m_scale(scale)
{
  // Whole feet or metres for the large widths, inches or centimetres for the small ones.
  const bool metric = GetUnitTypeSetting() == kMetricUnits;
  // The step modes go to ParseLength as its first argument; GetWidthValue and Exec_OK pass 0
  // there, to read the text without a step.
  if (kind == kLargeWidth) {
    m_spinUp = 1;
    m_spinDown = 2;
    m_unit = metric ? kDgmScale::kMetre : kDgmScale::kFoot;
    m_message = kLargeWidthMessage;
  } else {
    m_spinUp = 3;
    m_spinDown = 4;
    m_unit = metric ? kDgmScale::kCentimetre : kDgmScale::kInch;
    m_message = kSmallWidthMessage;
  }
  // The string serves as a set of characters, and each trailing character found in it goes: with
  // ":" the caption "Width::" becomes "Width", and the label below "Width:".
  const std::string colon = LoadResString(kColonString);
  m_caption = caption;
  if (!colon.empty())
    while (!m_caption.empty() && colon.find(m_caption.back()) != std::string::npos)
      m_caption.pop_back();

  // Without the layout m_edit stays null, so SetWidthText does nothing and the text reads as
  // empty.
  if (!LoadDialog(*this, parent, kWidthLayout))
    return;
  SetTitle(wxString::FromUTF8(m_caption));
  if (auto* label = dynamic_cast<wxStaticText*>(FindWindow(kWidthLabel)))
    label->SetLabel(wxString::FromUTF8(m_caption + ":"));
  m_edit = dynamic_cast<wxTextCtrl*>(FindWindow(kWidthEdit));
  if (m_edit) {
    // Once created, the spinner belongs to this dialog as its parent, so the captured `this`
    // outlives it; only a failed one is deleted by hand.
    auto* spinner = new kSpinner;
    if (spinner->CreateForBuddy(*m_edit, *this, kWidthSpinner, Messages::kCommand, kSpinUpCommand, kSpinDownCommand, 0))
      spinner->SetStepHandler([this](bool up) { Spin(up); });
    else
      delete spinner;
  }
  // The handler does not skip the event, so the toolkit's own OK handling cannot close the dialog
  // over an unreadable text.
  if (wxWindow* ok = FindWindow(wxID_OK))
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Exec_OK(); });
}

void CGenericWidthDlg::SetWidthText(const std::string& text)
{
  if (m_edit)
    m_edit->ChangeValue(wxString::FromUTF8(text));
}

std::string CGenericWidthDlg::Qry_WidthText() const
{
  return m_edit ? m_edit->GetValue().utf8_string() : std::string();
}

int CGenericWidthDlg::GetWidthValue() const
{
  kDgmScale::ParsedLength parsed;
  if (!m_scale.ParseLength(0, Qry_WidthText(), m_unit, parsed, false, kDgmScale::TypedUnitWords()))
    return 0;
  return parsed.logical;
}

void CGenericWidthDlg::Spin(bool up)
{
  kDgmScale::ParsedLength parsed;
  if (m_scale.ParseLength(up ? m_spinUp : m_spinDown, Qry_WidthText(), m_unit, parsed, false,
                          kDgmScale::TypedUnitWords()))
    SetWidthText(parsed.displayText);
}

void CGenericWidthDlg::Exec_OK()
{
  kDgmScale::ParsedLength parsed;
  if (m_scale.ParseLength(0, Qry_WidthText(), m_unit, parsed, false, kDgmScale::TypedUnitWords())) {
    EndModal(wxID_OK);
    return;
  }
  if (IsMessageDisplayOn())
    AfxMessageBox(LoadResString(m_message), MB_OK);
}

int CGenericWidthDlg::ShowModal()
{
  PlaceAtCorner();
  return wxDialog::ShowModal();
}

void CGenericWidthDlg::PlaceAtCorner()
{
  const wxSize size = GetSize();
  // The bottom edge at the requested bottom; the left edge as requested, moved left as far as the
  // display's right edge needs.
  const int display = wxDisplay::GetFromPoint(wxPoint(m_left, m_bottom));
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  // With a right edge at 1919 and a dialog 300 wide, a requested left of 1700 becomes min(1700,
  // 1620) = 1620.
  const int left = std::min(m_left, area.GetRight() + 1 - size.x);
  Move(left, m_bottom - size.y);
}
