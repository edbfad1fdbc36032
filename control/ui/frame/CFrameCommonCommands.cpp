// The editor frame's casebook commands as its menus and ribbon reach them, and the frame's messages
// that open a casebook from a workbook and load a zeruriz's customisations.

#include "casebook/document/CCasebookDoc.h"
#include "control/framecommands/FrameCommands.h"
#include "control/framecommands/FrameDrawingCommands.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/windowcommands/ICommandState.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/documents/OpenNewDocument.h"
#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

#include <memory>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/weakref.h>

namespace {

// A control of the frame's menus or ribbon as the command rules set it.
class FrameUpdateState : public ICommandState {
public:
  FrameUpdateState(wxUpdateUIEvent& event, wxEvtHandler& frame) : m_event(event), m_frame(frame) {}
  UINT Qry_Id() const override { return static_cast<UINT>(m_event.GetId()); }
  void Enable(bool on) override { m_event.Enable(on); }
  void SetCheck(bool on) override { m_event.Check(on); }
  void SetText(const std::string& text) override { m_event.SetText(wxString::FromUTF8(text)); }
  void SetDescription(const std::string&) override {}
  // The menu is being walked while it is updated, so the item goes once the walk is over; a ribbon
  // control is no menu and stays.
  void RemoveFromMenu() override
  {
    auto* menu = wxDynamicCast(m_event.GetEventObject(), wxMenu);
    if (!menu)
      return;
    const wxWeakRef<wxMenu> kept(menu);
    const int id = m_event.GetId();
    m_frame.CallAfter([kept, id] {
      if (kept && kept->FindItem(id))
        kept->Destroy(id);
    });
  }

private:
  wxUpdateUIEvent& m_event;
  wxEvtHandler& m_frame;
};

HelpFiles CurrentHelpFiles()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetHelpFiles() : HelpFiles{};
}

}  // namespace

FrameCommandFacts CFrameCommon::CommandFacts()
{
  FrameCommandFacts facts = FrameCommandFacts::Of(m_document, m_navigation.IsFormEntryMode(), OpenDocumentCount());
  facts.helpFiles = CurrentHelpFiles();
  FrameCommands::AddEditorDrawingFacts(facts, EditorDrawing());
  return facts;
}

void CFrameCommon::OnUpdateFrameCommand(wxUpdateUIEvent& event)
{
  // The active view's commands first, as for running them.
  IFrameView* view = m_activeView ? GetView(*m_activeView) : nullptr;
  if (view && view->Window() && view->OfferUpdate(event))
    return;
  if (!FrameCommands::HasState(static_cast<UINT>(event.GetId()))) {
    event.Skip();
    return;
  }
  FrameUpdateState state(event, *this);
  FrameCommands::Update(state, CommandFacts());
}

bool CFrameCommon::ExecuteFrameCommand(UINT id)
{
  switch (id) {
  case Commands::kHelp:
  case Commands::kHelpTopics:
  case Commands::kHelpIndex:
  case Commands::kUsersGuide:
  case Commands::kQuickStart:
  case Commands::kTipSheet:
  case Commands::kReleaseNotes:
    FrameCommands::OpenDocument(id, CurrentHelpFiles());
    return true;
  case Commands::kCaseManager:
    OnCaseManager();
    return true;
  default:
    return ExecuteFrameTool(id) || FrameCommands::Execute(id, m_document, m_navigation);
  }
}

LRESULT CFrameCommon::OnNewFromWorkbook(LPARAM lParam)
{
  const std::unique_ptr<std::string> owned(reinterpret_cast<std::string*>(lParam));
  const std::string path = owned ? *owned : std::string();
  CAppCommon* app = GetAppCommon();
  if (FileExists(path)) {
    if (app)
      app->OpenNewDocument(path, "");
  } else {
    QLOG(kLogError) << "Failed to import workbook " << path << "; file does not exist";
  }
  return 0;
}

void CFrameCommon::OnLoadCustomizations()
{
  if (!m_document)
    return;
  // GetDocType works the type out and stores it when property 22 is 0.
  if (m_document->GetDocType() != CCasebookDoc::kDocTypeCasebook)
    return;
  m_document->LoadZerurizCustomizations(2);
  PostMessage(Messages::kRefreshNavigator, 0, 0);
}
