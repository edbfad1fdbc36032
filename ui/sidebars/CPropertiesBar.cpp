/*
 * Turns the selection of one drawing into either an attribute panel or a status line with a tool
 * hint. The setters store the document, the context and a drawing number or attachment key; the
 * drawing is looked up anew on each use, so the bar keeps no pointer to it. A refresh first lets
 * Reselect swap the panel if the selection changed, and whether a panel then stands decides which
 * display is shown. Size changes and posted messages reuse the same steps for removing and making
 * panels.
 */
#include "ui/sidebars/CPropertiesBar.h"

#include "afx/CMemFile.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/seams/casebook/IAttachColl.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "core/ui/AttributePanels.h"
#include "core/ui/ModuleUiFont.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "ui/sidebars/kToolMsgsWnd.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>
#include <wx/dcclient.h>
#include <wx/stattext.h>

namespace {

// The scene type of drawings over a picture: their tool message tells the scale and shows the icon.
constexpr int kImageScene = 9;
// The tool message keeps this far below a measurement text.
constexpr int kBelowStatusLine = 2;
constexpr int kSlideMilliseconds = 200;

// The text cut to at most `limit` bytes without splitting a character.
std::string CutText(std::string text, std::size_t limit)
{
  // Past this check the text is longer than the limit, so text[end] below is a valid byte.
  if (text.size() <= limit)
    return text;
  std::size_t end = limit;
  // Back over continuation bytes to the start of the character that would be split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  // With a limit of 255 and a two-byte character in bytes 254 and 255, byte 255 is a continuation
  // byte, so the cut moves back to 254 and drops the whole character.
  text.resize(end);
  return text;
}

// The panel's height with touch-screen enlargement, truncated.
int TouchHeight(int height)
{
  // Multiplying before dividing loses less to truncation: 55 gives 82, where 55 / 2 * 3 would give
  // 81.
  return IsTouchScreenMode() ? height * 3 / 2 : height;
}

}  // namespace

// Makes no windows: the status line and tool message pointers stay null until Create fills them.
CPropertiesBar::CPropertiesBar(int toolMessagePointSize) : m_toolMessagePointSize(toolMessagePointSize) {}

CPropertiesBar::~CPropertiesBar() = default;

bool CPropertiesBar::Create(wxWindow* frame)
{
  if (!LoadPanel(*this, frame, kLayout))
    return false;
  // Null when the layout has no such control or it is of another type; the other methods check for
  // that.
  m_statusLine = dynamic_cast<wxStaticText*>(FindWindow(kStatusLineId));
  if (const wxFont font = ModuleUiFont(); m_statusLine && font.IsOk())
    m_statusLine->SetFont(font);
  // The tool message window is optional: if it cannot be made, the pointer goes back to null and
  // the bar still works without hints.
  m_toolMessages = new kToolMsgsWnd(m_toolMessagePointSize);
  if (!m_toolMessages->Create(this, wxRect(wxPoint(0, 0), GetClientSize()), kToolMessagesName)) {
    delete m_toolMessages;
    m_toolMessages = nullptr;
  }
  // Tells the toolkit that OnPaint draws the whole background, so it is not erased separately
  // first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CPropertiesBar::OnPaint, this);
  Bind(wxEVT_SIZE, &CPropertiesBar::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &CPropertiesBar::OnMessage, this);
  return true;
}

void CPropertiesBar::SetTarget(ICasebookDocument* document, DWORD drawingId, kDrawWndContext* context)
{
  Retarget(document, drawingId, false, std::string(), context);
}

void CPropertiesBar::SetAttachmentTarget(ICasebookDocument* document, const std::string& key, kDrawWndContext* context)
{
  Retarget(document, 0, true, key, context);
}

void CPropertiesBar::Retarget(ICasebookDocument* document, DWORD drawingId, bool byAttachment, const std::string& key,
                              kDrawWndContext* context)
{
  // The flag decides whether the number or the key counts; the setters leave the other at 0 or
  // empty. Nothing is compared with the old target, so naming the same one again also removes the
  // panel.
  m_document = document;
  m_drawingId = drawingId;
  m_context = context;
  m_byAttachment = byAttachment;
  m_attachmentKey = key;
  DestroyPanel();
  m_selection.RemoveAll();
}

