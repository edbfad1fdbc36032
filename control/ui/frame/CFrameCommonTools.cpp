// The editor frame's commands on attachments, imports and the editor's drawing, the web pages, the
// about box and help requests, and message 1775 through which a file is attached.

#include "casebook/document/CCasebookDoc.h"
#include "control/framecommands/AboutBox.h"
#include "control/framecommands/FrameAttachments.h"
#include "control/framecommands/FrameCommands.h"
#include "control/framecommands/FrameDrawingCommands.h"
#include "control/framecommands/FrameImport.h"
#include "control/framecommands/FrameWebPages.h"
#include "control/framecommands/ImageThumbnailForm.h"
#include "control/ui/frame/CFrameCommon.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "drawing/workbook/kWrkBk.h"

#include <wx/cshelp.h>
#include <wx/statusbr.h>

namespace {

// The frame's navigator bar as the attachment commands reach it.
class FrameAttachmentsNavigator : public IAttachmentsNavigator {
public:
  // Borrows the frame and the bar, so it must not outlive the command or attach call that builds
  // it on the stack. A null bar is accepted: the two attachment calls then do nothing.
  FrameAttachmentsNavigator(const IFirstUseFrame& frame, IFrameNavigatorBar* bar) : m_frame(frame), m_bar(bar) {}
  bool HasWindow() const override { return m_frame.HasNavigatorWindow(); }
  void RebuildAttachmentsView() override
  {
    if (m_bar)
      m_bar->RebuildAttachmentsView();
  }
  void ScrollToAttachment(const std::string& key) override
  {
    if (m_bar)
      m_bar->ScrollToAttachment(key);
  }

private:
  const IFirstUseFrame& m_frame;
  IFrameNavigatorBar* m_bar;
};

}  // namespace

// The id comes from the editor's own window state, not from the navigation target, so this is the
// drawing the editor has loaded. Null without an editor window, without a document, or when the
// document's workbook is no kWrkBk.
kDrawing* CFrameCommon::EditorDrawing() const
{
  const IFrameView* editor = GetView(FrameView::DiagramEditor);
  EditorWindowState state;
  if (!editor || !editor->EditorWindow(state) || !m_document)
    return nullptr;
  auto* workbook = dynamic_cast<kWrkBk*>(m_document->GetWrkBk());
  return workbook ? workbook->Qry_DrawingById(state.drawingId) : nullptr;
}

// True means the id is one of this switch's cases, even when there was no document or drawing to
// work on. False lets ExecuteFrameCommand pass the id on to FrameCommands::Execute.
bool CFrameCommon::ExecuteFrameTool(UINT id)
{
  switch (id) {
  case Commands::kImport:
    FrameCommands::RunImport();
    return true;
  case Commands::kAddAttachment:
    if (m_document) {
      FrameAttachmentsNavigator navigator(*this, m_navigatorBar.get());
      FrameAttachments::AddAttachments(*m_document, m_navigation, navigator);
    }
    return true;
  case Commands::kBasicTools:
    // The editor repaints only when EndBasicTool reports true. EditorDrawing gives a drawing only
    // if the editor answered for its window, which is why Window() is used here without a test.
    if (kDrawing* drawing = EditorDrawing(); drawing && FrameCommands::EndBasicTool(*drawing))
      if (IFrameView* editor = GetView(FrameView::DiagramEditor))
        editor->Window()->Refresh();
    return true;
  case Commands::kDrawingOptions:
    // The options belong to the drawing window of the diagram editor or of the attachments view.
    if (m_activeView == FrameView::DiagramEditor || m_activeView == FrameView::Attachments) {
      kDrawing* drawing = nullptr;
      kDrawWndContext* context = nullptr;
      // DrawingWindowTarget can succeed with a null drawing, before the view has loaded one, so
      // the drawing is tested as well.
      if (const IFrameView* view = GetView(*m_activeView);
          view && view->DrawingWindowTarget(drawing, context) && drawing)
        FrameCommands::ShowDrawingOptions(*drawing, context);
    }
    return true;
  case Commands::kProductPage:
  case Commands::kCompanyPage:
    FrameCommands::OpenWebPage(id);
    return true;
  case Commands::kAppAbout:
    ShowAboutBox();
    return true;
  case Commands::kContextHelp: {
    // The pointer asks for help; the window clicked sends its help request up to the frame.
    wxContextHelp help(this, true);
    return true;
  }
  default:
    return false;
  }
}

// Takes the same way as the help command of the menu. The event is not skipped, so it climbs no
// further.
void CFrameCommon::OnHelpRequest(wxHelpEvent&)
{
  ExecuteFrameCommand(Commands::kHelp);
}

void CFrameCommon::Exec_UpdateImageThumbnailForm()
{
  if (m_document)
    RefillImageThumbnailForm(*m_document, m_navigation);
}

// Returns the name AttachFile gives, or an empty string without a document.
std::string CFrameCommon::Exec_AttachFile(const std::string& file)
{
  if (!m_document)
    return {};
  FrameAttachmentsNavigator navigator(*this, m_navigatorBar.get());
  return FrameAttachments::AttachFile(*m_document, file, m_navigation, navigator);
}

// Both parameters are pointers to strings the sender keeps: lParam is the path to attach, wParam
// an optional place for the resulting name. Nothing is deleted here, unlike in OnNewFromWorkbook,
// which takes over its string.
LRESULT CFrameCommon::OnAttachFile(WPARAM wParam, LPARAM lParam)
{
  const auto* path = reinterpret_cast<const std::string*>(lParam);
  if (!path)
    return 0;
  const std::string name = Exec_AttachFile(*path);
  // The sender's string stays untouched when nothing was attached, and the result is 0 either way,
  // so a sender that needs to know should start with an empty string.
  if (auto* out = reinterpret_cast<std::string*>(wParam); out && !name.empty())
    *out = name;
  return 0;
}

void CFrameCommon::SetStatusPaneText(const std::string& text)
{
  if (wxStatusBar* bar = GetStatusBar())
    bar->SetStatusText(wxString::FromUTF8(text), 0);
}

void CFrameCommon::InvalidateDrawingWindow()
{
  const IFrameView* view = m_activeView ? GetView(*m_activeView) : nullptr;
  if (wxWindow* window = view ? view->DrawingWindow() : nullptr)
    window->Refresh();
}
