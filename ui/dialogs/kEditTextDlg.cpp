#include "ui/dialogs/kEditTextDlg.h"

#include "afx/Codepage.h"
#include "control/ui/frame/kToolBar.h"
#include "control/ui/windows/WxDrawingWindow.h"
#include "control/ui/windows/kDrawingWnd.h"
#include "control/windows/WindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/display/DisplayQueries.h"
#include "core/display/FontFamilies.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "drawing/drawings/kDrawing.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"
#include "ui/controls/kColorPicker.h"
#include "ui/dialogs/TextFormatRules.h"
#include "ui/dialogs/kEditCtrl.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>

namespace edit_text_dlg {
namespace {

// The tool bar's buttons in their order, 0 for a separator; each button shows the strip's next image.
constexpr UINT kTools[] = {
    Commands::kTextBold,      Commands::kTextItalic,           Commands::kTextUnderline,   0,
    Commands::kTextAlignLeft, Commands::kTextCenter,           Commands::kTextAlignRight,  0,
    Commands::kTextAlignTop,  Commands::kTextCenterVertically, Commands::kTextAlignBottom,
};
constexpr int kImageSide = 16;
constexpr LONG kBold = 700;
// The tool bar stands this far below the font list, the picture this far below the tool bar, and
// the buttons this far from the dialog's edges and from each other.
constexpr int kToolBarGap = 3;
constexpr int kPictureGap = 6;
constexpr int kButtonGap = 8;

// The alignment value of an alignment command; -1 for other commands.
int HorizontalOf(UINT command)
{
  switch (command) {
  case Commands::kTextAlignLeft:
    return 0;
  case Commands::kTextCenter:
    return 1;
  case Commands::kTextAlignRight:
    return 2;
  default:
    return -1;
  }
}

int VerticalOf(UINT command)
{
  switch (command) {
  case Commands::kTextAlignTop:
    return 0;
  case Commands::kTextCenterVertically:
    return 1;
  case Commands::kTextAlignBottom:
    return 2;
  default:
    return -1;
  }
}

// The face name of the font record, from its Windows-1252 bytes.
wxString FaceNameOf(const LOGFONT& font)
{
  const std::size_t length = strnlen(font.lfFaceName, sizeof font.lfFaceName);
  return wxString::FromUTF8(Cp1252ToUtf8(std::string_view(font.lfFaceName, length)));
}

// The screen font of the record at the pixel height.
wxFont EditFont(const LOGFONT& font, LONG pixels)
{
  wxFontInfo info(wxSize(0, std::max<LONG>(1, pixels)));
  info.FaceName(FaceNameOf(font)).Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0);
  if (font.lfWeight > 0)
    info.Weight(std::clamp<int>(font.lfWeight, 1, 1000));
  return wxFont(info);
}

}  // namespace
}  // namespace edit_text_dlg

kEditTextDlg::kEditTextDlg(kDrawing& drawing, kShape& shape, std::vector<DWORD> path, double zoom)
    : m_drawing(drawing), m_shape(shape), m_zoom(zoom), m_path(std::move(path))
{}

kEditTextDlg::~kEditTextDlg()
{
  // The picture lets go of the drawing's view before the view goes.
  if (m_picture != nullptr)
    m_picture->SetDrawing(nullptr, 0, false, false, true, false);
}

