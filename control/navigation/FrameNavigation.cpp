/*
 * Turns requests to show a page into view, pane and ribbon changes on the frame. Messages enter
 * through HandleMessage, callers through the Show methods, and page requests go on to
 * ShowNavTarget, which finds the workbook and drawing, lets LeaveView record what the old page
 * needs, and then switches. The current target, m_target, links these steps: LeaveView must still
 * see the old one, ShowViewForKind already the new one. Beside that path runs the map capture
 * (show, save image, saved, done), which leaves the target alone and is guarded by
 * m_mapCapturePending.
 */
#include "control/navigation/FrameNavigation.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/navigation/INavigationFrame.h"
#include "control/navigation/RibbonContext.h"
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SceneTypeProperty.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/ShapeFlags.h"

#include <boost/algorithm/string/predicate.hpp>
#include <charconv>
#include <memory>
#include <vector>

namespace {

constexpr std::uint16_t kPropPreviewStamp = 83;  // the command counter the drawing's preview shows
constexpr int kSceneTypeImage = 10;
constexpr int kDefaultSceneType = 3;

// The drawing id a decimal text names; none for any other text.
std::optional<DWORD> ParseId(const std::string& text)
{
  // The whole text must be consumed: "12" gives 12, while "12a", " 12" and "-1" give none, as does
  // a number too large for DWORD.
  DWORD id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return id;
}

// The form in which the target holds a drawing id. Ids are compared as this text elsewhere, so it
// must stay plain decimal without padding.
std::string IdText(DWORD id)
{
  return std::to_string(id);
}

// Property 82 of a drawing or an attachment's workbook as a number; 0 when empty.
template <class Holder>
int SceneTypeOf(const Holder& holder)
{
  int type = 0;
  const std::string text = holder.Qry_Property(kPropSceneType);
  // The result is not checked: text without a leading number leaves 0, and digits followed by
  // other text still give the number.
  std::from_chars(text.data(), text.data() + text.size(), type);
  return type;
}

// The view that shows a kind; none for kind 1.
std::optional<FrameView> ViewOfKind(int kind)
{
  switch (kind) {
  case kNavFormEntry:
    return FrameView::FormEntry;
  case kNavDiagramEditor:
    return FrameView::DiagramEditor;
  case kNavWebEditor:
    return FrameView::WebEditor;
  case kNavRichText:
    return FrameView::RichText;
  case kNavAttachments:
    return FrameView::Attachments;
  default:
    return std::nullopt;
  }
}

bool IsPageKind(int kind)
{
  return kind == kNavFormEntry || kind == kNavDiagramEditor || kind == kNavWebEditor || kind == kNavRichText ||
         kind == kNavAttachments;
}

// The n-th ';'-separated part of the text; empty past the last.
std::string Part(const std::string& text, int n)
{
  // With "a;b;c" and n = 1, start moves to 2, the next semicolon is at 3 and the part is "b". For
  // the last part find returns npos, and the huge count that results is cut by substr at the end
  // of the text. A trailing semicolon gives an empty last part.
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t semicolon = text.find(';', start);
    if (semicolon == std::string::npos)
      return {};
    start = semicolon + 1;
  }
  return text.substr(start, text.find(';', start) - start);
}

}  // namespace

// The reverse of ViewOfKind, except that the map view and no view at all both count as the first
// page, since neither stands for a page kind.
int ViewKindOf(const FrameView* view)
{
  if (!view)
    return kNavFirstPage;
  switch (*view) {
  case FrameView::FormEntry:
    return kNavFormEntry;
  case FrameView::RichText:
    return kNavRichText;
  case FrameView::DiagramEditor:
    return kNavDiagramEditor;
  case FrameView::WebEditor:
    return kNavWebEditor;
  case FrameView::Attachments:
    return kNavAttachments;
  case FrameView::Map:
    return kNavFirstPage;
  }
  return kNavFirstPage;
}

