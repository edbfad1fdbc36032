/*
 * Shows one rich-text item of a form in an editor and carries its text both ways. Loading finds
 * the item through the frame's navigation target, puts its RTF in the editor and clears the
 * modified state; writing back sends the RTF to the item as an attribute event, provided the
 * editor was modified. Between the two, the drawing holds the old text, so saving, printing,
 * exporting and leaving the item first go through the write-back. The item's id path links both
 * directions: while it is empty, nothing is written. A loading flag keeps the view's own changes
 * to the editor from counting as the user's edits.
 */
#include "ui/views/CViewRichText.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/DocProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiRichText.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "richtext/RichTextConverter.h"
#include "shapes/events/event_shapeAttrib.h"
#include "ui/views/ActiveViewRecord.h"
#include "ui/views/CTer.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace rich_text_view {
namespace {

// The first pane of a view, which the editor is.
constexpr int kFirstPaneId = 59648;
// The attribute keyword under which WriteBack sends the RTF to the item.
constexpr const char* kSetTextKeyword = "SETTEXT";

// Reads a decimal id that must fit in 32 bits; empty text, a sign, a blank or any other non-digit
// gives no value. "4294967295" is accepted, "4294967296" is not.
std::optional<DWORD> ParseId(const std::string& text)
{
  // The limit of ten digits also keeps std::stoull from throwing: the largest text that gets
  // through, "9999999999", fits easily in 64 bits and is then turned down by the range test.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10)
    return std::nullopt;
  const unsigned long long value = std::stoull(text);
  if (value > 0xFFFFFFFFull)
    return std::nullopt;
  return static_cast<DWORD>(value);
}

// The commands before whose routing the item must hold the editor's text.
bool NeedsItemUpToDate(UINT id)
{
  switch (id) {
  case Commands::kCreatePdf:
  case Commands::kCreatePresentation:
  case Commands::kFileSave:
  case Commands::kFileSaveAs:
  case Commands::kFilePrint:
  case Commands::kFilePrintPreview:
    return true;
  default:
    // Both ends of the custom export range count as exports.
    return id >= Commands::kFirstCustomExport && id <= Commands::kLastCustomExport;
  }
}

// Serves both running an alignment command and checking its menu entry, so the two cannot
// disagree. The left alignment command has no case of its own and falls to the default.
wxTextAttrAlignment AlignmentOf(UINT id)
{
  switch (id) {
  case Commands::kRichAlignCenter:
    return wxTEXT_ALIGNMENT_CENTRE;
  case Commands::kRichAlignRight:
    return wxTEXT_ALIGNMENT_RIGHT;
  case Commands::kRichJustify:
    return wxTEXT_ALIGNMENT_JUSTIFIED;
  default:
    return wxTEXT_ALIGNMENT_LEFT;
  }
}

// ToggleList sets both bits; IsSelectionList looks at the Arabic bit alone, so numbers with other
// punctuation also count as a numbered list.
constexpr int kNumberedBullets = wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;

}  // namespace
}  // namespace rich_text_view