bool kEditTextDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_pointSizes = dynamic_cast<wxChoice*>(FindWindow(kPointSizes));
  m_fontNames = dynamic_cast<wxComboBox*>(FindWindow(kFontNames));
  if (m_fontNames != nullptr)
    for (const std::string& family : GetFontFamilyNames())
      m_fontNames->Append(wxString::FromUTF8(family));
  Bind(wxEVT_BUTTON, &kEditTextDlg::OnOk, this, wxID_OK);

  m_text = m_shape.Exec_EnsureTextComponent(&m_drawing, m_path);
  // Without a text component there is nothing to format: the dialog shows as loaded.
  if (m_text == nullptr)
    return true;
  CoverEditingArea();
  m_textPicker = new kColorPicker;
  if (!m_textPicker->AttachToDlgItem(kTextColour, *this, kTextPicker)) {
    delete m_textPicker;
    m_textPicker = nullptr;
  }
  m_backgroundPicker = new kColorPicker;
  if (!m_backgroundPicker->AttachToDlgItem(kBackground, *this, kBackgroundPicker)) {
    delete m_backgroundPicker;
    m_backgroundPicker = nullptr;
  }
  InitFormatControls();
  CreateToolBar();
  PlaceButtons();
  CreatePicture();
  RebuildEdit();

  if (m_fontNames != nullptr)
    m_fontNames->Bind(wxEVT_COMBOBOX, &kEditTextDlg::OnFontChosen, this);
  if (m_pointSizes != nullptr)
    m_pointSizes->Bind(wxEVT_CHOICE, &kEditTextDlg::OnSizeChosen, this);
  if (m_textPicker != nullptr)
    m_textPicker->SetPickedHandler([this] { OnColourPicked(kTextPicker); });
  if (m_backgroundPicker != nullptr)
    m_backgroundPicker->SetPickedHandler([this] { OnColourPicked(kBackgroundPicker); });
  for (const UINT command : {Commands::kEditUndo, Commands::kEditCut, Commands::kEditCopy, Commands::kEditPaste}) {
    Bind(wxEVT_MENU, &kEditTextDlg::OnEditCommand, this, static_cast<int>(command));
    Bind(wxEVT_UPDATE_UI, &kEditTextDlg::OnUpdateEditCommand, this, static_cast<int>(command));
  }
  Bind(wxEVT_LEFT_DOWN, &kEditTextDlg::OnPressOutside, this);
  Bind(wxEVT_RIGHT_UP, &kEditTextDlg::OnPressOutside, this);
  return true;
}

bool kEditTextDlg::MergedStyle(ksText& merged) const
{
  return m_drawing.Qry_TextStyle(m_path, merged);
}

BYTE kEditTextDlg::Qry_HorzAlign() const
{
  ksText merged;
  BYTE align = 1;
  if (!MergedStyle(merged) || !merged.Qry_HorzAlign(align))
    return 1;
  return align;
}

BYTE kEditTextDlg::Qry_VertAlign() const
{
  ksText merged;
  BYTE align = 1;
  if (!MergedStyle(merged) || !merged.Qry_VertAlign(align))
    return 1;
  return align;
}

LOGFONT kEditTextDlg::Qry_LogFont() const
{
  LOGFONT font;
  InitDefaultLogFont(font);
  ksText merged;
  LOGFONT set;
  if (MergedStyle(merged) && merged.Qry_Font(set))
    font = set;
  return font;
}

COLORREF kEditTextDlg::Qry_TextColor() const
{
  ksText merged;
  viColor colour;
  if (!MergedStyle(merged) || !merged.Qry_TextColor(colour) || colour.Qry_RGB() == viColor::kNotSet)
    return 0;
  return colour.Qry_RGB();
}

void kEditTextDlg::InitFormatControls()
{
  const LOGFONT font = Qry_LogFont();
  if (m_fontNames != nullptr) {
    const wxString face = edit_text_dlg::FaceNameOf(font);
    const int found = m_fontNames->FindString(face);
    if (found == wxNOT_FOUND)
      m_fontNames->SetValue(face);
    else if (m_fontNames->GetSelection() != found)
      m_fontNames->SetSelection(found);
  }
  if (m_pointSizes != nullptr) {
    std::vector<std::string> entries;
    for (const wxString& entry : m_pointSizes->GetStrings())
      entries.push_back(entry.utf8_string());
    const std::string size = PointSizeText(font.lfHeight);
    const int index = SelectOrInsertSize(entries, size);
    if (entries.size() != m_pointSizes->GetCount())
      m_pointSizes->Insert(wxString::FromUTF8(size), static_cast<unsigned>(index));
    if (m_pointSizes->GetSelection() != index)
      m_pointSizes->SetSelection(index);
  }
  ksText merged;
  viColor background;
  const bool hasStyle = MergedStyle(merged);
  if (m_textPicker != nullptr) {
    m_textPicker->SetColor(Qry_TextColor());
    m_textPicker->Refresh();
  }
  if (m_backgroundPicker != nullptr) {
    const bool set = hasStyle && merged.Qry_BkColor(background) && background.Qry_RGB() != viColor::kNotSet;
    m_backgroundPicker->SetColor(set ? background.Qry_RGB() : 0);
    m_backgroundPicker->Refresh();
  }
}