kWrkBk* FrameNavigation::Workbook() const
{
  CCasebookDoc* document = m_frame.NavDocument();
  // Null without a casebook, without a workbook, or when the workbook is of another class; callers
  // must test it.
  return document ? dynamic_cast<kWrkBk*>(document->GetWrkBk()) : nullptr;
}

void FrameNavigation::ShowNavTarget(int kind, const std::string& id, const std::string& name, const std::string& key3,
                                    const std::string& key4, bool force)
{
  CCasebookDoc* document = m_frame.NavDocument();
  if (!document)
    return;
  NavTarget request{kind, id, name, key3, key4};
  // The request is compared as it was given. The kind and name may be rewritten further down, and
  // m_target keeps the rewritten form, so a request whose kind is changed on the way does not
  // match the next time and runs again.
  if (!force && request == m_target)
    return;

  if (m_frame.HasPane(FramePane::Navigation) && m_frame.IsPaneClosed(FramePane::Navigation))
    m_frame.ShowPane(FramePane::Navigation);

  // The container: an attachment's own workbook for kind 64, else the casebook's.
  kWrkBk* container = nullptr;
  if (kind == kNavAttachments) {
    if (kAttachColl* attachments = document->GetAttachments())
      attachments->Qry_ByProperty(kPropGuid, id, container);
  } else {
    container = Workbook();
  }
  if (!container) {
    // No view is switched here. The first page kind marks the frame as showing nothing, so
    // ShowActiveScene may act again.
    m_target.kind = kNavFirstPage;
    m_target.id.clear();
    m_target.name.clear();
    return;
  }

  const std::optional<FrameView> active = m_frame.ActiveView();
  int viewKind = ViewKindOf(active ? &*active : nullptr);
  if (active == FrameView::Map) {
    // Leaving the map view abandons its capture.
    m_frame.SendToSymbolBarDescendants(Messages::kCloseSymbolPopups, 0, 0);
    // From here MapSaved answers 0 and passes no image on, even if the browser finishes its save
    // later.
    m_mapCapturePending = false;
    // MapShow hid the diagram editor without touching the target, so leaving the map counts as
    // leaving the editor: LeaveView runs its editor case and the old view becomes the diagram
    // editor.
    m_target.kind = kNavDiagramEditor;
    viewKind = kNavDiagramEditor;
  }

  // A first page request becomes a request for the drawing at index 0. With an empty workbook the
  // kind stays as it is, and only the panes and the ribbon follow.
  if (request.kind == kNavFirstPage) {
    if (const kDrawing* first = container->Qry_DrawingAt(0)) {
      request.id = IdText(first->Qry_Id());
      request.name = first->GetName();
      request.kind = IsForm(*first) ? kNavFormEntry : kNavDiagramEditor;
    }
  }

  bool rebuildNavigator = false;
  // Must run before m_target changes: it checks the editor window against the old target's id and
  // files the attachment width under it.
  LeaveView(viewKind, rebuildNavigator);

  kDrawing* drawing = nullptr;
  if (request.kind == kNavFormEntry || request.kind == kNavDiagramEditor || request.kind == kNavWebEditor) {
    const std::optional<DWORD> drawingId = ParseId(request.id);
    drawing = drawingId ? container->Qry_DrawingById(*drawingId) : nullptr;
    if (drawing) {
      request.name = drawing->GetName();
      // A form page never stays in the web editor: whatever kind was asked for, it goes to form
      // entry or, out of that mode or without that view, to the diagram editor.
      if (IsForm(*drawing))
        request.kind = FormPagesInFormEntry() ? kNavFormEntry : kNavDiagramEditor;
    }
  } else if (request.kind == kNavAttachments && SceneTypeOf(*container) == kSceneTypeImage) {
    // For an image attachment the container is the attachment's own workbook, and its first
    // diagram is what ShowViewForKind prepares for display. Other attachments go on without a
    // drawing.
    drawing = container->Qry_Diagram(0);
  }

  if (active && m_frame.HasView(*active))
    m_frame.SendToView(*active, Messages::kViewLeaving, 0, 0);

  std::optional<FrameView> oldView;
  // Set only when the kind changes; two pages of one kind share a view, which must stay visible.
  if (request.kind != m_target.kind)
    oldView = ViewOfKind(viewKind);

  if (request.kind == kNavFirstPage) {
    // Reached only when the workbook has no first drawing. The target is not replaced and no view
    // is switched.
    UpdatePanesForKind(kNavFirstPage);
  } else {
    // Stored before the view is shown, because ShowViewForKind reads the attachment's GUID from
    // m_target.
    m_target = request;
    UpdatePanesForKind(request.kind);
    FrameView shown = FrameView::DiagramEditor;
    bool hasShown = false;
    ShowViewForKind(request.kind, drawing, shown, hasShown);
    // The old view is hidden after the new one is up, and not when both are the same. That happens
    // when the active view differs from the target's kind: with the editor active over a form
    // entry target, a diagram request shows the editor and must not hide it again.
    if (oldView && m_frame.HasView(*oldView) && !(hasShown && shown == *oldView))
      m_frame.HideView(*oldView);
    if (const std::optional<FrameView> newView = ViewOfKind(request.kind))
      m_frame.RepositionBars(ViewChildId(*newView));
    // The hint is the kind being left, not the one now shown.
    m_frame.UpdateAllViews(viewKind);
    if (m_frame.IsPropertiesBarVisible())
      m_frame.RefreshPropertiesBar();
    m_frame.UpdateTitle();
    m_frame.RefreshNavigator(rebuildNavigator);
  }
  ShowRibbonContext(request.kind);
  m_frame.InvalidateNavigator();
}

