// The editor frame's close request and the process-wide closing flag that orders close requests
// arriving while a frame waits in its save question.

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/seams/module/ICasebookCloud.h"
#include "core/commands/StandardCommands.h"
#include "core/documents/OpenNewDocument.h"

#include <wx/event.h>

namespace {

// The document property that holds the upload location of a casebook opened from the casebook server.
constexpr std::uint16_t kPropServerLocation = 29;

// Main thread only: every frame closes on the user-interface thread.
bool g_closing = false;

// Clears the flag on every way out of the close request.
class ClosingScope {
public:
  ClosingScope() { g_closing = true; }
  ~ClosingScope() { g_closing = false; }
  ClosingScope(const ClosingScope&) = delete;
  ClosingScope& operator=(const ClosingScope&) = delete;
};

void Stay(wxCloseEvent& event)
{
  if (event.CanVeto())
    event.Veto();
}

}  // namespace

int CFrameCommon::OpenDocumentCount()
{
  return OpenDocumentCountNow().value_or(0);
}

bool CFrameCommon::IsClosingInProgress()
{
  return g_closing;
}

void CFrameCommon::OnClose(wxCloseEvent& event)
{
  const void* address = this;
  QLOG(kLogInfo) << "FrameAddr: " << address;
  CAppCommon* app = GetAppCommon();
  if (g_closing) {
    QLOG(kLogInfo) << "OnClose: AddFramePendingClose: " << address;
    if (app)
      app->AddFramePendingClose(this);
    Stay(event);
    return;
  }
  QLOG(kLogInfo) << "OnClose: First call: " << address;
  const ClosingScope closing;

  if (m_printPreview) {
    wxCommandEvent* closePreview = new wxCommandEvent(wxEVT_MENU, Commands::kPreviewClose);
    m_printPreview->GetEventHandler()->QueueEvent(closePreview);
    Stay(event);
    return;
  }
  // The views hand back what only they hold before the save question, so that the save sees it.
  for (int view = 0; view < kFrameViewCount; ++view)
    if (IFrameView* part = GetView(static_cast<FrameView>(view)))
      part->StoreBeforeClose();
  CCasebookDoc* document = m_document;
  if (!document) {
    Destroy();
    return;
  }
  // A casebook the host opened for a server action closes like a local one: the server location only
  // counts when the frame's server client holds no action.
  const ICasebookCloud* cloud = GetCasebookCloud();
  const bool serverAction = cloud && cloud->GetAction() != 0;
  const std::string serverLocation = serverAction ? std::string() : document->GetDocProperty(kPropServerLocation);
  const bool otherDocuments = OpenDocumentCount() > 1;
  if (document->IsReadOnly()) {
    if (otherDocuments && app)
      app->SetMainWindow(nullptr);
    CloseDocumentAndFrame();
    return;
  }
  if (otherDocuments || !serverLocation.empty()) {
    if (!document->SaveModified()) {
      Stay(event);
      return;
    }
    if (app)
      app->SetMainWindow(nullptr);
    CloseDocumentAndFrame();
    return;
  }
  if (app && !app->GetMainWindow())
    app->SetMainWindow(this);
  if (!document->SaveModified()) {
    Stay(event);
    return;
  }
  CloseDocumentAndFrame();
}

void CFrameCommon::CloseDocumentAndFrame()
{
  CCasebookDoc* document = m_document;
  m_document = nullptr;
  Destroy();
  if (document)
    document->OnCloseDocument();
}
