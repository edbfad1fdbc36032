/*
 * Builds the controls of the text page and passes what the user does in them to a TextStyleEditor,
 * which holds the actual values. The face, toolbar, edit and restore handlers call the editor and
 * then Reload, which writes the editor's answers back, so the controls show what the editor
 * accepted rather than what was clicked. The size text takes its own way through CommitSize,
 * because the editor can refuse it. CreatePageWindow creates the controls that the other methods
 * use, so it has to run before them.
 */
#include "attributes/ui/shapepages/CPgShapePropText.h"

#include "control/ui/frame/kToolBar.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/FontFamilies.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "platform/wx/WxResources.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kSpinner.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

constexpr int kBold = Commands::kTextBold;
constexpr int kItalic = Commands::kTextItalic;
constexpr int kUnderline = Commands::kTextUnderline;
constexpr int kAlignLeft = Commands::kTextAlignLeft;
constexpr int kCentre = Commands::kTextCenter;
constexpr int kAlignRight = Commands::kTextAlignRight;
constexpr int kAlignTop = Commands::kTextAlignTop;
constexpr int kCentreVertically = Commands::kTextCenterVertically;
constexpr int kAlignBottom = Commands::kTextAlignBottom;
constexpr int kConstrainWidth = Commands::kTextConstrainWidth;
constexpr int kImageSide = 16;

// These four toggle on their own. The alignment tools are radio items instead, where pressing one
// releases its neighbours.
bool IsCheckTool(int command)
{
  return command == kBold || command == kItalic || command == kUnderline || command == kConstrainWidth;
}

}  // namespace

// The base class is built before m_editor, so Target() can already be called here. The page and
// the editor receive the same zoom pointer.
CPgShapePropText::CPgShapePropText(kDrawing* drawing, std::vector<DWORD> path, double* zoom)
    : ShapePropPage("Text", drawing, std::move(path), zoom), m_editor(Target(), zoom)
{}

kToolBar* CPgShapePropText::MakeToolBar(wxWindow& page)
{
  // Creation takes two steps so that a failed Create can be noticed. The half-made object is then
  // deleted and the page goes on without a toolbar.
  auto* bar = new kToolBar;
  if (!bar->Create(&page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER)) {
    delete bar;
    return nullptr;
  }
  // The toolbar reads left to right even under a right-to-left layout.
  const kGlobals* globals = GetCurrentGlobals();
  if (globals != nullptr && globals->IsLayoutRTL())
    bar->SetLayoutDirection(wxLayout_LeftToRight);
  // The strip holds the pictures side by side, one per tool (separators take none).
  bar->SetImageStrip(LoadBitmap(kToolBarBitmap), kImageSide);
  // Counts tools only, so it falls behind the position in the list after each separator: bold,
  // italic and underline take pictures 0 to 2, and align left, fifth in the list, takes picture 3.
  // The separators also split the radio tools into two groups, so a horizontal and a vertical
  // alignment can be pressed at the same time.
  int image = 0;
  for (const UINT tool : kToolBarCommands) {
    const int command = static_cast<int>(tool);
    if (command == 0)
      bar->AddSeparator();
    else
      bar->AddImageTool(command, image++, wxEmptyString, IsCheckTool(command) ? wxITEM_CHECK : wxITEM_RADIO);
  }
  // wxWidgets shows added tools only after Realize, so it follows the loop.
  bar->Realize();
  bar->Bind(wxEVT_TOOL, [this](wxCommandEvent& event) { OnTool(event.GetId()); });
  return bar;
}

wxWindow* CPgShapePropText::CreatePageWindow(wxWindow* parent)
{
  auto* page = new wxPanel(parent);
  // The editor is initialised before any control asks it for a value. If that fails the page is
  // still built, but the first Reload is skipped.
  const bool ready = m_editor.Exec_Init();
  auto* column = new wxBoxSizer(wxVERTICAL);

  m_face = new wxChoice(page, kFaceId);
  for (const std::string& family : GetFontFamilyNames())
    m_face->Append(wxString::FromUTF8(family));
  m_face->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // Names travel as UTF-8 in both directions; another conversion here would break family names
    // with non-ASCII letters.
    m_editor.Exec_SetFace(m_face->GetStringSelection().ToStdString(wxConvUTF8));
    Reload();
  });
  column->Add(m_face, 0, wxEXPAND | wxALL, 4);
  // Under the face list, centred on it.
  m_toolBar = MakeToolBar(*page);
  if (m_toolBar != nullptr)
    column->Add(m_toolBar, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

  auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
  sizeRow->Add(new wxStaticText(page, wxID_ANY, "Size"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_size = new wxTextCtrl(page, kSizeId, "", wxDefaultPosition, wxSize(100, -1));
  m_size->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    CommitSize(TextStyleEditor::kCommitOnLeave);
    event.Skip();
  });
  sizeRow->Add(m_size);
  column->Add(sizeRow, 0, wxALL, 4);

  // These three arrays run in parallel: index 0 is the text colour and index 1 the background, in
  // m_pickers as well.
  const int pickerIds[2] = {kTextColourId, kBackgroundId};
  const int pickerNumbers[2] = {TextStyleEditor::kTextPicker, TextStyleEditor::kBackgroundPicker};
  const char* pickerLabels[2] = {"Text Color", "Background"};
  auto* colours = new wxBoxSizer(wxHORIZONTAL);
  for (int which = 0; which < 2; ++which) {
    colours->Add(new wxStaticText(page, wxID_ANY, pickerLabels[which]), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_pickers[which] = new kColorPicker(page, pickerIds[which], wxDefaultPosition, wxDefaultSize, pickerNumbers[which]);
    // The index and number are captured by value because the handler runs long after the loop has
    // ended.
    m_pickers[which]->SetPickedHandler([this, which, number = pickerNumbers[which]] {
      m_editor.Exec_PickColour(number, m_pickers[which]->GetColor());
    });
    colours->Add(m_pickers[which], 0, wxRIGHT, 8);
  }
  column->Add(colours, 0, wxALL, 4);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_editText = new wxButton(page, kEditTextId, "Edit Text");
  m_editText->Enable(m_editor.Qry_EditTextEnabled());
  m_editText->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_editor.Exec_EditText();
    Reload();
  });
  buttons->Add(m_editText, 0, wxALL, 4);
  AddRestoreButton(*page, *buttons, [this] {
    m_editor.Exec_RestoreDefaults();
    Reload();
  });
  column->Add(buttons);
  AddPreview(*page, *column);
  page->SetSizer(column);
  page->Layout();

  // The spinner attaches to the size field, so that field must exist by now. Its arrows commit
  // whatever text is in the field, with the direction as the step mode.
  auto* spinner = new kSpinner;
  if (spinner->CreateForBuddy(*m_size, *page, kSizeSpinId, 0, 0, 0, 0))
    spinner->SetStepHandler(
        [this](bool up) { CommitSize(up ? TextStyleEditor::kStepUp : TextStyleEditor::kStepDown); });
  else
    delete spinner;
  if (ready)
    Reload();
  return page;
}