// Records what must outlive the page being left, judged by the view that was active. Sets
// rebuildNavigator when the attachment's preview is out of date and otherwise leaves it alone.
void FrameNavigation::LeaveView(int viewKind, bool& rebuildNavigator)
{
  switch (viewKind) {
  case kNavDiagramEditor: {
    // Only a window that shows the current target keeps that drawing's settings.
    EditorWindowState window;
    if (!m_frame.HasView(FrameView::DiagramEditor) || !m_frame.EditorWindow(window) ||
        IdText(window.drawingId) != m_target.id)
      break;
    m_frame.EditorWindowLeaving();
    kWrkBk* workbook = Workbook();
    // The layer id is recorded as 0 when the workbook no longer has the drawing.
    const kDrawing* drawing = workbook ? workbook->Qry_DrawingById(window.drawingId) : nullptr;
    const DWORD layer = drawing ? drawing->Qry_ActiveLayerId() : 0;
    // One record per drawing: leaving it again replaces the earlier zoom, centre and layer.
    m_sceneSettings.insert_or_assign(window.drawingId,
                                     kSceneEditSettings(window.drawingId, layer, window.zoom, window.centre));
    break;
  }
  case kNavAttachments: {
    m_attachmentWidths[m_target.id] = m_frame.ViewAreaWidth();
    const kDrawing* shown = m_frame.HasView(FrameView::Attachments) ? m_frame.AttachmentsDrawing() : nullptr;
    // The navigator's preview of the attachment is stale once the drawing changed after it was made.
    if (shown && IdText(static_cast<DWORD>(shown->Qry_CommandCounter())) != shown->Qry_Property(kPropPreviewStamp))
      rebuildNavigator = true;
    break;
  }
  case kNavWebEditor:
    // Hidden even if the next page is a web editor page too; ShowViewForKind then activates the
    // view again.
    if (m_frame.HasView(FrameView::WebEditor))
      m_frame.HideView(FrameView::WebEditor);
    break;
  default:
    break;
  }
}