void kEditTextDlg::CoverEditingArea()
{
  // The editing area is the main window's client area, or the whole main window when it is no frame.
  wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  if (main == nullptr || main == this || !main->IsShown())
    return;
  wxRect area = main->GetScreenRect();
  if (auto* frame = dynamic_cast<wxFrame*>(main))
    area = wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
  SetSize(area);
}

void kEditTextDlg::CreateToolBar()
{
  using namespace edit_text_dlg;
  auto* bar = new kToolBar;
  if (!bar->Create(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER)) {
    delete bar;
    return;
  }
  // The strip holds the pictures side by side, one per button.
  bar->SetImageStrip(LoadBitmap(kToolBarBitmap), kImageSide);
  int image = 0;
  for (const UINT command : kTools) {
    if (command == 0)
      bar->AddSeparator();
    else
      bar->AddImageTool(static_cast<int>(command), image++, wxEmptyString, wxITEM_CHECK);
  }
  bar->Realize();
  m_toolBar = bar;
  const kToolBar::Layout layout = bar->Qry_Layout();
  bar->SetSize(layout.size);
  // Under the font list, its first button lined up with the list's left edge.
  if (m_fontNames != nullptr) {
    const wxRect list = m_fontNames->GetRect();
    bar->Move(std::max(0, list.GetLeft() - layout.firstButton.GetLeft()), list.GetBottom() + 1 + kToolBarGap);
  }
  bar->Bind(wxEVT_TOOL, &kEditTextDlg::OnTool, this);
  UpdateToolBar();
}

void kEditTextDlg::PlaceButtons()
{
  using namespace edit_text_dlg;
  wxWindow* cancel = FindWindow(wxID_CANCEL);
  wxWindow* ok = FindWindow(wxID_OK);
  if (cancel == nullptr || ok == nullptr)
    return;
  // Cancel in the bottom-right corner, OK to its left.
  const wxSize client = GetClientSize();
  const wxSize cancelSize = cancel->GetSize();
  const wxPoint cancelAt(client.GetWidth() - kButtonGap - cancelSize.GetWidth(),
                         client.GetHeight() - kButtonGap - cancelSize.GetHeight());
  cancel->Move(cancelAt);
  ok->Move(cancelAt.x - kButtonGap - ok->GetSize().GetWidth(), cancelAt.y);
}

void kEditTextDlg::CreatePicture()
{
  using namespace edit_text_dlg;
  wxWindow* place = FindWindow(kPicture);
  if (place == nullptr || m_toolBar == nullptr)
    return;
  // Below the tool bar across the client, ending above the buttons (sibling windows do not overlap).
  const wxSize client = GetClientSize();
  const int top = m_toolBar->GetRect().GetBottom() + 1 + kPictureGap;
  int bottom = client.GetHeight();
  if (const wxWindow* cancel = FindWindow(wxID_CANCEL))
    bottom = cancel->GetRect().GetTop() - kButtonGap;
  place->Destroy();
  m_picture = new kDrawingWnd;
  if (!m_picture->Create(this, kPicture, wxPoint(0, top), wxSize(client.GetWidth(), std::max(1, bottom - top)))) {
    delete m_picture;
    m_picture = nullptr;
    return;
  }
  m_windowDrawing = std::make_unique<WindowDrawing>(m_drawing);
  m_picture->SetDrawing(m_windowDrawing.get(), 0, false, false, true, false);
  m_picture->Preview().zoom = m_zoom;
  m_picture->SetCenter(m_shape.Qry_Bounds().Qry_Center());
}

