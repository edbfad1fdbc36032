/*
 * Plugs the program's dialogs into the slots through which other code asks for them. Each slot
 * gets a small function object that checks CanShowDialogs, picks a parent window and forwards to
 * the function that runs the dialog. Slots holding several callbacks are read, partly changed and
 * written back. IsGeneralDialogsInstalled later recognises the objects by their concrete type, and
 * the folder chooser alone keeps the callback it replaces as a fallback.
 */
#include "ui/dialogs/GeneralDialogsInstall.h"

#include "control/firstuse/CaseDialogs.h"
#include "control/framecommands/AboutBox.h"
#include "control/ui/frame/EditorFrameWindows.h"
#include "core/seams/desktop/CommandPrompt.h"
#include "core/seams/desktop/FolderPicker.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "forms/ui/dialogs/CFormItemPropEditorDlg.h"
#include "templates/manager/CTemplateMgr.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/ui/TemplateSelectSubDialogs.h"
#include "ui/dialogs/CAboutBox.h"
#include "ui/dialogs/CDlgBrowseForFolder.h"
#include "ui/dialogs/CDlgStartupZerurizSelection.h"
#include "ui/dialogs/CImageExportDlg.h"
#include "ui/dialogs/CSplashScreenDlg.h"
#include "ui/dialogs/CTemplateEditDlg.h"
#include "ui/dialogs/kChecklistDlg.h"
#include "ui/dialogs/kCommandDlg.h"
#include "ui/dialogs/kEditShapeTextDlg.h"
#include "ui/dialogs/kEditTextDlg.h"
#include "ui/dialogs/kRotateDiagramDlg.h"

#include <utility>
#include <wx/app.h>
#include <wx/thread.h>
#include <wx/window.h>