// Clears away what belongs to drawing editing for the views that do not use it. The attachments
// view does not come through here, since it keeps the properties bar.
void FrameNavigation::HideEditorFamily()
{
  m_frame.ShowEditorSideWindows(false);
  m_frame.ClearPropertiesTarget();
  m_frame.ShowPropertiesBar(false);
}

// Brings up the view for the kind together with its side windows. shown and hasShown are written
// only when a view was really activated, which tells the caller whether the old view is still in
// use. The caller must have set m_target first.
void FrameNavigation::ShowViewForKind(int kind, kDrawing* drawing, FrameView& shown, bool& hasShown)
{
  const auto activate = [&](FrameView view) {
    if (!m_frame.HasView(view))
      return false;
    m_frame.ActivateView(view);
    shown = view;
    hasShown = true;
    return true;
  };
  switch (kind) {
  case kNavFormEntry:
    HideEditorFamily();
    activate(FrameView::FormEntry);
    break;
  case kNavDiagramEditor:
    // An id that names no drawing leaves the bars and views untouched and hasShown false.
    if (!drawing)
      break;
    m_frame.PrepareForView(*drawing);
    m_frame.ShowPropertiesBar(true);
    // A frame without the diagram editor still gets the properties bar, but no symbol bar owner or
    // properties target.
    if (!m_frame.HasView(FrameView::DiagramEditor))
      break;
    m_frame.GiveSymbolBarToEditor();
    activate(FrameView::DiagramEditor);
    m_frame.SetPropertiesTarget(drawing->Qry_Id());
    break;
  case kNavWebEditor:
    // The drawing is handed over before the view comes up. Without a drawing the web editor is
    // activated with whatever it held.
    if (m_frame.HasView(FrameView::WebEditor) && drawing)
      m_frame.SetWebEditorDrawing(drawing->Qry_Id());
    HideEditorFamily();
    activate(FrameView::WebEditor);
    break;
  case kNavRichText:
    HideEditorFamily();
    activate(FrameView::RichText);
    break;
  case kNavAttachments:
    m_frame.ShowEditorSideWindows(false);
    if (drawing)
      m_frame.PrepareForView(*drawing);
    m_frame.ShowPropertiesBar(true);
    if (activate(FrameView::Attachments))
      m_frame.SetAttachmentsGuid(m_target.id);
    break;
  default:
    break;
  }
}

bool FrameNavigation::FormPagesInFormEntry() const
{
  return m_formEntryMode && m_frame.HasView(FrameView::FormEntry);
}

void FrameNavigation::ShowDrawing(const kDrawing& drawing)
{
  int kind = kNavDiagramEditor;
  if (IsForm(drawing) && FormPagesInFormEntry())
    kind = kNavFormEntry;
  else if (IniReadInt("WorkbookManager", "UseZarnikDgmEditor", 0) != 0)
    kind = kNavWebEditor;
  ShowNavTarget(kind, IdText(drawing.Qry_Id()), drawing.GetName(), {}, {}, false);
}

void FrameNavigation::ShowDrawingEditor(const kDrawing& drawing)
{
  // Skips the web editor setting. A form page in form entry mode still ends in the form entry
  // view, because ShowNavTarget decides that.
  ShowNavTarget(kNavDiagramEditor, IdText(drawing.Qry_Id()), drawing.GetName(), {}, {}, false);
}

void FrameNavigation::ShowWebEditorItem(const std::string& guid)
{
  kWrkBk* workbook = Workbook();
  if (!workbook || guid.empty())
    return;
  // Drawings are named by their GUIDs, and a GUID's hexadecimal digits may come in either case.
  std::vector<DWORD> ids;
  workbook->Qry_DrawingIds(ids);
  for (DWORD id : ids) {
    const kDrawing* drawing = workbook->Qry_DrawingById(id);
    if (drawing && boost::algorithm::iequals(drawing->GetName(), guid)) {
      // The first match wins. The target takes the drawing's numeric id and its stored name, not
      // the caller's spelling of the GUID.
      ShowNavTarget(kNavWebEditor, IdText(id), drawing->GetName(), {}, {}, false);
      return;
    }
  }
}

