/*
 * Joins the controls of a loaded dialog layout to a PrintToScaleController. A user action goes
 * from its handler to the controller, and UpdateControls then copies the controller's state back
 * into the controls, so the window holds no scale or sheet count of its own. Create must have
 * returned true before the handlers or UpdateControls run, because they use the controls found by
 * id without checking them again. The preview is painted by the dialog itself, off screen first,
 * in the rectangle of a hidden placeholder.
 */
#include "measure/ui/printing/CDlgPrintToScale.h"

#include "afx/MessageBox.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "measure/printing/PrintSetupDialogs.h"
#include "measure/ui/printing/WxPrintSetupDialogs.h"
#include "wx/WxResources.h"

#include <cairo/cairo.h>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/listbox.h>
#include <wx/renderer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
constexpr std::uint32_t kPrintToScaleDialog = 1093;
constexpr int kScaleList = 4528;
constexpr int kCustomScale = 4279;
constexpr int kSpin = 4529;
constexpr int kApply = 12321;
constexpr int kBorderCheck = 4022;
constexpr int kDescriptionCheck = 4026;
constexpr int kPrintSetupButton = 4282;
constexpr int kPageSetupButton = 4281;
constexpr int kScaleText = 4248;
constexpr int kSheetCountText = 4249;
constexpr int kPreviewArea = 4416;
constexpr int kDefaultGap = 5;
// The grey stock brush behind the sheets.
constexpr COLORREF kPreviewGrey = 0x808080;

// Null both for an id the dialog lacks and for a control of another class, so one test in Create
// covers a missing and a mistyped control.
template <typename Control>
Control* Find(wxWindow& dialog, int id)
{
  return dynamic_cast<Control*>(dialog.FindWindow(id));
}
}  // namespace

CDlgPrintToScale::CDlgPrintToScale(kDrawing& copy, std::string jobTitle,
                                   std::unique_ptr<IPrintSetupDialogs> setupDialogs)
    : m_controller(copy, std::move(jobTitle)), m_setupDialogs(std::move(setupDialogs))
{}

CDlgPrintToScale::~CDlgPrintToScale() = default;

bool CDlgPrintToScale::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kPrintToScaleDialog))
    return false;
  // These controls are dereferenced later without a check, so a layout lacking one is refused
  // here.
  if (!Find<wxListBox>(*this, kScaleList) || !Find<wxTextCtrl>(*this, kCustomScale) ||
      !Find<wxSpinButton>(*this, kSpin) || !Find<wxCheckBox>(*this, kBorderCheck) ||
      !Find<wxCheckBox>(*this, kDescriptionCheck) || !Find<wxStaticText>(*this, kScaleText) ||
      !Find<wxStaticText>(*this, kSheetCountText) || !FindWindow(kPreviewArea) || !FindWindow(wxID_OK))
    return false;
  if (!m_setupDialogs)
    m_setupDialogs = std::make_unique<WxPrintSetupDialogs>(this);
  Bind(wxEVT_LISTBOX, &CDlgPrintToScale::OnSelChangeScaleList, this, kScaleList);
  Bind(wxEVT_BUTTON, &CDlgPrintToScale::OnApply, this, kApply);
  // Both directions share a handler, which tells them apart by the event type.
  Bind(wxEVT_SPIN_UP, &CDlgPrintToScale::OnDeltaPosSpin, this, kSpin);
  Bind(wxEVT_SPIN_DOWN, &CDlgPrintToScale::OnDeltaPosSpin, this, kSpin);
  Bind(wxEVT_CHECKBOX, &CDlgPrintToScale::OnBorder, this, kBorderCheck);
  Bind(wxEVT_CHECKBOX, &CDlgPrintToScale::OnScaleDescrip, this, kDescriptionCheck);
  Bind(wxEVT_BUTTON, &CDlgPrintToScale::OnPrintSetup, this, kPrintSetupButton);
  Bind(wxEVT_BUTTON, &CDlgPrintToScale::OnPageSetup, this, kPageSetupButton);
  // The handler does not skip the event, so wxDialog's own closing on OK does not run and a print
  // that returns false leaves the dialog open.
  Bind(wxEVT_BUTTON, &CDlgPrintToScale::OnOK, this, wxID_OK);
  Bind(wxEVT_PAINT, &CDlgPrintToScale::OnPaint, this);
  // Only its rectangle is wanted; shown, it would cover the preview painted on the dialog beneath
  // it.
  FindWindow(kPreviewArea)->Hide();
  // One step a click, the position back in the middle after each, so both arrows always step.
  auto* spin = Find<wxSpinButton>(*this, kSpin);
  spin->SetRange(0, 2);
  spin->SetValue(1);

  // The controls are filled from the controller, so it has to be initialised before the first
  // update.
  m_controller.Initialise();
  UpdateControls(true);
  if (wxWindow* parentWindow = GetParent(); parentWindow && parentWindow->IsShown())
    CentreOnParent();
  return true;
}