// Only commands handled here reach Reload. It also puts right the pressed state that the toolbar
// changed by itself on the click, should the editor hold something else.
void CPgShapePropText::OnTool(int command)
{
  switch (command) {
  case kBold:
    m_editor.Exec_ToggleBold();
    break;
  case kItalic:
    m_editor.Exec_ToggleItalic();
    break;
  case kUnderline:
    m_editor.Exec_ToggleUnderline();
    break;
  case kAlignLeft:
  case kCentre:
  case kAlignRight:
    // The codes run left 0, centre 1, right 2, the same order as the array Reload indexes with
    // them; change both together.
    m_editor.Exec_SetHorzAlign(static_cast<BYTE>(command == kAlignLeft ? 0 : command == kCentre ? 1 : 2));
    break;
  case kAlignTop:
  case kCentreVertically:
  case kAlignBottom:
    m_editor.Exec_SetVertAlign(static_cast<BYTE>(command == kAlignTop ? 0 : command == kCentreVertically ? 1 : 2));
    break;
  case kConstrainWidth:
    m_editor.Exec_ToggleWidthMode();
    break;
  default:
    return;
  }
  Reload();
}

// Setting the choice and the text from code raises no wxEVT_CHOICE or wxEVT_TEXT, so this does not
// call back into the face handler.
void CPgShapePropText::Reload()
{
  const LOGFONT& font = m_editor.Qry_Font();
  m_face->SetStringSelection(wxString::FromUTF8(font.lfFaceName));
  m_size->ChangeValue(wxString::FromUTF8(m_editor.Qry_SizeText()));
  // A text colour that is not set is shown as black.
  m_pickers[0]->SetColor(m_editor.Qry_TextColour() == viColor::kNotSet ? 0 : m_editor.Qry_TextColour());
  m_pickers[1]->SetColor(m_editor.Qry_BackgroundColour());
  if (m_toolBar == nullptr)
    return;
  // The toolbar is optional, the controls above are not. A weight counts as bold from FW_BOLD
  // (700) up, so 600 leaves the button released.
  m_toolBar->ToggleTool(kBold, font.lfWeight >= FW_BOLD);
  m_toolBar->ToggleTool(kItalic, font.lfItalic != 0);
  m_toolBar->ToggleTool(kUnderline, font.lfUnderline != 0);
  const int horizontal[3] = {kAlignLeft, kCentre, kAlignRight};
  const int vertical[3] = {kAlignTop, kCentreVertically, kAlignBottom};
  // The min keeps an unexpected code inside the array: 5 would show as the last choice, align
  // right.
  m_toolBar->ToggleTool(horizontal[std::min<int>(m_editor.Qry_HorzAlign(), 2)], true);
  m_toolBar->ToggleTool(vertical[std::min<int>(m_editor.Qry_VertAlign(), 2)], true);
  m_toolBar->ToggleTool(kConstrainWidth, m_editor.Qry_WidthMode() == 1);
}

// The editor gets the raw text first and then judges it. On success the field takes the editor's
// own wording; on failure the typed text stays for the user to correct.
void CPgShapePropText::CommitSize(int step)
{
  if (m_size == nullptr)
    return;
  m_editor.SetSizeText(m_size->GetValue().ToStdString(wxConvUTF8));
  if (m_editor.Exec_CommitSize(step)) {
    m_size->ChangeValue(wxString::FromUTF8(m_editor.Qry_SizeText()));
  } else if (step == TextStyleEditor::kCommitOnLeave) {
    // Focus is still moving while the kill-focus handler runs, so the field takes it back only
    // once that event is done. Queuing on the field itself means the call is dropped if the field
    // is destroyed first. A failed arrow step leaves the focus alone.
    m_size->CallAfter([size = m_size] { size->SetFocus(); });
  }
}