bool FrameNavigation::ShowActiveScene(int scene)
{
  // A frame with a form entry view starts its case from the idle pass instead.
  if (m_target.kind != kNavFirstPage || m_frame.HasView(FrameView::FormEntry))
    return false;
  kWrkBk* workbook = Workbook();
  const kDrawing* diagram = workbook ? workbook->Qry_Diagram(scene) : nullptr;
  if (!diagram)
    return false;
  ShowDrawing(*diagram);
  return true;
}

void FrameNavigation::ShowAttachment(const std::string& guid)
{
  // The GUID serves as both id and name; ShowNavTarget uses the id to find the attachment's
  // workbook.
  ShowNavTarget(kNavAttachments, guid, guid, {}, {}, false);
}

void FrameNavigation::UpdatePanesForKind(int kind)
{
  // Opens the pane first and then collapses it if its stored state is 0. A pane without an entry
  // counts as 1 and stays open.
  const auto showAsStored = [this](FramePane pane, int paneId) {
    m_frame.ShowPane(pane);
    if (m_paneStates.Get(paneId) == 0)
      m_frame.CollapsePane(pane);
  };
  if (m_frame.HasPane(FramePane::Navigation)) {
    if (IsPageKind(kind))
      showAsStored(FramePane::Navigation, DockingPaneStates::kNavigationPaneId);
    else
      m_frame.ClosePane(FramePane::Navigation);
  }
  const bool editor = m_frame.HasView(FrameView::DiagramEditor);
  // The attachments view keeps the tools of its attachment in the symbols pane, in the symbol bar's
  // place: a photograph's image tools sit beside it as the symbols sit beside a drawing.
  const bool tools = m_frame.HasView(FrameView::Attachments);
  // Without a symbols pane, or without either view that fills it, there is nothing to arrange.
  if (!m_frame.HasPane(FramePane::Symbols) || (!editor && !tools))
    return;
  // The pane's contents are switched before the pane itself. In a frame with both views, an
  // attachment hides the symbol bar, shows the tools and opens the pane as stored; a rich text
  // page hides both and closes it.
  if (editor)
    m_frame.ShowEditorSideWindows(kind == kNavDiagramEditor);
  if (tools)
    m_frame.ShowToolsPane(kind == kNavAttachments);
  if ((editor && kind == kNavDiagramEditor) || (tools && kind == kNavAttachments))
    showAsStored(FramePane::Symbols, DockingPaneStates::kSymbolsPaneId);
  else
    m_frame.ClosePane(FramePane::Symbols);
}

void FrameNavigation::ShowRibbonContext(int kind)
{
  CCasebookDoc* document = m_frame.NavDocument();
  RibbonConditions conditions;
  // The kind comes from the caller, not from m_target, because the map view asks for a context of
  // its own while the target stays on the page beneath it.
  conditions.kind = kind;
  conditions.readOnly = document && document->IsReadOnly();
  conditions.hasRibbon = m_frame.HasRibbon();
  conditions.attachmentsMode = m_frame.HasView(FrameView::Attachments) ? m_frame.AttachmentsViewMode() : 0;
  conditions.formEntryMode = m_formEntryMode;
  conditions.docType = CasebookDocType(document);
  const RibbonContext context = ComputeRibbonContext(conditions);
  m_frame.ShowRibbonContext(kind, context.allow, context.context);
}

int FrameNavigation::GetNavTarget(std::string& id, std::string& name) const
{
  id = m_target.id;
  name = m_target.name;
  return m_target.kind;
}

