/*
 * Decides what state a command's control shows and what happens when the command is run. Update
 * finds the command's rule in one table and applies it to a snapshot of facts, which
 * FrameCommandFacts::Of starts from the casebook. Execute and OpenDocument act directly and never
 * consult those rules, so Execute repeats the document and type checks it needs. A command can
 * therefore have a state here without being run here, and the reverse.
 */
#include "control/framecommands/FrameCommands.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/framecommands/FormEditorDialogs.h"
#include "control/navigation/FrameNavigation.h"
#include "control/windowcommands/ICommandState.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"
#include "drawing/workbook/kWrkBk.h"
#include "shell/OpenWithUserProgram.h"

#include <algorithm>
#include <vector>

namespace FrameCommands {
namespace {

// Document property 28: the casebook server's identifier of a casebook opened from it.
constexpr std::uint16_t kPropServerCase = 28;
// The scene type of the pages the form item property editor opens for.
constexpr int kSceneTypeItemGrid = 2;

// Line, Arc, Square, Rectangle, Circle, Ellipse, Connected Lines, Closed Shape, Crosswalk, Parking
// Stalls, Measuring Tape and Stripe.
constexpr UINT kBasicToolIds[] = {Commands::kLineTool,           Commands::kArcTool,           Commands::kSquareTool,
                                  Commands::kRectangleTool,      Commands::kCircleTool,        Commands::kEllipseTool,
                                  Commands::kConnectedLinesTool, Commands::kClosedShapeTool,   Commands::kCrosswalkTool,
                                  Commands::kParkingStallsTool,  Commands::kMeasuringTapeTool, Commands::kStripeTool};

// Each rule of a command's state, from the facts.
enum class Rule {
  kAlways,
  kWithDocument,
  // Needs a writable casebook with at least one form and at least one drawing.
  kManager,
  kDocumentFile,  // enabled; out of menus while its file is missing
  kHelpTopics,
  kBasicTools,
  kProtect,
  kUnlessFormEntry,
  kFormCasebook,
  kModifiedWritable,
  kWritable,
  // Enabled even without a casebook; only the caption varies.
  kExit,
  // Differs from kWritable only when no casebook is open: this one enables, kWritable disables.
  kNoDocumentOrWritable,
  // Takes the item out of menus and leaves its enable state untouched.
  kMenuOnly,
};

// Ties a command number to its rule. RuleOf takes the first entry with the number, so a second
// entry for the same command would have no effect.
struct CommandRule {
  UINT id;
  Rule rule;
};

// Being listed here is also what HasState reports. A command that is not listed makes Update
// return false with the state untouched, even when Execute runs it, as with kFileSendMail.
constexpr CommandRule kRules[] = {
    {Commands::kCaseManager, Rule::kManager},
    {Commands::kHelp, Rule::kAlways},
    {Commands::kHelpTopics, Rule::kHelpTopics},
    {Commands::kHelpIndex, Rule::kAlways},
    {Commands::kContextHelp, Rule::kAlways},
    {Commands::kUsersGuide, Rule::kDocumentFile},
    {Commands::kQuickStart, Rule::kDocumentFile},
    {Commands::kTipSheet, Rule::kDocumentFile},
    {Commands::kReleaseNotes, Rule::kDocumentFile},
    {Commands::kDocumentsSpare, Rule::kDocumentFile},
    {Commands::kProductPage, Rule::kAlways},
    {Commands::kCompanyPage, Rule::kAlways},
    {Commands::kAppAbout, Rule::kAlways},
    {Commands::kBasicTools, Rule::kBasicTools},
    {Commands::kProtectForms, Rule::kProtect},
    {Commands::kValidate, Rule::kWithDocument},
    {Commands::kItemProperties, Rule::kWithDocument},
    {Commands::kImport, Rule::kAlways},
    {Commands::kGuidReport, Rule::kWithDocument},
    {Commands::kAssignGuids, Rule::kUnlessFormEntry},
    {Commands::kFlagIgnored, Rule::kUnlessFormEntry},
    {Commands::kAddAttachment, Rule::kFormCasebook},
    {Commands::kDrawingOptions, Rule::kWithDocument},
    {Commands::kBackstageSave, Rule::kModifiedWritable},
    {Commands::kFileSave, Rule::kModifiedWritable},
    {Commands::kFileSaveAs, Rule::kWritable},
    {Commands::kExport, Rule::kWritable},
    {Commands::kAppExit, Rule::kExit},
    {Commands::kPrint, Rule::kWithDocument},
    {Commands::kShare, Rule::kWithDocument},
    {Commands::kHelpTab, Rule::kAlways},
    {Commands::kZoom, Rule::kWithDocument},
    {Commands::kGuidsMenu, Rule::kWithDocument},
    {Commands::kRotateImage, Rule::kNoDocumentOrWritable},
    {Commands::kCropImage, Rule::kNoDocumentOrWritable},
    {Commands::kModifyImage, Rule::kNoDocumentOrWritable},
    {Commands::kDrawingProperties, Rule::kNoDocumentOrWritable},
    {Commands::kLayerProperties, Rule::kNoDocumentOrWritable},
    {Commands::kMenuOnly, Rule::kMenuOnly},
};

// The result points into the constant table, so it stays valid and has no owner to release it;
// null means the command has no rule.
const CommandRule* RuleOf(UINT id)
{
  const auto found =
      std::find_if(std::begin(kRules), std::end(kRules), [id](const CommandRule& r) { return r.id == id; });
  return found == std::end(kRules) ? nullptr : found;
}

// Out of menus while the file is missing; a ribbon control keeps its place.
void RemoveWithoutFile(ICommandState& state, const std::string& path)
{
  if (!FileExists(path))
    state.RemoveFromMenu();
}

void ShowConfirmation(const char* text)
{
  // Without an application object the message is skipped; the work it confirms has been done by
  // then.
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(text, MB_OK);
}

void ToggleProtection(FrameNavigation& navigation)
{
  // The mode flips first because the view below is chosen from the new mode: turning form entry on
  // shows the page as kNavFormEntry, turning it off as kNavDiagramEditor.
  navigation.SetFormEntryMode(!navigation.IsFormEntryMode());
  std::string id;
  std::string name;
  navigation.GetNavTarget(id, name);
  // With no target there is no page to show again, but the mode change stands.
  if (id.empty())
    return;
  // The page shown moves between the form entry view and the diagram editor view.
  navigation.ShowNavTarget(navigation.IsFormEntryMode() ? kNavFormEntry : kNavDiagramEditor, id, name, "", "", false);
}

// The form item property editor works on item grid pages only.
void EditItemProperties(CCasebookDoc& document, FrameNavigation& navigation)
{
  kDrawing* drawing = navigation.TargetDrawing();
  // Without a target drawing, or on a page of another scene type, the command ends quietly, and
  // Execute still reports it as run.
  if (!drawing || navigation.Qry_TargetSceneType() != kSceneTypeItemGrid)
    return;
  EditFormItemProperties(document, *drawing);
}

}  // namespace

bool HasState(UINT id)
{
  return RuleOf(id) != nullptr;
}

bool IsBasicTool(UINT id)
{
  return std::find(std::begin(kBasicToolIds), std::end(kBasicToolIds), id) != std::end(kBasicToolIds);
}

bool Update(ICommandState& state, const FrameCommandFacts& facts)
{
  const CommandRule* rule = RuleOf(state.Qry_Id());
  if (!rule)
    return false;
  // False without a casebook, so the rules built on it need no document test of their own.
  const bool writable = facts.hasDocument && !facts.readOnly;
  switch (rule->rule) {
  case Rule::kAlways:
    state.Enable(true);
    break;
  case Rule::kWithDocument:
    state.Enable(facts.hasDocument);
    break;
  case Rule::kManager:
    state.Enable(writable && facts.hasFormPages && facts.hasDrawings);
    break;
  case Rule::kDocumentFile:
    state.Enable(true);
    // kDocumentsSpare shares this rule but has no case in DocumentPath, so its file test gets an
    // empty path.
    RemoveWithoutFile(state, DocumentPath(state.Qry_Id(), facts.helpFiles));
    break;
  case Rule::kHelpTopics:
    state.Enable(true);
    RemoveWithoutFile(state, facts.helpFiles.helpFile);
    break;
  case Rule::kBasicTools:
    // FrameCommandFacts::Of leaves both facts used here at their defaults; AddEditorDrawingFacts
    // fills them from the diagram editor's drawing.
    state.Enable(facts.basicToolsAllowed);
    state.SetCheck(IsBasicTool(facts.selectionType));
    break;
  case Rule::kProtect:
    state.Enable(facts.hasDocument);
    // The caption names the action the next click performs, so it changes with each toggle of the
    // mode.
    state.SetText(LoadResString(facts.formEntryMode ? kStrUnprotect : kStrProtect));
    state.SetCheck(!facts.formEntryMode);
    break;
  case Rule::kUnlessFormEntry:
    state.Enable(facts.hasDocument && !facts.formEntryMode);
    break;
  case Rule::kFormCasebook:
    // The document type must match as well, so an open zeruriz leaves the command disabled.
    state.Enable(facts.hasDocument && facts.docType == CCasebookDoc::kDocTypeCasebook);
    break;
  case Rule::kModifiedWritable:
    state.Enable(writable && facts.modified);
    break;
  case Rule::kWritable:
    state.Enable(writable);
    break;
  case Rule::kExit:
    state.Enable(true);
    // One open casebook that did not come from the server gives kStrExit; two open ones, or a
    // single one from the server, give kStrClose.
    state.SetText(LoadResString(facts.fromServer || facts.openDocuments > 1 ? kStrClose : kStrExit));
    break;
  case Rule::kNoDocumentOrWritable:
    // No casebook gives true, a writable one true and a read-only one false.
    state.Enable(!facts.hasDocument || !facts.readOnly);
    break;
  case Rule::kMenuOnly:
    state.RemoveFromMenu();
    break;
  }
  return true;
}

std::string DocumentPath(UINT id, const HelpFiles& files)
{
  switch (id) {
  case Commands::kHelp:
  case Commands::kHelpTopics:
  case Commands::kHelpIndex:
    return files.helpFile;
  case Commands::kUsersGuide:
    return files.documents[::kUserGuide].document;
  case Commands::kQuickStart:
    // The names with a leading :: index the documents array; they are separate from the Commands
    // constants in the case labels, even where the names match.
    return files.documents[::kQuickStart].document;
  case Commands::kTipSheet:
    return files.documents[::kTipSheet].document;
  case Commands::kReleaseNotes:
    return files.documents[::kReleaseNotes].document;
  default:
    return {};
  }
}

bool OpenDocument(UINT id, const HelpFiles& files)
{
  const std::string path = DocumentPath(id, files);
  // An empty path never reaches the opener; it goes straight to the log, where "a document" stands
  // in for the path.
  if (!path.empty() && OpenWithUserProgram(path))
    return true;
  QLOG(kLogError) << "Failed to open " << (path.empty() ? std::string("a document") : path);
  return false;
}

// The return value says only whether the command was recognised, so a caller can pass a false one
// on to another handler. It does not tell whether the work succeeded or was skipped.
bool Execute(UINT id, CCasebookDoc* document, FrameNavigation& navigation)
{
  switch (id) {
  case Commands::kProtectForms:
    if (document)
      ToggleProtection(navigation);
    return true;
  case Commands::kItemProperties:
    if (document)
      EditItemProperties(*document, navigation);
    return true;
  case Commands::kValidate:
    if (!document)
      return true;
    // Each of the two document types has its own report; a document of another type gets none.
    if (document->GetDocType() == CCasebookDoc::kDocTypeZeruriz)
      document->ReportZerurizValidation();
    else if (document->GetDocType() == CCasebookDoc::kDocTypeCasebook)
      document->ReportCasebookValidation();
    return true;
  case Commands::kGuidReport:
    if (document && document->GetDocType() == CCasebookDoc::kDocTypeZeruriz)
      document->ReportZerurizGuids();
    return true;
  case Commands::kAssignGuids:
    // The type is tested here because kUnlessFormEntry looks only at the document and the mode, so
    // the control can be enabled for a document that is not a zeruriz.
    if (document && document->GetDocType() == CCasebookDoc::kDocTypeZeruriz) {
      document->BroadcastAssignGuids();
      document->EnsureZerurizGuid();
      document->EnsureFormGuids();
      ShowConfirmation(kGuidsAssigned);
    }
    return true;
  case Commands::kFlagIgnored:
    if (document && document->GetDocType() == CCasebookDoc::kDocTypeZeruriz) {
      document->BroadcastIgnoreFlags();
      ShowConfirmation(kItemsFlagged);
    }
    return true;
  case Commands::kBackstageSave:
    // A failed save is logged but still returns true, since the command was handled.
    if (document && !document->DoFileSave())
      QLOG(kLogError) << "CDocument::DoFileSave() failed.";
    return true;
  case Commands::kFileSendMail:
    if (document)
      document->OnFileSendMail();
    return true;
  case Commands::kMaintenance:
    // Unlike the other cases, this one needs no casebook, only the application object.
    if (CAppCommon* app = GetAppCommon())
      app->OnMaintenanceCommand();
    return true;
  default:
    return false;
  }
}

}  // namespace FrameCommands

