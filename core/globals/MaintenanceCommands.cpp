/*
 * The commands take their inputs from the globals or the active document, hand the real work to
 * the casebook or to service functions fetched at call time, and put their output files under the
 * work folder. An empty service function or a work folder that cannot be made leaves the step
 * undone without a message box. Results that are reported go through the application object and
 * are dropped when there is none.
 */
#include "core/globals/MaintenanceCommands.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/base/CPerfTimer.h"
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/documents/OpenNewDocument.h"
#include "core/files/FileUtil.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocumentStorage.h"
#include "core/seams/casebook/MaintenanceBatches.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/libraries/BrowserServices.h"
#include "core/settings/kAppdataPath.h"
#include "shell/OpenWithUserProgram.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace maintenance {
namespace {

constexpr char kNoActiveCasebook[] = "A Casebook needs to be active in order for this command to work.";
constexpr char kSaveFirst[] = "Save this Casebook before using this command.";
constexpr char kGuidsAssigned[] = "New GUIDs have been assigned!";
constexpr char kGuidsFailed[] = "New GUIDs could not be assigned.";
// The template folders of the data folder that "templates2svg" exports, each into a folder of its name.
constexpr std::string_view kSvgTemplateFolders[] = {"intrsect", "intrchng", "curve"};

void Show(const std::string& text, UINT type)
{
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(text, type);
}

ICasebookDocument* ActiveCasebook()
{
  CAppCommon* app = GetAppCommon();
  return app ? app->GetActiveFrameDocument() : nullptr;
}

// A folder of the work folder, made with its parents; empty when it cannot be made.
std::string WorkSubfolder(const fs::path& relative)
{
  const std::string work = WorkFolder();
  if (work.empty())
    return {};
  const std::string folder = (fs::path(work) / relative).string();
  return FileUtil::EnsureDir(folder) ? folder : std::string();
}

// The program's symbol data files: <symbols folder>/SymbolData/*.kvds in name order.
std::vector<std::string> SymbolDataFiles(const kGlobals& globals)
{
  std::vector<std::string> files;
  FileUtil::FindMatchingEntries(SymbolDataFolder(globals) + "/*.kvds", files);
  return files;
}

}  // namespace

std::string SymbolDataFolder(const kGlobals& globals)
{
  return FileUtil::ResolvePathIgnoringCase((fs::path(globals.GetFolders().symbols) / "SymbolData").string());
}

std::string WorkFolder()
{
  const std::string folder = kAppdataPath().GetAppDataFolder();
  if (folder.empty() || !FileUtil::EnsureDir(folder)) {
    QLOG(kLogError) << "The maintenance command has no work folder to write to";
    return {};
  }
  return folder;
}

void OpenWithDesktop(const std::string& path)
{
  if (path.empty())
    return;
  // An absolute path never reads as an option of the program that opens it.
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  // When the absolute path cannot be formed, the path is passed on as it was given.
  OpenWithUserProgram(error ? path : absolute.string());
}

void ExportActiveCasebookXml()
{
  // A dynamic_cast of null gives null, so a missing application object, no active document and a
  // document without this interface all end at the same test.
  auto* casebook = dynamic_cast<ICasebookDocumentStorage*>(ActiveCasebook());
  if (!casebook)
    return;
  const std::string work = WorkFolder();
  if (work.empty())
    return;
  casebook->CasebookStoreToImplicitXml((fs::path(work) / "nuvaxexport.xml").string(), {}, {});
}

void AssignNewGuids()
{
  ICasebookDocument* active = ActiveCasebook();
  // Both interfaces are asked of the same object: one replaces the identifiers, the other knows
  // the path, the modified state and the views. Lacking either counts as having no active
  // casebook.
  auto* casebook = dynamic_cast<ICasebookDocumentStorage*>(active);
  auto* document = dynamic_cast<ITemplateDocument*>(active);
  if (!casebook || !document) {
    Show(kNoActiveCasebook, MB_OK);
    return;
  }
  if (document->GetPathName().empty() || document->IsModified()) {
    Show(kSaveFirst, MB_OK);
    return;
  }
  std::map<std::string, std::string> replaced;
  std::string error;
  if (casebook->Exec_ReplaceAttachmentGuids(replaced, error)) {
    // The message carries the address of the local map, so the frame must finish with it before
    // the call returns; a posted message would find the map gone. A document without a view frame
    // keeps its new identifiers and nobody is notified.
    if (IEditorFrame* frame = document->GetFirstViewFrame())
      frame->SendMessage(Messages::kGuidsReplaced, 0, reinterpret_cast<LPARAM>(&replaced));
  } else if (error.empty()) {
    // A failure never passes for success, even when its cause went unnamed.
    error = kGuidsFailed;
  }
  // The text alone decides which message appears: a replacement that succeeds but still leaves a
  // text shows that text instead of the success message.
  if (error.empty())
    Show(kGuidsAssigned, MB_OK | MB_ICONINFORMATION);
  else
    Show(error, MB_OK);
}