// Sets up the drawing context first, then the window, the editor, the handlers and the document.
// If the window cannot be created, the rest is left out and the view is not added to the document.
// If just the editor fails, the view stands without one, which is why loading, writing back and
// the command handlers test m_editor first.
CViewRichText::CViewRichText(wxWindow* parent, const wxRect& rect, CCasebookDoc* document,
                             std::unique_ptr<IRichTextFrame> frame)
    : m_frame(std::move(frame)), m_windowSide(*this, [] {})
{
  // WriteBack and ShowOptions hand m_context to the drawing outside any painting, so it needs a
  // device context of its own; the destructor detaches it again.
  m_sdc.Exec_AttachDC(&m_memoryDc);
  m_context.SetWindow(&m_windowSide, &m_sdc);
  if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN))
    return;
  Hide();
  // The area around the text is the system's button face.
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  auto* editor = new CTerEx;
  if (editor->Create(0, wxRect(wxPoint(0, 0), GetClientSize()), this, rich_text_view::kFirstPaneId)) {
    m_editor = editor;
    m_editor->Bind(wxEVT_RICHTEXT_CONTENT_INSERTED, &CViewRichText::OnEditorChanged, this);
    m_editor->Bind(wxEVT_RICHTEXT_CONTENT_DELETED, &CViewRichText::OnEditorChanged, this);
    m_editor->Bind(wxEVT_RICHTEXT_STYLE_CHANGED, &CViewRichText::OnEditorChanged, this);
    // Takes the place of the control's own context menu, which comes up only when
    // OnEditorContextMenu skips the event.
    m_editor->Bind(wxEVT_CONTEXT_MENU, &CViewRichText::OnEditorContextMenu, this);
  } else {
    delete editor;
  }
  Bind(wxEVT_SIZE, &CViewRichText::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &CViewRichText::OnMessage, this);
  Bind(wxEVT_MENU, &CViewRichText::OnCommand, this);
  Bind(wxEVT_FIND, &CViewRichText::OnFind, this);
  Bind(wxEVT_FIND_NEXT, &CViewRichText::OnFind, this);
  if (document) {
    SetCasebookDoc(document);
    document->AddView(this);
  }
}

// Removes what others hold of this view: the frame's record of the active view and the document's
// view list. It does not write back; the text must have gone to the item before, through the
// leaving message for instance.
CViewRichText::~CViewRichText()
{
  if (m_frame)
    ForgetActiveView(*this, [this] { return m_frame->ViewRecord(); });
  if (m_document)
    m_document->RemoveView(this);
  if (m_findDialog)
    m_findDialog->Destroy();
  m_sdc.Exec_DetachDC();
}

// --- Loading and writing back ---

bool CViewRichText::IsActiveView() const
{
  // The frame's record decides when there is one, even if the view is hidden; otherwise being
  // shown counts as active.
  FormViewRecord* record = m_frame ? m_frame->ViewRecord() : nullptr;
  return record ? record->activeView == this : IsShown();
}

// Looks the drawing up by id at each use instead of keeping a pointer, so a drawing no longer in
// the workbook gives null rather than a stale address.
kDrawing* CViewRichText::ItemDrawing() const
{
  kWrkBk* workbook = GetWrkBk();
  return workbook ? workbook->Qry_DrawingById(m_itemDrawingId) : nullptr;
}

// Replaces the editor's contents with the text of the frame's target: target.id is the item,
// target.key3 its drawing. Edits not yet written back are lost here, so WriteBack must come first
// when they matter. If the item is not found, the editor stays empty, the margins are the default
// ones and m_itemPath remains empty, which turns WriteBack off.
void CViewRichText::LoadNavTarget()
{
  if (!m_editor || !m_frame)
    return;
  const NavTarget target = m_frame->Target();
  m_itemName = target.name;
  // An id that does not parse becomes 0 and goes through the same lookups as any other.
  m_itemId = rich_text_view::ParseId(target.id).value_or(0);
  m_itemDrawingId = rich_text_view::ParseId(target.key3).value_or(0);
  m_itemPath.clear();
  m_hasArea = false;
  // Clear and SetRtfText raise the same content events as typing; while this is set,
  // OnEditorChanged does not mark the document as edited.
  m_loading = true;
  m_editor->Clear();

  std::string text;
  bool caretToEnd = false;
  kDrawing* drawing = ItemDrawing();
  kLayer* layer = drawing ? drawing->Qry_Layer(kFormEntryLayer) : nullptr;
  kShape* item = nullptr;
  if (layer && layer->Qry_Shapes().Qry_FindById(m_itemId, item) && item) {
    // The path from the drawing down to the item, layer first; WriteBack uses it to address the
    // item.
    m_itemPath = {layer->Qry_Id(), item->Qry_Id()};
    // The item's name is where its RTF is stored.
    text = item->GetName();
    SRect bounds = item->Qry_Bounds();
    if (auto* box = dynamic_cast<fiRichText*>(item)) {
      bounds = box->Qry_TextRect(drawing->Qry_Scale());
      // The flag works once: it is cleared as it is read, so the next load of the item leaves the
      // caret alone. The move itself waits until the text is in the editor.
      if (box->Qry_Flag(1, fiRichText::kCaretToEnd) != 0) {
        box->SetFlag(1, fiRichText::kCaretToEnd, false);
        caretToEnd = true;
      }
    }
    // Kept in twips, independent of the screen's resolution, so that ApplyMargins can work out the
    // margins again after each resize without the item.
    m_itemArea = ItemAreaInTwips(bounds, drawing->Qry_Scale());
    m_hasArea = true;
  }
  ApplyMargins();
  if (!text.empty())
    m_editor->SetRtfText(text);
  else
    m_editor->Refresh();
  // What was loaded is the item's own text: only edits from here on go back.
  m_editor->DiscardEdits();
  m_loading = false;
  if (caretToEnd)
    m_editor->SetInsertionPointEnd();
  m_editor->SetFocus();
}