int FrameNavigation::Qry_TargetSceneType()
{
  CCasebookDoc* document = m_frame.NavDocument();
  if (!document)
    return 0;
  if (m_target.kind == kNavAttachments) {
    kWrkBk* attachment = nullptr;
    if (kAttachColl* attachments = document->GetAttachments())
      attachments->Qry_ByProperty(kPropGuid, m_target.id, attachment);
    // An attachment without a scene type gives 0, not the default used for drawings below.
    return attachment ? SceneTypeOf(*attachment) : 0;
  }
  const kDrawing* drawing = TargetDrawing();
  if (!drawing)
    return 0;
  const int type = SceneTypeOf(*drawing);
  // An empty, zero or non-numeric property counts as 3; "10" stays 10.
  return type == 0 ? kDefaultSceneType : type;
}

kDrawing* FrameNavigation::TargetDrawing()
{
  if (m_target.kind == kNavAttachments)
    return nullptr;
  kWrkBk* workbook = Workbook();
  // The empty id of a target that shows nothing does not parse, so the result is null.
  const std::optional<DWORD> id = ParseId(m_target.id);
  return workbook && id ? workbook->Qry_DrawingById(*id) : nullptr;
}

bool FrameNavigation::GetSceneEditSettings(kSceneEditSettings& settings) const
{
  if (m_target.kind != kNavDiagramEditor)
    return false;
  // The target names its drawing by decimal text: compared as text, as the target holds it.
  for (const auto& [drawingId, record] : m_sceneSettings) {
    if (IdText(drawingId) == m_target.id) {
      settings = record;
      return true;
    }
  }
  return false;
}

std::optional<int> FrameNavigation::AttachmentViewWidth(const std::string& key) const
{
  // The key is the attachment id exactly as the target held it; a GUID in other letter case is not
  // found.
  const auto found = m_attachmentWidths.find(key);
  if (found == m_attachmentWidths.end())
    return std::nullopt;
  return found->second;
}

bool FrameNavigation::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  result = 0;
  switch (msg) {
  case Messages::kOpenPage: {
    // The message carries a heap string that this side now owns and deletes on every path. The
    // sender must allocate it with new and not use it afterwards; null counts as empty text.
    const std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(lParam));
    OpenPage(static_cast<int>(wParam), text ? *text : std::string());
    return true;
  }
  case Messages::kShowAttachment: {
    const std::unique_ptr<std::string> guid(reinterpret_cast<std::string*>(lParam));
    CCasebookDoc* document = m_frame.NavDocument();
    kAttachColl* attachments = document ? document->GetAttachments() : nullptr;
    kWrkBk* attachment = nullptr;
    // The attachment is looked up first because ShowNavTarget resets the target when it cannot
    // find one. An unknown GUID thus leaves the current page alone.
    if (guid && attachments && attachments->Qry_ByProperty(kPropGuid, *guid, attachment) && attachment)
      ShowAttachment(*guid);
    return true;
  }
  case Messages::kInsertForm:
    InsertDrawing(reinterpret_cast<IDrawing*>(wParam), reinterpret_cast<IDrawing*>(lParam));
    return true;
  case Messages::kStepForm:
    StepForm(wParam != 0, lParam);
    return true;
  case Messages::kReplaceShown:
    ReplaceShown(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
    return true;
  case Messages::kGuidsReplaced:
    // Unlike the strings above, the map is only borrowed: it stays the sender's and must live
    // until the call returns.
    if (lParam)
      GuidsReplaced(*reinterpret_cast<const std::map<std::string, std::string>*>(lParam));
    return true;
  case Messages::kLayerTab:
    result = OnLayerTab();
    return true;
  case Messages::kForwardLayerTab:
    m_forwardLayerTab = lParam != 0;
    return true;
  case Messages::kMapShow:
    MapShow(wParam);
    return true;
  case Messages::kMapLoadPage:
    if (m_frame.HasView(FrameView::Map) && m_frame.MapHasBrowser())
      m_frame.MapLoadProgramPage(kMapPage);
    return true;
  case Messages::kMapSaveImage:
    if (m_frame.HasView(FrameView::Map) && m_frame.MapHasBrowser()) {
      // Set before the script starts, since MapSaved ignores an image that arrives while no
      // capture is pending. The answer 1 says the capture was started, not that it is finished.
      m_mapCapturePending = true;
      m_frame.MapRunScript(kSaveImageScript);
      result = 1;
    }
    return true;
  case Messages::kMapSaved:
    result = MapSaved(wParam);
    return true;
  case Messages::kMapDone:
    MapDone();
    return true;
  default:
    return false;
  }
}