void kEditTextDlg::RebuildEdit()
{
  using namespace edit_text_dlg;
  // The text and selection go over to the new edit.
  wxString text;
  long from = 0;
  long to = 0;
  if (m_edit != nullptr) {
    text = m_edit->GetValue();
    m_edit->GetSelection(&from, &to);
    m_edit->Destroy();
    m_edit = nullptr;
  } else if (m_text != nullptr) {
    text = wxString::FromUTF8(m_text->Qry_String());
  }
  if (m_picture == nullptr || m_toolBar == nullptr)
    return;

  // 1. The shape's bounds in the picture's pixels, mapped as the picture paints them.
  const wxSize pictureSize = m_picture->GetClientSize();
  const RECT pictureClient{0, 0, std::max(1, pictureSize.GetWidth()), std::max(1, pictureSize.GetHeight())};
  CBitmap surface(pictureClient.right, pictureClient.bottom, 32);
  const auto span = [](std::int32_t a, std::int32_t b) {
    return static_cast<LONG>(std::min<std::int64_t>(std::abs(std::int64_t{a} - b), INT32_MAX));
  };
  SRect bounds = m_shape.Qry_Bounds();
  const LOGFONT font = Qry_LogFont();
  // A height in twentieths of a point (negative) at the screen's resolution; a logical height
  // (positive) as the picture maps it.
  LONG fontPixels = std::abs(EditFontPixels(GetScreenDpiY(), font.lfHeight));
  {
    CDC device = CDC::ForBitmap(surface);
    SDC dc(&device, m_windowDrawing->Qry_Scale(), false);
    dc.SetTextScale(m_zoom);
    dc.Exec_SetMappingAt(pictureClient, bounds.Qry_Center());
    dc.WorldToDevice(bounds);
    if (font.lfHeight > 0)
      fontPixels = span(dc.Qry_WorldToDeviceY(font.lfHeight), dc.Qry_WorldToDeviceY(0));
  }
  // 2. Its width and height in pixels, in 64 bits before they are clamped back. The width is the
  // bounds' own: a text component keeps its text, strings, font, colours, alignments, margin and
  // break mode, and a layout of the box its shape gives it, but no figure of its own to measure.
  const LONG textWidth = span(bounds.right, bounds.left);
  const LONG shapeHeight = span(bounds.top, bounds.bottom);
  // 3. Centred on the picture, inside it.
  const RECT edit = EditRectOverPicture(ToDeviceRect(m_picture->GetRect()), textWidth, shapeHeight);

  const BYTE horizontal = Qry_HorzAlign();
  long style = wxTE_MULTILINE | wxTE_NOHIDESEL;
  if (horizontal == 1)
    style |= wxTE_CENTRE;
  else if (horizontal == 2)
    style |= wxTE_RIGHT;
  auto* created = new kEditCtrl(edit, Qry_VertAlign());
  if (!created->Create(style, edit, this, kEditId)) {
    delete created;
    return;
  }
  m_edit = created;
  m_edit->SetFont(EditFont(font, fontPixels));
  const int lineHeight = m_edit->GetCharHeight();
  m_edit->SetLineHeight(lineHeight > 0 ? lineHeight : kEditCtrl::kDefaultLineHeight);
  m_edit->ChangeValue(text);
  m_edit->Raise();
  m_edit->AdjustToLines();
  m_edit->SetSelection(from, to);
  m_edit->ShowPosition(m_edit->GetInsertionPoint());
  m_edit->SetFocus();
}

void kEditTextDlg::UpdateToolBar()
{
  if (m_toolBar == nullptr)
    return;
  const LOGFONT font = Qry_LogFont();
  const int horizontal = Qry_HorzAlign();
  const int vertical = Qry_VertAlign();
  for (const UINT command : edit_text_dlg::kTools) {
    if (command == 0)
      continue;
    bool on = false;
    if (command == Commands::kTextBold)
      on = font.lfWeight == edit_text_dlg::kBold;
    else if (command == Commands::kTextItalic)
      on = font.lfItalic != 0;
    else if (command == Commands::kTextUnderline)
      on = font.lfUnderline != 0;
    else if (const int value = edit_text_dlg::HorizontalOf(command); value >= 0)
      on = value == horizontal;
    else
      on = edit_text_dlg::VerticalOf(command) == vertical;
    if (m_toolBar->GetToolState(static_cast<int>(command)) != on)
      m_toolBar->ToggleTool(static_cast<int>(command), on);
  }
}

void kEditTextDlg::ApplyFont(const LOGFONT& font)
{
  m_text->SetFont(font);
  AfterFormatChange();
}