// Fits the text column to the item's area. Item and client area are compared in twips, 1440 to the
// inch, and the result goes back to pixels: at 96 dpi a left margin of 1440 twips becomes 96
// pixels. Without an item the default margins apply.
void CViewRichText::ApplyMargins()
{
  if (!m_editor)
    return;
  // Keeps the resolution above zero for the conversions below.
  const int dpi = std::max(1, m_editor->GetDPI().x);
  const wxSize client = m_editor->GetClientSize();
  // The editor's page is its client area.
  m_margins = m_hasArea ? EditorMargins(m_itemArea, PixelsToTwips(client.x, dpi), PixelsToTwips(client.y, dpi))
                        : RichTextMargins();
  // The control has no pages: the text scrolls below its top, so only the width and the left
  // offset follow the item.
  m_editor->GetBuffer().SetMargins(TwipsToPixels(m_margins.left, dpi), TwipsToPixels(m_margins.right, dpi),
                                   m_editor->GetBuffer().GetTopMargin(), m_editor->GetBuffer().GetBottomMargin());
  // New margins change where lines wrap, so the text is laid out again before it is repainted.
  m_editor->LayoutContent();
  m_editor->Refresh();
}

// Sends the editor's text to the item and marks it as delivered. It does nothing without an item
// or without a change since the last load or write-back, so callers may call it freely, even twice
// for one command.
void CViewRichText::WriteBack()
{
  if (!m_editor || m_itemPath.empty() || !m_editor->IsModified())
    return;
  // Unless the setting allows page breaks, they become paragraph marks in the editor itself,
  // before the RTF is taken, so that the editor and the item hold the same text.
  if (IniReadInt("RichText", "AllowPageBreaks", 0) == 0)
    m_editor->ReplaceAll("^m", "^p");
  const std::string rtf = m_editor->GetRtfContents();
  // A second engine reads the RTF just to supply the content count that goes with the event.
  richtext::RichTextConverter engine;
  engine.Load(rtf);
  // If the drawing is gone, the edits stay marked as modified, so a later call tries again.
  kDrawing* drawing = ItemDrawing();
  if (!drawing)
    return;
  m_context.SetDocument(m_document, GetWrkBk(), drawing);
  event_shapeAttrib event(&m_context, rich_text_view::kSetTextKeyword, "", rtf, "", engine.ContentCount(), 0, 0);
  drawing->Exec_ShapeAttrib(event, m_itemPath);
  // The item holds the text now; a later way out sends it again only after a further edit.
  m_editor->DiscardEdits();
}

// Writes back first, because that needs the item path and drawing id cleared below. Afterwards the
// view refers to no item and WriteBack has no effect until the next load.
void CViewRichText::CloseItem()
{
  WriteBack();
  m_itemName.clear();
  m_itemId = 0;
  m_itemDrawingId = 0;
  m_itemPath.clear();
  m_hasArea = false;
  if (m_editor) {
    m_loading = true;
    m_editor->Clear();
    m_editor->DiscardEdits();
    m_loading = false;
  }
}

