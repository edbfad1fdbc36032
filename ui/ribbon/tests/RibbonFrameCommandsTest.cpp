// The ribbon's commands sent to the control's editor frame on a casebook the way the ribbon sends
// them. The sweep takes every command of the ribbon's tabs, of the popups its drop-down buttons open
// and of the backstage, with no selection and with the scene's shapes selected: a command whose button
// the shown ribbon lacks is "hidden", one the frame's update handlers disable is "disabled" (a user can
// press neither); every other one must be handled, set off no toolkit assertion, end the dialog it
// opens with Cancel and leave no window behind. The table of outcomes goes to the build's run folder
// (command-sweep.txt).

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/commands/DrawingCommands.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RunPictures.h"
#include "ui/backstage/ExportTargets.h"
#include "ui/backstage/HelpWidgets.h"
#include "ui/ribbon/RibbonTables.h"
#include "ui/ribbon/tests/EditorShellFixture.h"
#include "wx/WxResources.h"
#include "wx/tests/ModalDialogCanceller.h"
#include "wx/tests/ToolkitAssertions.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/weakref.h>

namespace ribbon_frame_commands_test {
namespace {

class RibbonFrameCommandsTest : public EditorShellFixture {};

std::string Lines(const std::vector<std::string>& lines)
{
  std::string all;
  for (const std::string& line : lines)
    all += line + "\n";
  return all;
}

// MANAGE › "Save as Template" opens "Template Properties" over the frame; cancelled, nothing is saved
// and the toolkit found nothing wrong in how the dialog was built.
TEST_F(RibbonFrameCommandsTest, SaveAsTemplateOpensItsDialogWithoutAToolkitAssertion)
{
  AddBox(SRect(0, 100, 100, 0));
  kCtrlEditDrawingFrame& frame = OpenEditor();
  ASSERT_TRUE(Enabled(frame, Commands::kSaveAsTemplate));
  const ToolkitAssertions assertions;
  ModalDialogCanceller dialogs;
  EXPECT_TRUE(Command(frame, Commands::kSaveAsTemplate));
  Settle();
  EXPECT_EQ(dialogs.Cancelled(), 1) << "the dialog showed and was cancelled";
  EXPECT_TRUE(ToolkitAssertions::Seen().empty()) << Lines(ToolkitAssertions::Seen());
}

// A command swept and the ribbon button that reaches it: its own, or the drop-down button whose popup
// holds it; 0 for the backstage's, which the backstage always shows.
struct SweptCommand {
  UINT command;
  UINT button;
};

void AddMenuCommands(const wxMenu& menu, UINT button, std::vector<SweptCommand>& commands)
{
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->GetSubMenu() != nullptr)
      AddMenuCommands(*item->GetSubMenu(), button, commands);
    else if (!item->IsSeparator())
      commands.push_back({static_cast<UINT>(item->GetId()), button});
  }
}

// The ribbon's commands in the order of its tabs, a drop-down button's popup items in place of the
// button, then the backstage's: the Export page's targets of a casebook, the Print page's button, the
// Help page's widgets and Options; each once.
std::vector<SweptCommand> SweptCommands()
{
  std::vector<SweptCommand> all;
  for (const RibbonTab& tab : RibbonTabOrder(MakeRibbonTabRecords()))
    for (const RibbonGroup& group : tab.groups)
      for (const RibbonItem& item : group.items) {
        const std::unique_ptr<wxMenu> popup(item.factory != nullptr ? LoadMenu(item.commandId) : nullptr);
        if (popup)
          AddMenuCommands(*popup, item.commandId, all);
        else
          all.push_back({item.commandId, item.commandId});
      }
  for (const BackstageExportTarget& target : ExportTargetsFor(CCasebookDoc::kDocTypeCasebook, {}, {}, {}))
    all.push_back({target.Command(), 0});
  all.push_back({Commands::kFilePrint, 0});
  const kGlobals* globals = GetCurrentGlobals();
  for (const HelpWidgetSpec& widget :
       AvailableHelpWidgets(globals != nullptr ? globals->GetHelpFiles() : HelpFiles{},
                            [](const std::string& path) { return std::filesystem::exists(path); }))
    all.push_back({widget.command, 0});
  all.push_back({Commands::kOptions, 0});
  std::vector<SweptCommand> commands;
  std::set<UINT> seen;
  for (const SweptCommand& swept : all)
    if (seen.insert(swept.command).second)
      commands.push_back(swept);
  return commands;
}

void AddButtons(const wxWindow& window, std::set<UINT>& buttons)
{
  if (const auto* bar = dynamic_cast<const wxRibbonButtonBar*>(&window))
    for (std::size_t n = 0; n < bar->GetButtonCount(); ++n)
      buttons.insert(static_cast<UINT>(bar->GetItemId(bar->GetItem(n))));
  for (const wxWindow* child : window.GetChildren())
    AddButtons(*child, buttons);
}

