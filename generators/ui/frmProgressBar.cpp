/*
 * Draws the progress dialog from a ProgressBarModel that holds all the state. Each setter changes
 * the model first and then calls Mirror, which copies the captions, direction and fill position to
 * the controls. Nothing is read back from the controls.
 */
#include "generators/ui/frmProgressBar.h"

#include <cmath>
#include <utility>
#include <wx/app.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

using generators::ProgressBarModel;

// Rounds down, also below zero, where integer division would cut towards zero: -1750 twips is
// -116.67 pixels and gives -117, not -116.
int Pixels(int twips)
{
  return static_cast<int>(std::floor(static_cast<double>(twips) / frmProgressBar::kTwipsPerPixel));
}

// The fill's colour: a plain bar.
const wxColour kFillColour(0, 120, 215);

}  // namespace

// With wxCAPTION alone the dialog has no close button. The model reaches the toolkit only through
// the two callbacks, one that runs pending events and one that sleeps.
frmProgressBar::frmProgressBar(wxWindow* parent, generators::ErrorClass& log, std::string source)
    : wxDialog(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxCAPTION),
      m_model(
          log, std::move(source), [] { wxTheApp->Yield(true); }, [](int milliseconds) { wxMilliSleep(milliseconds); })
{
  SetClientSize(Pixels(ProgressBarModel::kWindowWidth), Pixels(ProgressBarModel::kWindowHeight));
  m_label = new wxStaticText(this, wxID_ANY, "",
                             wxPoint(Pixels(ProgressBarModel::kLabelLeft), Pixels(ProgressBarModel::kLabelTop)));
  // Parent of the fill, so the fill's position counts from the box's corner and whatever lies
  // outside the box is clipped.
  m_box =
      new wxPanel(this, wxID_ANY, wxPoint(Pixels(ProgressBarModel::kBoxLeft), Pixels(ProgressBarModel::kBoxTop)),
                  wxSize(Pixels(ProgressBarModel::kBoxWidth), Pixels(ProgressBarModel::kBoxHeight)), wxBORDER_SUNKEN);
  // As wide as the box, hidden until the first update.
  m_fill = new wxPanel(m_box, wxID_ANY, wxPoint(0, 0), m_box->GetClientSize());
  m_fill->SetBackgroundColour(kFillColour);
  m_fill->Hide();
  CentreOnScreen();
  // Comes last because Mirror uses all three controls.
  Mirror();
}

void frmProgressBar::SetCaption(std::string text)
{
  m_model.SetCaption(std::move(text));
  Mirror();
}

void frmProgressBar::SetAutomationCaption(std::string text)
{
  m_model.SetAutomationCaption(std::move(text));
  Mirror();
}

void frmProgressBar::SetRTLLayout(const std::string& flag)
{
  m_model.SetRTLLayout(flag);
  Mirror();
}

void frmProgressBar::UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay)
{
  m_model.UpdatePB(value, minimum, maximum, delay);
  Mirror();
}

// Destroy defers deleting a top-level window to idle time, so the object outlives this call
// briefly, but callers must drop their pointer.
void frmProgressBar::ClosePB()
{
  m_model.ClosePB();
  Destroy();
}

void frmProgressBar::Mirror()
{
  SetTitle(wxString::FromUTF8(m_model.AutomationCaption()));
  m_label->SetLabel(wxString::FromUTF8(m_model.Caption()));
  if (m_model.RightToLeft()) {
    SetLayoutDirection(wxLayout_RightToLeft);
    // Without wxST_NO_AUTORESIZE a new label text would shrink the control to fit, leaving no
    // spare width to align right in.
    m_label->SetWindowStyleFlag((m_label->GetWindowStyleFlag() & ~wxALIGN_LEFT) | wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    m_label->SetSize(Pixels(ProgressBarModel::kLabelLeft), Pixels(ProgressBarModel::kLabelTop),
                     Pixels(m_model.LabelWidth()), wxDefaultCoord);
  }
  m_fill->Show(m_model.FillVisible());
  // The fill keeps its full width and slides: a negative left hides that much of it, and 0 fills
  // the box.
  m_fill->Move(Pixels(m_model.FillLeft()), 0);
  m_box->Refresh();
}