wxRect CDlgPrintToScale::PreviewRect() const
{
  const wxWindow* area = FindWindow(kPreviewArea);
  return area ? area->GetRect() : wxRect();
}

// A font 16 pixels high gives a gap of 8; a height of 0 falls back to kDefaultGap.
int CDlgPrintToScale::PreviewGap() const
{
  // Half the font's height when the font tells it.
  const int height = std::abs(GetFont().GetPixelSize().GetHeight());
  return height > 0 ? height / 2 : kDefaultGap;
}

// Leaves `typed` untouched on failure and puts the focus on the selected text, so the next
// keystroke replaces it.
bool CDlgPrintToScale::ReadTypedScale(std::uint32_t& typed)
{
  auto* field = Find<wxTextCtrl>(*this, kCustomScale);
  std::string text = field->GetValue().ToStdString();
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  // A blank field has no first character to keep, and substr would throw if given npos as its
  // start.
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  std::uint32_t value = 0;
  // For an unsigned value from_chars takes no sign and no leading blanks, hence the trimming. "
  // 130 " gives 130, "-5" is an error, "12a" stops before the end of the text, and a number above
  // 4294967295 is out of range.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    AfxMessageBox("Please enter a positive integer.", MB_OK | MB_ICONEXCLAMATION);
    field->SetFocus();
    field->SelectAll();
    return false;
  }
  typed = value;
  return true;
}

// The list is refilled at opening and after border, printer or page changes, which can alter its
// entries; selecting, applying and spinning keep the items and refresh the rest.
void CDlgPrintToScale::UpdateControls(bool refillList)
{
  auto* list = Find<wxListBox>(*this, kScaleList);
  if (refillList) {
    list->Clear();
    for (const PrintToScaleEntry& entry : m_controller.Qry_List())
      list->Append(wxString::FromUTF8(entry.text), reinterpret_cast<void*>(static_cast<std::intptr_t>(entry.scale)));
  }
  // Clear has dropped the selection, so it is set again on each update. Setting it from code sends
  // no event and does not lead back into OnSelChangeScaleList.
  if (m_controller.Qry_Selection() >= 0)
    list->SetSelection(m_controller.Qry_Selection());
  else
    list->SetSelection(wxNOT_FOUND);
  // ChangeValue sends no text event, unlike SetValue.
  Find<wxTextCtrl>(*this, kCustomScale)->ChangeValue(std::to_string(m_controller.Qry_Scale()));
  Find<wxStaticText>(*this, kScaleText)->SetLabel(wxString::FromUTF8(m_controller.Qry_ScaleText()));
  Find<wxStaticText>(*this, kSheetCountText)->SetLabel(wxString::FromUTF8(m_controller.Qry_SheetCountText()));
  Find<wxCheckBox>(*this, kBorderCheck)->SetValue(m_controller.Qry_Border());
  Find<wxCheckBox>(*this, kDescriptionCheck)->SetValue(m_controller.Qry_ScaleDescription());
  FindWindow(wxID_OK)->Enable(m_controller.Qry_CanPrint());
  RefreshRect(PreviewRect());
}