void CViewRichText::OnUpdate(LPARAM hint)
{
  // Must come before the reload below, which replaces the editor's text and the item path.
  if (hint == kLeftRichTextHint)
    WriteBack();
  if (IsActiveView())
    LoadNavTarget();
}

// Keeps the frame's record in step and, on activation, gives the editor the focus and the default
// style for new text. With a record and a document, deactivation ends early; otherwise it still
// goes on to set the style.
void CViewRichText::OnActivateView(bool activate)
{
  FormViewRecord* record = m_frame ? m_frame->ViewRecord() : nullptr;
  if (record && m_document) {
    if (activate) {
      record->activeView = this;
    } else {
      // Another view may have entered itself already; its entry must not be wiped.
      if (record->activeView == this)
        record->activeView = nullptr;
      return;
    }
  }
  if (!m_editor)
    return;
  if (activate)
    m_editor->SetFocus();
  // Starts from the editor's present default style, so attributes other than face and size stay as
  // they are.
  wxRichTextAttr style = m_editor->GetDefaultStyleEx();
  style.SetFontFaceName(kDefaultFace);
  const std::string zeruriz = m_document ? m_document->GetDocProperty(kDocPropFsMasterFile) : std::string();
  // The name is compared without folder, extension or case. For the script log zeruriz the size is
  // left as it was; for others the default size is set.
  if (boost::algorithm::to_lower_copy(FileUtil::GetFileStem(zeruriz)) != kScriptLogZeruriz)
    style.SetFontPointSize(kDefaultPointSize);
  m_editor->SetDefaultStyle(style);
}

void CViewRichText::OnSize(wxSizeEvent& event)
{
  event.Skip();
  if (!m_editor || !IsDocAttached())
    return;
  m_editor->SetSize(wxRect(wxPoint(0, 0), GetClientSize()));
  // The margins depend on the client width, so they follow each resize.
  ApplyMargins();
}

// --- Messages ---

bool CViewRichText::HandleMessage(UINT msg)
{
  // Both cases bring the item up to date; leaving also lets go of it, while before a save the
  // editor keeps its text and stays usable.
  switch (msg) {
  case Messages::kViewLeaving:
    CloseItem();
    return true;
  case Messages::kBeforeSave:
    WriteBack();
    return true;
  default:
    return false;
  }
}

// Handles the message at once, within the call; one the view does not know is passed on as an
// event to its handlers.
void CViewRichText::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (!HandleMessage(msg)) {
    MessageEvent event(msg, wParam, lParam);
    GetEventHandler()->ProcessEvent(event);
  }
}

void CViewRichText::OnMessage(MessageEvent& event)
{
  if (!HandleMessage(event.Message()))
    event.Skip();
}

IEditorFrame* CViewRichText::GetParentFrame()
{
  return dynamic_cast<IEditorFrame*>(wxGetTopLevelParent(this));
}

void CViewRichText::OnEditorChanged(wxRichTextEvent& event)
{
  event.Skip();
  // The document counts as edited from the first keystroke, although the item receives the text
  // only at the next WriteBack.
  if (!m_loading && m_document)
    m_document->Exec_MarkEdited();
}

// --- Printing and exporting ---

bool CViewRichText::OnCmdMsg(UINT id)
{
  // The write-back must precede the routing, since the base class's handler may save or print from
  // the drawing.
  if (rich_text_view::NeedsItemUpToDate(id))
    WriteBack();
  return CCasebookViewCommon::OnCmdMsg(id);
}

void CViewRichText::OnFilePrintPreview()
{
  // Without a default printer the preview does not open; the user is told so unless messages are
  // switched off.
  if (!CreateDefaultPrinterDC()) {
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kNoPrinterString), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CCasebookViewCommon::OnFilePrintPreview();
}

void CViewRichText::OnFilePresentation()
{
  // Covers calls that do not come through OnCmdMsg; after a write-back there, this one finds
  // nothing modified and returns.
  WriteBack();
  CCasebookViewCommon::OnFilePresentation();
}

BOOL CViewRichText::OnPreparePrinting(CPrintInfo* info)
{
  WriteBack();
  return CCasebookViewCommon::OnPreparePrinting(info);
}