// For a diagram the text is the drawing's name, and ShowDrawing still picks the view. For rich
// text it is "id;name;key3;key4", where absent parts are empty: "a;b" leaves both keys empty.
// Other kinds are ignored.
void FrameNavigation::OpenPage(int kind, const std::string& text)
{
  if (kind == kNavDiagramEditor) {
    kWrkBk* workbook = Workbook();
    if (const kDrawing* drawing = workbook ? workbook->Qry_DrawingByName(text) : nullptr)
      ShowDrawing(*drawing);
  } else if (kind == kNavRichText) {
    ShowNavTarget(kNavRichText, Part(text, 0), Part(text, 1), Part(text, 2), Part(text, 3), false);
  }
}

void FrameNavigation::InsertDrawing(IDrawing* reference, IDrawing* added)
{
  // The frame owns the new drawing whatever happens to it.
  std::unique_ptr<IDrawing> owned(added);
  kWrkBk* workbook = Workbook();
  auto* anchor = dynamic_cast<kDrawing*>(reference);
  // Every early return here deletes the added drawing through `owned`. The class is tested before
  // release, which is what makes the static_cast below valid.
  if (!workbook || !anchor || !dynamic_cast<kDrawing*>(owned.get()))
    return;
  std::unique_ptr<kDrawing> drawing(static_cast<kDrawing*>(owned.release()));
  kDrawing* inserted = workbook->Exec_InsertDrawingAfter(std::move(drawing), anchor->Qry_Id());
  // Names are assigned before the drawing is shown, because the target stores the name and
  // StepForm finds its place by it.
  workbook->Exec_AssignDrawingNames(m_frame.NavDocument());
  m_frame.RebuildNavigator();
  ShowDrawing(*inserted);
}

// Moves to the nearest form before or after the current one that is not hidden, without wrapping
// round. With forms A, B, C and B shown, forward tries C; if C is hidden the index reaches 3 and
// nothing changes.
void FrameNavigation::StepForm(bool forward, LPARAM followUp)
{
  kWrkBk* workbook = Workbook();
  if (m_target.kind != kNavFormEntry || !workbook)
    return;
  std::vector<std::string> forms;
  workbook->Qry_FormNames(forms);
  // The position is found by name, so a target whose name is not among the forms cannot be stepped
  // from.
  const auto current = std::find(forms.begin(), forms.end(), m_target.name);
  if (current == forms.end())
    return;
  const auto step = [&](std::ptrdiff_t at) { return forward ? at + 1 : at - 1; };
  // Signed indexes let the backward walk end at -1.
  for (std::ptrdiff_t at = step(current - forms.begin()); at >= 0 && at < std::ssize(forms); at = step(at)) {
    const kDrawing* form = workbook->Qry_DrawingByName(forms[static_cast<std::size_t>(at)]);
    if (!form || form->Qry_Flag(1, ShapeFlag::kHideInFrmEditor) != 0)
      continue;
    ShowDrawing(*form);
    // The low word of followUp is a message number, the high word its argument: kTestValues with a
    // high word of 2 posts that message with lParam 2. It is posted after ShowDrawing, so the new
    // form is already the target.
    const UINT next = LOWORD(static_cast<DWORD>(followUp));
    if (forward && next == Messages::kTestValues && m_frame.HasView(FrameView::FormEntry))
      m_frame.PostToFormEntryWindow(Messages::kTestValues, 0, HIWORD(static_cast<DWORD>(followUp)));
    return;
  }
}