void CDlgPrintToScale::OnSelChangeScaleList(wxCommandEvent& event)
{
  m_controller.SelectEntry(event.GetSelection());
  UpdateControls(false);
}

void CDlgPrintToScale::OnApply(wxCommandEvent&)
{
  std::uint32_t typed = 0;
  if (!ReadTypedScale(typed))
    return;
  m_controller.Apply(typed);
  UpdateControls(false);
}

// The step starts from the number in the field, applied or not: with 130 typed, the up arrow
// passes -1 and the field then shows 131.
void CDlgPrintToScale::OnDeltaPosSpin(wxSpinEvent& event)
{
  std::uint32_t typed = 0;
  if (!ReadTypedScale(typed))
    return;
  // The up arrow is the negative step of the original control's default range.
  m_controller.Spin(event.GetEventType() == wxEVT_SPIN_UP ? -1 : 1, typed);
  Find<wxSpinButton>(*this, kSpin)->SetValue(1);
  UpdateControls(false);
}

void CDlgPrintToScale::OnBorder(wxCommandEvent& event)
{
  m_controller.SetBorder(event.IsChecked());
  UpdateControls(true);
}

// The check box already shows its new state, and no other control is refreshed for it.
void CDlgPrintToScale::OnScaleDescrip(wxCommandEvent& event)
{
  m_controller.SetScaleDescription(event.IsChecked());
}

void CDlgPrintToScale::OnPrintSetup(wxCommandEvent&)
{
  m_controller.PrintSetup(*m_setupDialogs);
  UpdateControls(true);
}

void CDlgPrintToScale::OnPageSetup(wxCommandEvent&)
{
  m_controller.PageSetup(*m_setupDialogs);
  UpdateControls(true);
}

// The modal loop ends only after the controller reports a print; otherwise the user can change the
// choice and try again.
void CDlgPrintToScale::OnOK(wxCommandEvent&)
{
  if (m_controller.Print())
    EndModal(wxID_OK);
}

// The layout is asked for with the same rectangle and gap as the drawing below, and before the
// grey fill, so a false return leaves the device context unpainted.
bool CDlgPrintToScale::PaintPreview(CDC& dc, int width, int height)
{
  const RECT inside{0, 0, width, height};
  const int gap = PreviewGap();
  if (width <= 0 || height <= 0 || m_controller.Qry_PreviewLayout(inside, gap).sheets.empty())
    return false;
  dc.FillSolidRect(inside, kPreviewGrey);
  m_controller.DrawPreview(dc, inside, gap);
  return true;
}

void CDlgPrintToScale::OnPaint(wxPaintEvent&)
{
  // Needed even when nothing gets painted: a paint handler has to create its wxPaintDC, or the
  // window may stay invalid and be asked to paint again.
  wxPaintDC dc(this);
  const wxRect frame = PreviewRect();
  wxRect inside = frame;
  // Leaves two pixels on each side for the frame: 100 by 80 becomes 96 by 76.
  inside.Deflate(2);
  if (inside.IsEmpty())
    return;
  // The inside painted on a picture first, then a pushed button's frame around it.
  CBitmap picture(inside.width, inside.height, 32);
  {
    // The inner block ends this device context before the picture serves as a source below.
    CDC pictureDc = CDC::ForBitmap(picture);
    if (!PaintPreview(pictureDc, inside.width, inside.height))
      return;
  }
  wxRendererNative::Get().DrawPushButton(this, dc, frame, wxCONTROL_PRESSED);
  // The Cairo renderer is named explicitly because the native context is cast to cairo_t, which
  // another renderer would not supply.
  std::unique_ptr<wxGraphicsContext> graphics(wxGraphicsRenderer::GetCairoRenderer()->CreateContext(dc));
  if (!graphics)
    return;
  auto* cr = static_cast<cairo_t*>(graphics->GetNativeContext());
  // The offset puts the picture's pixel (0, 0) at the frame's inner corner.
  cairo_set_source_surface(cr, picture.Surface(), inside.x, inside.y);
  cairo_rectangle(cr, inside.x, inside.y, inside.width, inside.height);
  cairo_fill(cr);
}
