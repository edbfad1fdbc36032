/*
 * Edits the colour, pattern, width and corner radius of a shape's line through a line style
 * editor. Colour and pattern picks go to the editor at once. Width and corner texts are handed
 * over when their field loses the focus or an arrow is used, and are rewritten from the editor if
 * it accepts them. The width is committed once more when the page is left, and a refusal keeps the
 * user there.
 */
#include "attributes/ui/shapepages/CPgShapePropLine.h"

#include "core/language/LoadResString.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kLinePatternComboBox.h"
#include "ui/controls/kSpinner.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kWidthTextWidth = 100;

wxString Utf8(const std::string& text)
{
  return wxString::FromUTF8(text);
}

std::string TextOf(const wxTextCtrl& control)
{
  return control.GetValue().ToStdString(wxConvUTF8);
}

// The arrows beside the text step it up or down.
void AddSpinner(wxWindow& page, wxTextCtrl& buddy, int id, std::function<void(bool)> step)
{
  auto* spinner = new kSpinner;
  // A spinner that could not be created has no parent to delete it, so it is deleted here; the
  // text field then works without arrows.
  if (!spinner->CreateForBuddy(buddy, page, id, 0, 0, 0, 0)) {
    delete spinner;
    return;
  }
  spinner->SetStepHandler(std::move(step));
}

}  // namespace

CPgShapePropLine::CPgShapePropLine(kDrawing* drawing, std::vector<DWORD> path, UINT caption, double* zoom)
    : ShapePropPage(LoadResString(caption), drawing, std::move(path), zoom), m_editor(Target())
{}

wxWindow* CPgShapePropLine::CreatePageWindow(wxWindow* parent)
{
  auto* page = new wxPanel(parent);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);

  grid->Add(new wxStaticText(page, wxID_ANY, "Color"), 0, wxALIGN_CENTER_VERTICAL);
  m_colour = new kColorPicker(page, kColourId, wxDefaultPosition, wxDefaultSize, kColourPicker);
  m_colour->SetPickedHandler([this] { m_editor.Exec_SetColour(m_colour->GetColor()); });
  grid->Add(m_colour);

  grid->Add(new wxStaticText(page, wxID_ANY, "Pattern"), 0, wxALIGN_CENTER_VERTICAL);
  m_pattern = new kLinePatternComboBox;
  m_pattern->Create(page, kPatternId);
  m_pattern->Fill();
  m_pattern->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    if (const auto number = m_pattern->Qry_SelectedNumber())
      m_editor.Exec_SetPattern(static_cast<WORD>(*number));
  });
  grid->Add(m_pattern, 1, wxEXPAND);

  grid->Add(new wxStaticText(page, wxID_ANY, "Width"), 0, wxALIGN_CENTER_VERTICAL);
  m_width = new wxTextCtrl(page, kWidthId, "", wxDefaultPosition, wxSize(kWidthTextWidth, -1));
  m_width->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    CommitWidth(LineStyleEditor::kCommitOnLeave);
    // Skipping passes the event on, so the text control still does its own handling of the lost
    // focus.
    event.Skip();
  });
  grid->Add(m_width);

  const bool corners = m_editor.Qry_HasCorners();
  auto* cornerLabel = new wxStaticText(page, kCornerLabelId, "Corners");
  m_corner = new wxTextCtrl(page, kCornerId, "", wxDefaultPosition, wxSize(kWidthTextWidth, -1));
  m_corner->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    CommitCorners(LineStyleEditor::kCommitOnLeave);
    event.Skip();
  });
  // For a shape without corners both controls are made but hidden, so m_corner can be filled below
  // without a null test.
  cornerLabel->Show(corners);
  m_corner->Show(corners);
  grid->Add(cornerLabel, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_corner);

  column->Add(grid, 0, wxALL, 8);
  AddRestoreButton(*page, *column, [this] {
    m_editor.Exec_RestoreDefaults();
    Reload();
  });
  AddPreview(*page, *column);
  page->SetSizer(column);
  page->Layout();

  // The arrows sit beside their texts, so they are placed once the texts have their places.
  AddSpinner(*page, *m_width, kWidthSpinId,
             [this](bool up) { CommitWidth(up ? LineStyleEditor::kStepUp : LineStyleEditor::kStepDown); });
  if (corners)
    AddSpinner(*page, *m_corner, kCornerSpinId,
               [this](bool up) { CommitCorners(up ? LineStyleEditor::kStepUp : LineStyleEditor::kStepDown); });

  if (m_editor.Exec_Init()) {
    Reload();
    // Reload covers colour, pattern and width only, so the corner text is filled here.
    m_corner->ChangeValue(Utf8(m_editor.Qry_CornerText()));
  }
  return page;
}

void CPgShapePropLine::Reload()
{
  m_colour->SetColor(m_editor.Qry_Colour());
  m_pattern->SelectNumber(m_editor.Qry_Pattern());
  m_width->ChangeValue(Utf8(m_editor.Qry_WidthText()));
}

void CPgShapePropLine::CommitWidth(int step)
{
  if (m_width == nullptr)
    return;
  // The typed text goes to the editor before the step, so an arrow counts from what the field
  // shows, even if that was not committed yet.
  m_editor.SetWidthText(TextOf(*m_width));
  // A refused text stays in the field as typed, so the user can correct it.
  if (m_editor.Exec_CommitWidth(step))
    m_width->ChangeValue(Utf8(m_editor.Qry_WidthText()));
}

void CPgShapePropLine::CommitCorners(int step)
{
  // The hidden corner field of other shapes must not reach the editor.
  if (m_corner == nullptr || !m_editor.Qry_HasCorners())
    return;
  m_editor.SetCornerText(TextOf(*m_corner));
  if (m_editor.Exec_CommitCorners(step))
    m_corner->ChangeValue(Utf8(m_editor.Qry_CornerText()));
}

bool CPgShapePropLine::OnKillActive()
{
  // A page whose window was never made has no width to commit and can be left freely.
  if (m_width == nullptr)
    return true;
  m_editor.SetWidthText(TextOf(*m_width));
  if (!m_editor.Exec_CommitWidth(LineStyleEditor::kCommitOnLeave)) {
    m_width->SetFocus();
    return false;
  }
  // Shows the width as the editor words it, replacing what was typed. ChangeValue raises no text
  // event.
  m_width->ChangeValue(Utf8(m_editor.Qry_WidthText()));
  return true;
}