void FrameNavigation::ReplaceShown(DWORD show, DWORD expected)
{
  kWrkBk* workbook = Workbook();
  // Acts only while the expected drawing is still the target; if the user has moved on, the
  // request is dropped.
  if (m_target.id != IdText(expected) || !workbook)
    return;
  if (const kDrawing* drawing = workbook->Qry_DrawingById(show))
    ShowDrawing(*drawing);
}

void FrameNavigation::GuidsReplaced(const std::map<std::string, std::string>& replaced)
{
  // Only exact matches change. Without this the target would go on naming a GUID that has been
  // replaced, and looking it up would fail.
  if (const auto id = replaced.find(m_target.id); id != replaced.end())
    m_target.id = id->second;
  if (const auto key4 = replaced.find(m_target.key4); key4 != replaced.end())
    m_target.key4 = key4->second;
  if (CCasebookDoc* document = m_frame.NavDocument())
    document->Exec_InitDocScripts();
  m_frame.RebuildNavigator();
  m_frame.RefreshNavigator(false);
}

LRESULT FrameNavigation::OnLayerTab()
{
  if (!m_frame.IsFrameCreated())
    return 0;
  const int tab = m_frame.ActiveLayerTab();
  if (tab == -1) {
    QLOG(kLogError) << "Layer tab returned an error";
    return 1;
  }
  if (!m_frame.HasView(FrameView::DiagramEditor))
    return 0;
  // The tab belongs to the editor, so a hidden editor is shown again first, without being made
  // active. This happens even when forwarding is off; then only the message is withheld.
  if (!m_frame.IsViewVisible(FrameView::DiagramEditor)) {
    m_frame.ShowView(FrameView::DiagramEditor);
    m_frame.ShowPropertiesBar(true);
    m_frame.LayOut();
  }
  if (m_forwardLayerTab)
    m_frame.SendToView(FrameView::DiagramEditor, Messages::kLayerTab, static_cast<WPARAM>(tab), 0);
  return 0;
}

void FrameNavigation::MapShow(WPARAM request)
{
  if (m_frame.HasView(FrameView::DiagramEditor)) {
    // The selection is dropped while the editor is still visible, and a visible properties bar is
    // refreshed to match.
    m_frame.EditorDeselectAll();
    if (m_frame.IsPropertiesBarVisible())
      m_frame.RefreshPropertiesBar();
    m_frame.HideView(FrameView::DiagramEditor);
  }
  if (!m_frame.HasView(FrameView::Map))
    return;
  if (m_frame.MapHasBrowser())
    m_frame.MapPassRequest(request);
  m_frame.ActivateView(FrameView::Map);
  // m_target is not changed, so the page under the map remains the target for the return.
  ShowRibbonContext(kNavMapContext);
  m_frame.LayOut();
}

LRESULT FrameNavigation::MapSaved(WPARAM wParam)
{
  // Answers 0 when no capture is waiting, for instance after the user has left the map.
  if (!m_mapCapturePending)
    return 0;
  // The frame is told first, so MapDone clears the pending flag and brings the editor back before
  // the windows receive the image.
  m_frame.SendToFrame(Messages::kMapDone, 0, 0);
  m_frame.SendToMainWindowDescendants(Messages::kMapImage, wParam, 0);
  return 1;
}

void FrameNavigation::MapDone()
{
  // Also ends a capture that gave no image: a save reported after this is ignored.
  m_mapCapturePending = false;
  if (m_frame.HasView(FrameView::Map))
    m_frame.HideView(FrameView::Map);
  if (!m_frame.HasView(FrameView::DiagramEditor))
    return;
  m_frame.ActivateView(FrameView::DiagramEditor);
  ShowRibbonContext(kNavDiagramEditor);
  m_frame.LayOut();
}