void ExportSymbolsToSvg(const kGlobals& globals)
{
  const BrowserServices services = GetBrowserServices();
  // Tested before the subfolders are asked for, so no empty folders are created when there is no
  // exporter.
  if (!services.exportSymbolsToSvg)
    return;
  const std::string archive = FileUtil::ResolvePathIgnoringCase(
      (fs::path(globals.GetFolders().symbols) / "Data" / "Composite" / "SymbolData.cfa").string());
  const std::string thumbnails = WorkSubfolder(fs::path("svg") / "symbols" / "thumbnails");
  const std::string svg = WorkSubfolder(fs::path("svg") / "symbols" / "svg");
  if (thumbnails.empty() || svg.empty())
    return;
  services.exportSymbolsToSvg(archive, thumbnails, svg);
}

void ExportTemplatesToSvg(const kGlobals& globals)
{
  const BrowserServices services = GetBrowserServices();
  if (!services.exportTemplatesToSvg)
    return;
  // Each name serves as both source and target: "curve" is read from System/template/curve of the
  // data folder and written to svg/templates/curve of the work folder. A target that cannot be
  // made skips that name only, and the loop goes on.
  for (const std::string_view name : kSvgTemplateFolders) {
    const std::string templates =
        FileUtil::ResolvePathIgnoringCase((fs::path(globals.GetDataFldr()) / "System" / "template" / name).string());
    const std::string svg = WorkSubfolder(fs::path("svg") / "templates" / name);
    if (!svg.empty())
      services.exportTemplatesToSvg(templates, svg);
  }
}

void AggregateSymbols(const kGlobals& globals)
{
  const MaintenanceBatches batches = GetMaintenanceBatches();
  if (!batches.packSymbolFiles)
    return;
  const std::string work = WorkFolder();
  if (!work.empty())
    batches.packSymbolFiles(SymbolDataFolder(globals) + "/*.kvds", (fs::path(work) / "symbols.cfa").string());
}

void TestAggregation(const kGlobals& globals)
{
  const MaintenanceBatches batches = GetMaintenanceBatches();
  // The command compares two ways of loading, so it needs both functions and does nothing when one
  // is absent.
  if (!batches.loadWorkbooks || !batches.loadFromSymbolArchive)
    return;
  // The list is made before the timer starts, so searching the folder is not counted, and both
  // runs get the same files.
  const std::vector<std::string> files = SymbolDataFiles(globals);
  CPerfTimer timer;
  timer.Start();
  batches.loadWorkbooks(files);
  const double looseFiles = timer.Elapsed();
  // Elapsed leaves the timer running: starting it again starts it afresh.
  timer.Start();
  const std::vector<std::string> missing =
      batches.loadFromSymbolArchive((fs::path(SymbolDataFolder(globals)) / "symbols.cfa").string(), files);
  const double archive = timer.Elapsed();
  std::string report;
  for (const std::string& name : missing)
    report += name + "\r\n";
  char times[128];
  // With 1.5 and 0.25 the text is "time 1 = 1.500000, time2 = 0.250000"; snprintf cuts anything
  // that would overrun the buffer.
  std::snprintf(times, sizeof times, "time 1 = %f, time2 = %f", looseFiles, archive);
  Show(times, MB_OK);
  Show(report, MB_OK);
}

void FixSymbolColours(const kGlobals& globals)
{
  const MaintenanceBatches batches = GetMaintenanceBatches();
  if (!batches.fixSymbolColours)
    return;
  int modified = 0;
  {
    // The inner block ends the indicator's life before the message box opens. Only files for which
    // the fixer returns true are counted.
    const ScopedBusyIndicator busy(true);
    for (const std::string& file : SymbolDataFiles(globals))
      if (batches.fixSymbolColours(file))
        ++modified;
  }
  Show(std::to_string(modified) + " symbols modified", MB_OK);
}

}  // namespace maintenance