// --- Commands ---

void CViewRichText::OnCommand(wxCommandEvent& event)
{
  if (!TakeCommand(event))
    event.Skip();
}

// Offers the command to the editor first, then to the view's options, and last to OnCmdMsg, which
// writes the text back where the command needs it.
bool CViewRichText::TakeCommand(wxCommandEvent& event)
{
  const auto id = static_cast<UINT>(event.GetId());
  if (RunEditorCommand(id))
    return true;
  if (id == Commands::kOptions) {
    ShowOptions();
    return true;
  }
  return OnCmdMsg(id);
}

// Returns true for each command it knows, even when the editor cannot carry it out at the moment,
// such as a paste with nothing to paste; the command then goes no further.
bool CViewRichText::RunEditorCommand(UINT id)
{
  if (!m_editor)
    return false;
  CTerEx& editor = *m_editor;
  switch (id) {
  case Commands::kEditCut:
    if (editor.CanCut())
      editor.Cut();
    return true;
  case Commands::kEditCopy:
    if (editor.CanCopy())
      editor.Copy();
    return true;
  case Commands::kEditPaste:
    if (editor.CanPaste())
      editor.Paste();
    return true;
  case Commands::kEditUndo:
    if (editor.CanUndo())
      editor.Undo();
    return true;
  case Commands::kEditRedo:
    if (editor.CanRedo())
      editor.Redo();
    return true;
  case Commands::kEditSelectAll:
    editor.SelectAll();
    return true;
  case Commands::kRichFindText:
    ShowFind();
    return true;
  case Commands::kRichShowMarks:
    editor.ShowMarks(!editor.MarksShown());
    return true;
  case Commands::kTextBold:
    editor.ApplyBoldToSelection();
    return true;
  case Commands::kTextItalic:
    editor.ApplyItalicToSelection();
    return true;
  case Commands::kTextUnderline:
    editor.ApplyUnderlineToSelection();
    return true;
  case Commands::kRichAlignLeft:
  case Commands::kRichAlignCenter:
  case Commands::kRichAlignRight:
  case Commands::kRichJustify:
    editor.ApplyAlignmentToSelection(rich_text_view::AlignmentOf(id));
    return true;
  case Commands::kRichNumberedList:
  case Commands::kRichBulletedList:
    ToggleList(id == Commands::kRichNumberedList);
    return true;
  case Commands::kRichIndentMore:
  case Commands::kRichIndentLess:
    Indent(id == Commands::kRichIndentMore);
    return true;
  default:
    return false;
  }
}

bool CViewRichText::TakeUpdate(wxUpdateUIEvent& event)
{
  return UpdateEditorCommand(event);
}

// Sets the menu state for the commands it knows and returns false for the others. The const_casts
// are there because the control's selection queries are not const members, though they are used
// here just to ask.
bool CViewRichText::UpdateEditorCommand(wxUpdateUIEvent& event) const
{
  if (!m_editor)
    return false;
  const CTerEx& editor = *m_editor;
  const auto id = static_cast<UINT>(event.GetId());
  switch (id) {
  case Commands::kEditCut:
    event.Enable(editor.CanCut());
    return true;
  case Commands::kEditCopy:
    event.Enable(editor.CanCopy());
    return true;
  case Commands::kEditPaste:
    event.Enable(editor.CanPaste());
    return true;
  case Commands::kEditUndo:
    event.Enable(editor.CanUndo());
    return true;
  case Commands::kEditRedo:
    event.Enable(editor.CanRedo());
    return true;
  case Commands::kTextBold:
    event.Check(const_cast<CTerEx&>(editor).IsSelectionBold());
    return true;
  case Commands::kTextItalic:
    event.Check(const_cast<CTerEx&>(editor).IsSelectionItalics());
    return true;
  case Commands::kTextUnderline:
    event.Check(const_cast<CTerEx&>(editor).IsSelectionUnderlined());
    return true;
  case Commands::kRichAlignLeft:
  case Commands::kRichAlignCenter:
  case Commands::kRichAlignRight:
  case Commands::kRichJustify:
    event.Check(const_cast<CTerEx&>(editor).IsSelectionAligned(rich_text_view::AlignmentOf(id)));
    return true;
  case Commands::kRichNumberedList:
  case Commands::kRichBulletedList:
    event.Check(IsSelectionList(id == Commands::kRichNumberedList));
    return true;
  case Commands::kRichIndentMore:
  case Commands::kRichIndentLess:
    event.Enable(true);
    return true;
  default:
    return false;
  }
}