// Takes a snapshot, so it has to be built again after the casebook changes. The tool facts and the
// help files keep their defaults, and the caller adds them.
FrameCommandFacts FrameCommandFacts::Of(CCasebookDoc* document, bool formEntryMode, int openDocuments)
{
  FrameCommandFacts facts;
  facts.formEntryMode = formEntryMode;
  facts.openDocuments = openDocuments;
  // The mode and the document count are set before this exit, so the exit caption can follow the
  // count even without a casebook.
  if (!document)
    return facts;
  facts.hasDocument = true;
  facts.readOnly = document->IsReadOnly();
  facts.modified = document->IsModified();
  facts.docType = document->GetDocType();
  // What the property holds does not matter; being non-empty marks the casebook as coming from the
  // server.
  facts.fromServer = !document->GetDocProperty(FrameCommands::kPropServerCase).empty();
  // The cast gives null for a missing workbook or one of another type. Both page facts then stay
  // false, which disables the kManager rule.
  if (auto* workbook = dynamic_cast<kWrkBk*>(document->GetWrkBk())) {
    std::vector<DWORD> forms;
    workbook->Qry_FormIds(forms);
    facts.hasFormPages = !forms.empty();
    facts.hasDrawings = workbook->Qry_DrawingCount() > 0;
  }
  return facts;
}