void kEditTextDlg::AfterFormatChange()
{
  RebuildEdit();
  UpdateToolBar();
  if (m_picture != nullptr)
    m_picture->Refresh();
}

void kEditTextDlg::OnFontChosen(wxCommandEvent& event)
{
  LOGFONT font = Qry_LogFont();
  SetFaceName(font, event.GetString().utf8_string());
  ApplyFont(font);
}

void kEditTextDlg::OnSizeChosen(wxCommandEvent& event)
{
  LONG height = 0;
  if (!HeightOfSizeEntry(event.GetString().utf8_string(), height))
    return;
  LOGFONT font = Qry_LogFont();
  font.lfHeight = height;
  ApplyFont(font);
}

void kEditTextDlg::OnTool(wxCommandEvent& event)
{
  const UINT command = static_cast<UINT>(event.GetId());
  LOGFONT font = Qry_LogFont();
  switch (command) {
  case Commands::kTextBold:
    font.lfWeight = ToggledBoldWeight(font.lfWeight);
    ApplyFont(font);
    return;
  case Commands::kTextItalic:
    font.lfItalic = font.lfItalic != 0 ? 0 : 1;
    ApplyFont(font);
    return;
  case Commands::kTextUnderline:
    font.lfUnderline = font.lfUnderline != 0 ? 0 : 1;
    ApplyFont(font);
    return;
  default:
    break;
  }
  if (const int horizontal = edit_text_dlg::HorizontalOf(command); horizontal >= 0)
    m_text->SetHorzAlign(static_cast<BYTE>(horizontal));
  else if (const int vertical = edit_text_dlg::VerticalOf(command); vertical >= 0)
    m_text->SetVertAlign(static_cast<BYTE>(vertical));
  else
    return;
  // The text breaks anew in its new place.
  m_text->DropLayout();
  AfterFormatChange();
}

void kEditTextDlg::OnColourPicked(int picker)
{
  // The colour as picked: a plain colour without a brightness step.
  if (picker == kTextPicker && m_textPicker != nullptr)
    m_text->SetTextColor(viColor(m_textPicker->GetColor()));
  else if (picker == kBackgroundPicker && m_backgroundPicker != nullptr)
    m_text->SetTextBkColor(viColor(m_backgroundPicker->GetColor()));
  else
    return;
  AfterFormatChange();
}

void kEditTextDlg::OnEditCommand(wxCommandEvent& event)
{
  if (m_edit == nullptr)
    return;
  switch (static_cast<UINT>(event.GetId())) {
  case Commands::kEditUndo:
    m_edit->UndoEdit();
    RebuildEdit();
    break;
  case Commands::kEditCut:
    m_edit->Cut();
    RebuildEdit();
    break;
  case Commands::kEditCopy:
    m_edit->Copy();
    break;
  case Commands::kEditPaste:
    m_edit->Paste();
    RebuildEdit();
    break;
  default:
    break;
  }
}

void kEditTextDlg::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
  bool enabled = false;
  if (m_edit != nullptr) {
    switch (static_cast<UINT>(event.GetId())) {
    case Commands::kEditUndo:
      enabled = m_edit->CanUndoEdit();
      break;
    case Commands::kEditCut:
    case Commands::kEditCopy:
      enabled = m_edit->HasSelection();
      break;
    case Commands::kEditPaste:
      enabled = ClipboardHasText();
      break;
    default:
      break;
    }
  }
  event.Enable(enabled);
}

void kEditTextDlg::StoreAndClose()
{
  // The whole text typed, kept as it is unless it holds nothing but blanks and line breaks.
  if (m_text != nullptr && m_edit != nullptr)
    m_text->SetText(FormattedDialogText(m_edit->GetValue().utf8_string()));
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

void kEditTextDlg::OnOk(wxCommandEvent&)
{
  StoreAndClose();
}

void kEditTextDlg::OnPressOutside(wxMouseEvent&)
{
  // A press beside the edit and the controls ends the editing as OK does.
  StoreAndClose();
}

bool RunEditTextDialog(wxWindow* parent, kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path, double zoom)
{
  kEditTextDlg dialog(drawing, shape, path, zoom);
  return dialog.Create(parent) && dialog.ShowModal() == wxID_OK;
}