// The buttons on the ribbon's shown tabs: what the view shown lets a user press.
std::set<UINT> RibbonButtons(const kCtrlEditDrawingFrame& frame)
{
  std::set<UINT> buttons;
  wxRibbonBar* bar = frame.GetRibbonBar() != nullptr ? frame.GetRibbonBar()->GetRibbon() : nullptr;
  for (std::size_t page = 0; bar != nullptr && page < bar->GetPageCount(); ++page)
    if (bar->IsPageShown(page))
      AddButtons(*bar->GetPage(page), buttons);
  return buttons;
}

std::set<wxWindow*> ShownTopLevelWindows()
{
  std::set<wxWindow*> shown;
  for (wxWindow* window : wxTopLevelWindows)
    if (window->IsShown() && !window->IsBeingDeleted())
      shown.insert(window);
  return shown;
}

class CommandSweepTest : public RibbonFrameCommandsTest {
protected:
  CommandSweepTest() { AddBox(SRect(0, 100, 100, 0)); }

  // The editor on the casebook as it was, with the scene's shapes selected or none; a frame whose
  // scene a command changed, or that a command ended, is discarded and opened again.
  kCtrlEditDrawingFrame* Open(bool selected)
  {
    if (m_frame == nullptr || !m_control->IsEditorOpen() || Enabled(*m_frame, Commands::kEditUndo)) {
      EXPECT_TRUE(CloseEditor()) << "the editor ends";
      OpenEditor();
    }
    if (m_frame == nullptr || RibbonButtons(*m_frame).empty())
      return nullptr;
    if (selected)
      Command(*m_frame, Commands::kEditSelectAll);
    else
      Scene().Exec_DeselectAll(Context());
    return Scene().Qry_HasSelection() == selected ? m_frame : nullptr;
  }
  // The context of the diagram editor view's drawing window.
  kDrawWndContext& Context()
  {
    kDrawing* drawing = nullptr;
    kDrawWndContext* context = nullptr;
    const IFrameView* view = m_frame->GetView(FrameView::DiagramEditor);
    return view != nullptr && view->DrawingWindowTarget(drawing, context) && context ? *context : m_noContext;
  }

  // One command in one selection state: its outcome for the table; faults are test failures.
  std::string Run(const SweptCommand& swept, bool selected)
  {
    const std::string name = std::to_string(swept.command) + (selected ? " selected" : " none");
    kCtrlEditDrawingFrame* frame = Open(selected);
    if (frame == nullptr) {
      ADD_FAILURE() << name << ": the editor does not open in that state";
      return "not-opened";
    }
    if (swept.button != 0 && !RibbonButtons(*frame).contains(swept.button))
      return "hidden";
    if (!Enabled(*frame, static_cast<int>(swept.command)))
      return "disabled";
    const wxWeakRef<wxWindow> sent(frame);
    const std::set<wxWindow*> before = ShownTopLevelWindows();
    const ToolkitAssertions assertions;
    const MessageBoxRecorder boxes(IDCANCEL);
    const UserProgramOpener opener = SetUserProgramOpener([](const std::string&) { return true; });
    ModalDialogCanceller dialogs;
    const bool handled = Command(*frame, static_cast<int>(swept.command));
    Settle();
    SetUserProgramOpener(opener);
    EXPECT_TRUE(handled) << name << ": enabled but not handled";
    EXPECT_TRUE(ToolkitAssertions::Seen().empty()) << name << ":\n" << Lines(ToolkitAssertions::Seen());
    std::string left;
    for (wxWindow* window : ShownTopLevelWindows())
      if (!before.contains(window) && window != sent.get()) {
        left += " \"" + window->GetLabel().utf8_string() + "\"";
        window->Destroy();
      }
    EXPECT_TRUE(left.empty()) << name << ": left windows behind:" << left;
    std::string outcome = handled ? "handled" : "not-handled";
    if (dialogs.Cancelled() > 0)
      outcome += "+dialog";
    if (!boxes.shown.empty())
      outcome += "+message";
    if (!sent)
      outcome += "+closed";
    return outcome;
  }

  kDrawWndContext m_noContext;
};

TEST_F(CommandSweepTest, EveryEnabledCommandIsHandledWithoutAFaultWithAndWithoutASelection)
{
  const std::vector<SweptCommand> commands = SweptCommands();
  ASSERT_GT(commands.size(), 50u);
  std::ofstream table(std::filesystem::path(RunPicture("command-sweep")).replace_extension(".txt"));
  table << "command\tnone\tselected\n";
  for (const SweptCommand& swept : commands) {
    const std::string none = Run(swept, false);
    const std::string selected = Run(swept, true);
    table << swept.command << '\t' << none << '\t' << selected << std::endl;
  }
}

}  // namespace
}  // namespace ribbon_frame_commands_test