// Judges by one position, the start of the selection or else the caret, so a mixed selection
// counts as what its first paragraph is. The callers make sure that the editor exists.
bool CViewRichText::IsSelectionList(bool numbered) const
{
  wxRichTextAttr attr;
  const long at = m_editor->HasSelection() ? m_editor->GetSelectionRange().GetStart() : m_editor->GetInsertionPoint();
  if (!m_editor->GetStyle(at, attr) || !attr.HasBulletStyle())
    return false;
  const int bullets = attr.GetBulletStyle();
  return numbered ? (bullets & wxTEXT_ATTR_BULLET_STYLE_ARABIC) != 0
                  : (bullets & wxTEXT_ATTR_BULLET_STYLE_STANDARD) != 0;
}

// Switches the list off if IsSelectionList finds that same kind at the start, and on otherwise,
// for the whole range. Asking for bullets on a numbered list therefore turns it into a bulleted
// one, and a selection whose first paragraph alone is numbered loses its numbers altogether.
void CViewRichText::ToggleList(bool numbered)
{
  const bool on = !IsSelectionList(numbered);
  const wxRichTextRange range = m_editor->HasSelection()
                                    ? m_editor->GetSelectionRange()
                                    : wxRichTextRange(m_editor->GetInsertionPoint(), m_editor->GetInsertionPoint());
  wxRichTextAttr attr;
  if (on) {
    attr.SetBulletStyle(numbered ? rich_text_view::kNumberedBullets : wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    if (!numbered)
      attr.SetBulletName("standard/circle");
    // The second value is relative to the first: the number or bullet stands one step in and the
    // text two steps in.
    attr.SetLeftIndent(kIndentStep, kIndentStep);
  } else {
    attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_NONE);
    attr.SetLeftIndent(0, 0);
  }
  m_editor->SetStyleEx(range, attr, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
  // WriteBack skips an editor that is not modified, so a change of style has to count as one.
  m_editor->MarkDirty();
}

// Moves the left indent by one step and keeps the sub-indent, so a list's text stays the same
// distance from its bullets. The new value comes from the start of the selection and goes to all
// its paragraphs, which evens out different indents.
void CViewRichText::Indent(bool more)
{
  const long at = m_editor->HasSelection() ? m_editor->GetSelectionRange().GetStart() : m_editor->GetInsertionPoint();
  wxRichTextAttr current;
  m_editor->GetStyle(at, current);
  const long left = current.HasLeftIndent() ? current.GetLeftIndent() : 0;
  const long sub = current.HasLeftIndent() ? current.GetLeftSubIndent() : 0;
  wxRichTextAttr attr;
  // Stops at the margin: from one and a half steps, indenting less gives half a step, then 0, and
  // stays there.
  attr.SetLeftIndent(std::max(0L, left + (more ? kIndentStep : -kIndentStep)), sub);
  const wxRichTextRange range = m_editor->HasSelection() ? m_editor->GetSelectionRange() : wxRichTextRange(at, at);
  m_editor->SetStyleEx(range, attr, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
  m_editor->MarkDirty();
}

void CViewRichText::ShowOptions()
{
  kDrawing* drawing = ItemDrawing();
  if (!drawing)
    return;
  m_context.SetDocument(m_document, GetWrkBk(), drawing);
  drawing->Exec_PropertiesDialog(m_context.Qry_Window(), &m_context, 0);
}

// --- Find ---

void CViewRichText::ShowFind()
{
  if (m_findDialog) {
    m_findDialog->Raise();
    return;
  }
  // The data outlasts the dialog, so the next one opens with the last search text and options; the
  // first search goes downwards.
  if (!m_findData)
    m_findData = std::make_unique<wxFindReplaceData>(wxFR_DOWN);
  // The command's string is its prompt, then its name after a line end.
  const std::string text = LoadResString(Commands::kRichFindText);
  // "Find text in the editor\nFind" gives the title "Find"; a string without a line end is used
  // whole.
  const std::string title = text.substr(text.find('\n') == std::string::npos ? 0 : text.find('\n') + 1);
  m_findDialog = new wxFindReplaceDialog(this, m_findData.get(), wxString::FromUTF8(title));
  m_findDialog->Bind(wxEVT_FIND_CLOSE, [](wxFindDialogEvent& event) { event.GetDialog()->Destroy(); });
  m_findDialog->Show();
}

// Selects the next match. In "abcabc" with the caret at 0, searching down for "abc" selects 0 to
// 3, then 3 to 6, then wraps to 0 to 3 again. Searching up from the match at 3 starts at 2 and
// finds 0; from there the start would be -1, so it wraps to the last match.
void CViewRichText::OnFind(wxFindDialogEvent& event)
{
  if (!m_editor)
    return;
  const bool matchCase = (event.GetFlags() & wxFR_MATCHCASE) != 0;
  const bool down = (event.GetFlags() & wxFR_DOWN) != 0;
  wxString text = m_editor->GetValue();
  wxString what = event.GetFindString();
  if (what.empty())
    return;
  // Lowers both texts for a search without case; the editor's own text is not touched, since these
  // are copies.
  if (!matchCase) {
    text.MakeLower();
    what.MakeLower();
  }
  // From the end of the selection down, or from its start up; round the end once.
  const long from = down ? m_editor->GetInsertionPoint() : m_editor->GetSelectionRange().GetStart() - 1;
  size_t found = down ? text.find(what, static_cast<size_t>(std::max(0L, from)))
                      : (from < 0 ? wxString::npos : text.rfind(what, static_cast<size_t>(from)));
  if (found == wxString::npos)
    found = down ? text.find(what) : text.rfind(what);
  if (found == wxString::npos) {
    wxBell();
    return;
  }
  m_editor->SetSelection(static_cast<long>(found), static_cast<long>(found + what.length()));
  m_editor->ShowPosition(static_cast<long>(found));
}

// --- Context menu ---

std::unique_ptr<wxMenu> CViewRichText::MakeContextMenu() const
{
  // The loaded menu is a shell whose first entry holds the real popup. The shell owns that popup,
  // so the whole of it is returned and must live until the popup has closed.
  std::unique_ptr<wxMenu> menu(LoadMenu(kContextMenu));
  wxMenuItem* first = menu && menu->GetMenuItemCount() > 0 ? menu->FindItemByPosition(0) : nullptr;
  wxMenu* popup = first ? first->GetSubMenu() : nullptr;
  if (!popup || !m_editor)
    return nullptr;
  const std::pair<UINT, bool> states[] = {{Commands::kEditCut, m_editor->CanCut()},
                                          {Commands::kEditCopy, m_editor->CanCopy()},
                                          {Commands::kEditPaste, m_editor->CanPaste()}};
  for (const auto& [id, enabled] : states)
    if (popup->FindItem(static_cast<int>(id)) != nullptr)
      popup->Enable(static_cast<int>(id), enabled);
  return menu;
}

void CViewRichText::OnEditorContextMenu(wxContextMenuEvent& event)
{
  const std::unique_ptr<wxMenu> menu = MakeContextMenu();
  if (!menu) {
    event.Skip();
    return;
  }
  wxPoint at = event.GetPosition();
  // A menu asked for from the keyboard comes at the caret's corner of the editor.
  at = at == wxDefaultPosition ? m_editor->GetPosition() : ScreenToClient(at);
  // MakeContextMenu has checked that this submenu exists. The view pops it up rather than the
  // editor, so the chosen command arrives at the view's OnCommand.
  PopupMenu(menu->FindItemByPosition(0)->GetSubMenu(), at);
}