namespace general_dialogs_install {
namespace {

// Whether a modal dialog can run here: a toolkit application on its main thread.
bool CanShowDialogs()
{
  return wxTheApp != nullptr && wxIsMainThread();
}

// The window a dialog stands over: the active window's frame, else the main window.
wxWindow* ActiveParent()
{
  // The active window may be a control deep inside a frame, so its top-level parent is taken. The
  // result can be null when the application has no top window either.
  if (wxWindow* active = wxGetActiveWindow())
    return wxGetTopLevelParent(active);
  return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

// The openers, as types of their own so that the probe can tell them installed.
struct DrawingCommandDialog {
  bool operator()(IDrawingWindow*, const std::string& prompt, std::string& text) const
  {
    // When dialogs cannot run, the && stops before a parent is looked up; the caller gets false,
    // the same answer as for a dialog that was not accepted, and the text keeps its value.
    return CanShowDialogs() && RunCommandDialog(ActiveParent(), prompt, text);
  }
};

struct ConsoleCommandDialog {
  bool operator()(const std::string& prompt, std::string& text) const
  {
    return CanShowDialogs() && RunCommandDialog(ActiveParent(), prompt, text);
  }
};

struct ExportOptionsDialog {
  bool operator()(void* owner, ExportOptionTexts& texts, const std::vector<imageColorBits>& palettes) const
  {
    // The owner stays untyped: combining void* with the wxWindow* from ActiveParent makes the
    // whole conditional a void*.
    return CanShowDialogs() && RunImageExportDialog(owner != nullptr ? owner : ActiveParent(), texts, palettes);
  }
};

struct ColumnChecklist {
  bool operator()(const std::string& title, const std::vector<std::string>& captions,
                  std::vector<std::string>& ticked) const
  {
    return CanShowDialogs() && RunChecklistDialog(ActiveParent(), title, captions, ticked);
  }
};

struct ShapeTextDialog {
  bool operator()(kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path) const
  {
    return CanShowDialogs() && RunEditShapeTextDialog(ActiveParent(), drawing, shape, path);
  }
};

struct FormattedTextDialog {
  bool operator()(kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path, double* textZoom) const
  {
    // A null zoom counts as 1.0. The conditional yields a copy of the number, so the caller's zoom
    // cannot be changed through it.
    return CanShowDialogs() &&
           RunEditTextDialog(ActiveParent(), drawing, shape, path, textZoom != nullptr ? *textZoom : 1.0);
  }
};

struct TemplateRotation {
  bool operator()(wxWindow* parent, const CTemplateInfo& info, std::int16_t& degrees) const
  {
    // The caller's parent wins; the active window is used only when none was given.
    return CanShowDialogs() &&
           RunRotateDiagramDialog(parent != nullptr ? parent : ActiveParent(), info.GetTemplatePath(), degrees);
  }
};

struct TemplateEdit {
  // Asked on each call rather than at installation, so the dialog works with whichever manager
  // exists when the user opens it.
  std::function<CTemplateMgr*()> templates;

  bool operator()(wxWindow* parent, const CTemplateInfo& info, TemplateEditOutcome& outcome) const
  {
    // Groups as (CanShowDialogs() && templates) ? templates() : nullptr. An empty function is
    // therefore not called, which would throw, and a missing manager ends in false without a
    // dialog.
    CTemplateMgr* manager = CanShowDialogs() && templates ? templates() : nullptr;
    return manager != nullptr && ShowTemplateEditDialog(parent != nullptr ? parent : ActiveParent(), info,
                                                        manager->GetTemplateDictionary(), outcome);
  }
};

struct StartupSelection {
  bool operator()() const { return CanShowDialogs() && RunStartupZerurizSelection(ActiveParent()); }
};

struct AboutBox {
  void operator()() const
  {
    if (CanShowDialogs())
      RunAboutBox();
  }
};

struct FolderChooser {
  // The picker that was installed earlier; it may be empty.
  FolderPicker before;

  std::string operator()(void* owner, const std::string& title, unsigned flags, const std::string& folder) const
  {
    // The cast is valid only if the untyped owner was made from a wxWindow pointer. The flags go
    // to the earlier picker alone, as RunBrowseForFolder takes none.
    if (CanShowDialogs())
      return RunBrowseForFolder(owner != nullptr ? static_cast<wxWindow*>(owner) : ActiveParent(), title, folder);
    // With no earlier picker the answer is an empty string.
    return before ? before(owner, title, flags, folder) : std::string();
  }
};

struct SplashScreen {
  void operator()() const
  {
    if (CanShowDialogs())
      ShowEditorSplashScreen();
  }
};

}  // namespace
}  // namespace general_dialogs_install

void InstallGeneralDialogs(std::function<CTemplateMgr*()> templates)
{
  namespace install = general_dialogs_install;
  // The set returned by this call is the one edited and stored again below, so members not
  // assigned here, such as progress, go back just as they were returned.
  DrawingDialogs dialogs = SetDrawingDialogs({});
  dialogs.askCommand = install::DrawingCommandDialog{};
  dialogs.exportOptions = install::ExportOptionsDialog{};
  dialogs.editShapeText = install::ShapeTextDialog{};
  dialogs.editText = install::FormattedTextDialog{};
  SetDrawingDialogs(std::move(dialogs));

  // Works on a copy and replaces two members; the other sub-dialogs go back unchanged.
  TemplateSelectSubDialogs templateDialogs = GetTemplateSelectSubDialogs();
  templateDialogs.rotate = install::TemplateRotation{};
  // The function is moved from here, so it must not be used further down.
  templateDialogs.edit = install::TemplateEdit{std::move(templates)};
  SetTemplateSelectSubDialogs(std::move(templateDialogs));

  SetCommandPrompt(install::ConsoleCommandDialog{});
  SetGridColumnChooser(install::ColumnChecklist{});

  // The same read, change and write back keeps the other case dialogs.
  CaseDialogs caseDialogs = g_caseDialogs.Get();
  caseDialogs.startupZerurizSelection = install::StartupSelection{};
  g_caseDialogs.Set(std::move(caseDialogs));

  SetAboutBoxRunner(install::AboutBox{});
  SplashScreenSlot().Set(install::SplashScreen{});
  InstallFolderChooser();
}

void InstallFolderChooser()
{
  // Installed twice, it keeps the first one's fallback.
  FolderPicker before = GetFolderPicker();
  // For an earlier picker P, the first call installs a chooser around P; the second finds that
  // chooser, takes P out and wraps it afresh, so choosers do not nest. The assignment copies its
  // source before dropping the old target, which matters because installed points into before
  // itself.
  if (const auto* installed = before.target<general_dialogs_install::FolderChooser>())
    before = installed->before;
  SetFolderPicker(general_dialogs_install::FolderChooser{std::move(before)});
}

bool IsGeneralDialogsInstalled()
{
  namespace install = general_dialogs_install;
  const DrawingDialogs dialogs = GetDrawingDialogs();
  // target gives null for an empty function as well as for one holding another type, so replacing
  // a single slot afterwards turns the answer to false. The temporaries returned by the getters
  // live until the end of the full expression, long enough for these pointer tests.
  return dialogs.askCommand.target<install::DrawingCommandDialog>() != nullptr &&
         dialogs.exportOptions.target<install::ExportOptionsDialog>() != nullptr &&
         dialogs.editShapeText.target<install::ShapeTextDialog>() != nullptr &&
         dialogs.editText.target<install::FormattedTextDialog>() != nullptr &&
         GetTemplateSelectSubDialogs().rotate.target<install::TemplateRotation>() != nullptr &&
         GetTemplateSelectSubDialogs().edit.target<install::TemplateEdit>() != nullptr &&
         GetCommandPrompt().target<install::ConsoleCommandDialog>() != nullptr &&
         GetGridColumnChooser().target<install::ColumnChecklist>() != nullptr &&
         g_caseDialogs.Get().startupZerurizSelection.target<install::StartupSelection>() != nullptr &&
         GetAboutBoxRunner().target<install::AboutBox>() != nullptr &&
         SplashScreenSlot().Get().target<install::SplashScreen>() != nullptr &&
         GetFolderPicker().target<install::FolderChooser>() != nullptr;
}