kDrawing* CPropertiesBar::CurrentDrawing() const
{
  if (m_document == nullptr)
    return nullptr;
  if (!m_byAttachment) {
    IWorkbook* workbook = m_document->GetWrkBk();
    // The cast gives null both for a number the workbook does not know and for an object that is
    // not a drawing.
    return workbook != nullptr ? dynamic_cast<kDrawing*>(workbook->Lookup(m_drawingId)) : nullptr;
  }
  kAttachColl* attachments = m_document->GetAttachments();
  IWorkbook* workbook = attachments != nullptr ? attachments->Qry_ByProperty(kPropGuid, m_attachmentKey) : nullptr;
  if (workbook == nullptr)
    return nullptr;
  const std::vector<std::uint32_t> ids = workbook->Qry_DrawingIds();
  // The first id stands for the whole attachment; a workbook without drawings serves none.
  return ids.empty() ? nullptr : dynamic_cast<kDrawing*>(workbook->Lookup(ids.front()));
}

void CPropertiesBar::Reselect()
{
  kDrawing* drawing = CurrentDrawing();
  if (drawing == nullptr)
    return;
  bool changed = false;
  m_selection.Exec_SyncWithSelection(*drawing, changed);
  // Leaves the existing panel and its input alone on refreshes where the selection stayed the
  // same.
  if (!changed)
    return;
  if (m_panelKind != kNoPanel || m_panelWindow != nullptr)
    DestroyPanel();
  // With nothing selected no panel is made, and RefreshTarget falls through to the status line.
  if (m_selection.Qry_Count() == 0)
    return;
  const kShape* single = nullptr;
  if (m_selection.Qry_Count() == 1) {
    const kMultShapePath::Path& path = *m_selection.Qry_FirstPath();
    // The path holds the ids that lead to the shape, so a shape nested in others is found as well.
    single = drawing->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
  }
  if (single == nullptr) {
    // Several shapes, or one that is gone: the general panel sorts it out.
    MakeGeneralPanel();
  } else {
    // The shape names its own panel: 1163 makes the general one, 0 makes none, and another number
    // goes to MakeStreetPanel, which looks up the maker for it.
    const UINT kind = single->Qry_PropertyDialogId();
    if (kind == kGeneralPanel)
      MakeGeneralPanel();
    else if (kind != kNoPanel)
      MakeStreetPanel(kind, *m_selection.Qry_FirstPath());
  }
  // The new panel's controls, not the panel itself, bring their enabled states up to date.
  if (m_panelWindow != nullptr)
    for (wxWindow* child : m_panelWindow->GetChildren())
      child->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

void CPropertiesBar::RefreshTarget()
{
  kDrawing* drawing = CurrentDrawing();
  if (drawing == nullptr || m_context == nullptr)
    return;
  // Must come first, since it may make or remove the panel that the next line tests.
  Reselect();
  if (m_panelWindow != nullptr) {
    // Processed at once, not queued, so the panel has handled it before the bar hides its own
    // texts.
    MessageEvent idle(Messages::kIdleUpdate, 0, 0);
    m_panelWindow->GetEventHandler()->ProcessEvent(idle);
    if (m_statusLine != nullptr && m_statusLine->IsShown())
      m_statusLine->Hide();
    if (m_toolMessages != nullptr && m_toolMessages->IsShown())
      m_toolMessages->Hide();
    return;
  }
  bool measured = false;
  // The text is set before the hint is placed, because ShowToolMessage puts the hint below the
  // status line when the text is a measurement.
  SetStatusText(ComposeStatus(*drawing, measured));
  ShowToolMessage(*drawing, measured);
}

std::string CPropertiesBar::ComposeStatus(kDrawing& drawing, bool& measured) const
{
  measured = false;
  std::string text;
  // Suppression leaves the text empty, but the read-only notice further down still replaces it.
  if (m_context->Qry_StatusSuppression() == 0) {
    if (drawing.Qry_HasSelection()) {
      std::ostringstream out;
      // Fixes the decimal sign whatever the user's locale: with these settings 12.34 is written as
      // 12.3.
      out.imbue(std::locale::classic());
      out << std::fixed << std::setprecision(1);
      drawing.Exec_WriteMeasurements(out, drawing.Qry_Scale());
      text = CutText(out.str(), kStatusLimit);
      // A selection that writes no measurements counts as unmeasured, so a hint may take the whole
      // bar.
      measured = !text.empty();
    } else {
      text = LoadResString(kSelectShapeString);
    }
  }
  if (m_document != nullptr && m_document->Qry_IsViewOnly()) {
    // Overrides measurements and the select hint alike; clearing the flag lets a tool hint cover
    // the notice.
    text = LoadResString(kReadOnlyString);
    measured = false;
  }
  return text;
}

void CPropertiesBar::ShowToolMessage(kDrawing& drawing, bool measured)
{
  std::string hint;
  // Without a hint the status line has the bar to itself. It is shown again here because an
  // earlier panel or hint may have hidden it.
  if (m_toolMessages == nullptr || !drawing.Qry_SelectionStatus(hint) || hint.empty()) {
    if (m_statusLine != nullptr && !m_statusLine->IsShown())
      m_statusLine->Show();
    if (m_toolMessages != nullptr && m_toolMessages->IsShown())
      m_toolMessages->Hide();
    return;
  }
  const bool imageScene = drawing.Qry_SceneType() == kImageScene;
  if (imageScene)
    hint += "\n" + drawing.Qry_Scale().Qry_Description();
  wxRect place(wxPoint(0, 0), GetClientSize());
  if (measured && m_statusLine != nullptr) {
    // Below the measurement text, which stays readable.
    const int top = m_statusLine->GetRect().GetBottom() + 1 + kBelowStatusLine;
    place.SetTop(top);
    // Moving the top keeps the old height, so it is cut to what is left of the bar: 38 for a bar
    // of 60 and a top of 22, and 0 when the line reaches past the bar.
    place.SetHeight(std::max(0, GetClientSize().y - top));
  }
  if (m_toolMessages->GetRect() != place)
    m_toolMessages->SetSize(place);
  m_toolMessages->SetText(hint);
  // Drops the icon of an earlier picture scene, which would otherwise stay beside the hint of
  // another drawing.
  m_toolMessages->ClearImage();
  if (imageScene) {
    CMemFile icon;
    if (drawing.Exec_CopyIcon(icon) != 0)
      m_toolMessages->SetImage(icon.Data(), static_cast<std::size_t>(icon.GetLength()));
  }
  // The line stays visible only next to a measurement; other texts give way to the hint.
  if (m_statusLine != nullptr && m_statusLine->IsShown() != measured)
    m_statusLine->Show(measured);
  // The slide plays only when the window was hidden, not again on each refresh.
  if (!m_toolMessages->IsShown())
    m_toolMessages->ShowWithEffect(wxSHOW_EFFECT_SLIDE_TO_TOP, kSlideMilliseconds);
}

void CPropertiesBar::SetStatusText(const std::string& text)
{
  // Setting an equal label could repaint the line on each idle pass, so only a different text is
  // written.
  if (m_statusLine != nullptr && m_statusLine->GetLabel().utf8_string() != text)
    m_statusLine->SetLabel(wxString::FromUTF8(text));
}

std::string CPropertiesBar::Qry_StatusText() const
{
  return m_statusLine != nullptr ? m_statusLine->GetLabel().utf8_string() : std::string();
}

bool CPropertiesBar::OfferCommand(wxCommandEvent& command)
{
  // The panel's own handlers only: handing the command up from there would bring it back here.
  if (m_panelWindow != nullptr && m_panelWindow->ProcessWindowEventLocally(command))
    return true;
  // Local handling here too keeps an unclaimed command from climbing to the bar's parent.
  return ProcessWindowEventLocally(command);
}

void CPropertiesBar::DestroyPanel()
{
  // Leaves m_editedPath and the selection as they are; callers that need an empty selection clear
  // it themselves.
  if (m_panelWindow != nullptr)
    m_panelWindow->Destroy();
  m_panelWindow = nullptr;
  m_panelKind = kNoPanel;
}

const wxFont& CPropertiesBar::PanelFont(bool enlargeForTouch)
{
  // The first call fixes the font for the life of the bar, and later calls get it whatever they
  // pass. In touch-screen mode a 9-point font enlarged by the general panel becomes 13.
  if (m_panelFont.IsOk())
    return m_panelFont;
  wxFont font = GetFont();
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  if (enlargeForTouch && IsTouchScreenMode())
    font.SetPointSize(font.GetPointSize() * 3 / 2);
  m_panelFont = font;
  return m_panelFont;
}

void CPropertiesBar::MakeGeneralPanel()
{
  kDrawing* drawing = CurrentDrawing();
  const AttributePanelMaker make = Qry_AttributePanelMaker(kGeneralPanel);
  if (drawing == nullptr || m_context == nullptr || !make)
    return;
  AttributePanelArgs args;
  args.document = m_document;
  args.drawingName = drawing->GetName();
  args.context = m_context;
  args.parent = this;
  args.drawing = drawing;
  // The panel gets the address of the bar's own selection, and of its font in the next line, so it
  // must not outlive the bar.
  args.selection = &m_selection;
  args.font = &PanelFont(true);
  IAttributePanel* panel = make(args);
  wxWindow* window = panel != nullptr ? panel->Qry_Window() : nullptr;
  // The kind is set only once a window exists, so a failed maker leaves the bar in its state
  // without a panel.
  if (window == nullptr)
    return;
  m_panelWindow = window;
  m_panelKind = kGeneralPanel;
  window->Show();
  // Gives the focus to the bar itself, where a plain SetFocus would pass it on to a child control.
  SetFocusIgnoringChildren();
}

void CPropertiesBar::MakeStreetPanel(UINT kind, const std::vector<DWORD>& path)
{
  kDrawing* drawing = CurrentDrawing();
  const AttributePanelMaker make = Qry_AttributePanelMaker(kind);
  // Unlike the general panel, this one also requires a document. It receives the path of one shape
  // in place of the whole selection.
  if (drawing == nullptr || m_context == nullptr || m_document == nullptr || !make)
    return;
  AttributePanelArgs args;
  args.document = m_document;
  args.drawingName = drawing->GetName();
  args.path = path;
  args.context = m_context;
  args.parent = this;
  IAttributePanel* panel = make(args);
  wxWindow* window = panel != nullptr ? panel->Qry_Window() : nullptr;
  if (window == nullptr)
    return;
  // Stored before CentrePanel runs, which works on this member.
  m_panelWindow = window;
  const wxFont& font = PanelFont(false);
  for (wxWindow* child : window->GetChildren())
    child->SetFont(font);
  CentrePanel(GetClientSize().y);
  window->Show();
  m_panelKind = kind;
  m_editedPath = path;
  SetFocusIgnoringChildren();
}

void CPropertiesBar::CentrePanel(int barHeight)
{
  if (m_panelWindow == nullptr)
    return;
  // A panel 40 high in a bar of 60 starts at 10; one taller than the bar starts at 0, so its top
  // stays in view.
  const int top = std::max(0, (barHeight - m_panelWindow->GetSize().y) / 2);
  // A panel of its own top level is placed on the screen over the bar.
  const wxPoint place = m_panelWindow->IsTopLevel() ? ClientToScreen(wxPoint(0, top)) : wxPoint(0, top);
  m_panelWindow->Move(place);
}

void CPropertiesBar::OnSize(wxSizeEvent& event)
{
  // Lets the toolkit's own size handling run as well.
  event.Skip();
  const wxSize size = GetClientSize();
  // The toolkit repeats size events of an unchanged size whenever the frame lays its bars out again;
  // rebuilding the panel for each would change nothing but feed the next layout.
  if (size == m_laidOutSize)
    return;
  m_laidOutSize = size;
  const int height = TouchHeight(size.y);
  if (m_panelKind == kGeneralPanel) {
    // Its rows are fitted to the width it was built for: a new one fits the new width.
    DestroyPanel();
    MakeGeneralPanel();
  } else if (m_panelWindow != nullptr) {
    CentrePanel(height);
  }
  if (m_toolMessages != nullptr)
    m_toolMessages->SetSize(0, 0, size.x, height);
  if (m_statusLine != nullptr) {
    const wxRect line = m_statusLine->GetRect();
    // Keeps the line's left edge and stretches it to the right edge of the bar: at x 8 in a width
    // of 500 it becomes 492 wide. A bar narrower than x gives 0, not a negative width.
    m_statusLine->SetSize(line.x, line.y, std::max(0, size.x - line.x), line.height);
  }
  Refresh();
}

void CPropertiesBar::PaintBackground(wxDC& dc, const wxSize& size, const wxColour& background)
{
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  // A filled row of pixels: a drawn line would straddle two rows.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(kTopLineGrey, kTopLineGrey, kTopLineGrey)));
  dc.DrawRectangle(0, 0, size.x, 1);
}

void CPropertiesBar::OnPaint(wxPaintEvent&)
{
  // A paint handler must create this object, or the window stays marked as needing a repaint.
  wxPaintDC dc(this);
  PaintBackground(dc, GetClientSize(), GetBackgroundColour());
}

void CPropertiesBar::OnMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case Messages::kDrawingChanged:
    if (m_panelWindow != nullptr) {
      // The panel gets a fresh event with the same values; without a panel the message ends here.
      MessageEvent relay(event.Message(), event.WParam(), event.LParam());
      m_panelWindow->GetEventHandler()->ProcessEvent(relay);
    }
    return;
  case Messages::kRebuildPanel:
    DestroyPanel();
    // Reselect returns early on an unchanged selection, so the stored one is emptied for the
    // refresh to find a difference and build the panel again.
    m_selection.RemoveAll();
    RefreshTarget();
    return;
  case Messages::kViewReset:
    // The document and context stay set; only the drawing number goes back to the value for none.
    m_drawingId = kNoDrawing;
    DestroyPanel();
    m_selection.RemoveAll();
    return;
  default:
    event.Skip();
    return;
  }
}
