#include "ui/dialogs/kRotateDiagramDlg.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "control/ui/windows/kDrawingWnd.h"
#include "control/windows/WindowDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "ui/controls/kSpinner.h"
#include "ui/dialogs/RotationSteps.h"
#include "wx/WxResources.h"

#include <numbers>
#include <utility>
#include <wx/app.h>
#include <wx/stattext.h>

namespace rotate_diagram {
namespace {

// The picture's margin around the drawing.
constexpr int kPictureMargin = 10;

// A drawing's copy as a drawing; null when the copy is of another kind.
std::unique_ptr<kDrawing> CopyOf(const kDrawing& drawing)
{
  std::unique_ptr<kShape> copy = drawing.Clone();
  if (dynamic_cast<kDrawing*>(copy.get()) == nullptr)
    return nullptr;
  return std::unique_ptr<kDrawing>(static_cast<kDrawing*>(copy.release()));
}

}  // namespace
}  // namespace rotate_diagram

kRotateDiagramDlg::kRotateDiagramDlg(std::string templatePath) : m_templatePath(std::move(templatePath)) {}

kRotateDiagramDlg::~kRotateDiagramDlg()
{
  // The picture lets go of the copy before the copy goes.
  if (m_picture != nullptr)
    m_picture->SetDrawing(nullptr, rotate_diagram::kPictureMargin, true, false, true, true);
}

bool kRotateDiagramDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  SetBackgroundColour(*wxWHITE);
  if (wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; main != nullptr && main != this)
    CentreOnParent();
  m_angleText = dynamic_cast<wxStaticText*>(FindWindow(kAngleText));
  // The picture takes the place the layout keeps for it.
  if (wxWindow* place = FindWindow(kPicture)) {
    const wxRect rect = place->GetRect();
    place->Destroy();
    m_picture = new kDrawingWnd;
    m_picture->Create(this, kPicture, rect.GetPosition(), rect.GetSize());
  }
  if (m_angleText != nullptr) {
    auto* spinner = new kSpinner;
    if (spinner->CreateForBuddy(*m_angleText, *this, kSpinnerId, 0, 0, 0, 0))
      spinner->SetStepHandler([this](bool up) { Turn(up); });
    else
      spinner->Destroy();
  }
  Bind(wxEVT_BUTTON, &kRotateDiagramDlg::OnOk, this, wxID_OK);
  ShowAngle();
  LoadPicture();
  return true;
}

void kRotateDiagramDlg::LoadPicture()
{
  // The first drawing is taken out of the document, which then goes.
  std::unique_ptr<CCasebookDoc> document = LoadDrawingDocFromFile(m_templatePath, false);
  auto* workbook = document != nullptr ? dynamic_cast<kWrkBk*>(document->GetWrkBk()) : nullptr;
  if (workbook != nullptr) {
    std::unique_ptr<IDrawing> first = workbook->Exec_RemoveDrawingAt(0);
    if (dynamic_cast<kDrawing*>(first.get()) != nullptr)
      m_loaded.reset(static_cast<kDrawing*>(first.release()));
  }
  m_angle = 0;
  ShowTurned();
  ShowAngle();
}

void kRotateDiagramDlg::Turn(bool up)
{
  // Without a drawing there is nothing to turn, and OK hands back no turn.
  if (m_loaded == nullptr)
    return;
  m_angle = TurnedAngle(m_angle, up);
  ShowTurned();
  ShowAngle();
}

void kRotateDiagramDlg::ShowTurned()
{
  // Without a loaded drawing there is nothing to turn: the picture stays empty.
  if (m_loaded == nullptr)
    return;
  std::unique_ptr<kDrawing> turned = rotate_diagram::CopyOf(*m_loaded);
  if (turned == nullptr)
    return;
  if (m_angle != 0)
    turned->Exec_Rotate(m_angle * std::numbers::pi / 180.0);
  auto shown = std::make_unique<WindowDrawing>(*turned);
  if (m_picture != nullptr) {
    m_picture->SetDrawing(shown.get(), rotate_diagram::kPictureMargin, true, false, true, true);
    m_picture->Refresh();
  }
  // The previous copy goes once the picture shows the new one.
  m_windowDrawing = std::move(shown);
  m_shown = std::move(turned);
}

std::string kRotateDiagramDlg::AngleText() const
{
  return m_angleText != nullptr ? m_angleText->GetLabel().utf8_string() : std::string();
}

void kRotateDiagramDlg::ShowAngle()
{
  const wxString text = wxString::FromUTF8(RotationText(m_angle));
  if (m_angleText != nullptr && m_angleText->GetLabel() != text)
    m_angleText->SetLabel(text);
}

void kRotateDiagramDlg::OnOk(wxCommandEvent&)
{
  m_accepted = true;
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

bool RunRotateDiagramDialog(wxWindow* parent, const std::string& templatePath, std::int16_t& degrees)
{
  kRotateDiagramDlg dialog(templatePath);
  if (!dialog.Create(parent) || dialog.ShowModal() != wxID_OK || !dialog.IsAccepted())
    return false;
  degrees = static_cast<std::int16_t>(dialog.GetAngle());
  return true;
}
