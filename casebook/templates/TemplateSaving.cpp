/*
 * Saves drawings as template files, edits the properties of an open template and keeps the
 * template library in step. SaveDrawingAsTemplate settles the target path, label, metadata and
 * kept layers, with or without the dialog, and passes them to WriteTemplate, which works on a
 * clone. EditTemplateProperties instead changes the given drawing and metadata in memory and
 * writes no file. UpdateTemplateLibraryEntry reads the icon from the file itself, so it has to run
 * after the template was saved. InstallTemplateSaving makes the saving and the library update
 * available to other subsystems.
 */
#include "casebook/templates/TemplateSaving.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/templates/TemplateIcons.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/TemplatePropertiesDialog.h"
#include "core/seams/libraries/DrawingTemplateSaver.h"
#include "core/seams/libraries/ITemplateMgr.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace template_saving {
namespace {
namespace fs = std::filesystem;

constexpr char kTemplateExtension[] = ".pwdt";
// With the default limit of 10000 this gives 1000 names, user0000 to user9990.
constexpr int kAutomaticNameStep = 10;
// The metadata fields the library entry takes.
constexpr std::size_t kFieldGroup = 2;
constexpr std::size_t kFieldDescription = 4;
constexpr std::size_t kFieldLabel = 5;
// Keywords have no fixed number: every field from here to the end is one.
constexpr std::size_t kFirstKeyword = 6;

// The template library's dictionary; null while no library is loaded.
ITemplateDictionary* TemplateLibrary()
{
  // The library is looked up anew on each call and not kept, so every caller has to test for null.
  const CAppCommon* app = GetAppCommon();
  ITemplateMgr* manager = app ? app->GetTemplateMgr() : nullptr;
  return manager ? manager->GetDictionary() : nullptr;
}

void ShowMessage(const std::string& text, UINT type)
{
  if (IsMessageDisplayOn())
    AfxMessageBox(text, type);
}

// Every layer of the drawing whose name is none of `kept` (letter case counts) loses its shapes; the
// layer itself stays. Nothing when no layer is named.
void EmptyLayersNotKept(kDrawing& drawing, const std::vector<std::string>& kept)
{
  if (kept.empty())
    return;
  for (const auto& member : drawing.Qry_Layers().Qry_Layers()) {
    auto* layer = dynamic_cast<kLayer*>(member.get());
    // Only the shapes go, so the list of layers does not change while the loop runs over it.
    // Layers that are not a kLayer are passed over.
    if (layer && std::find(kept.begin(), kept.end(), layer->Qry_Name()) == kept.end())
      layer->Qry_Shapes().RemoveAll();
  }
}

// The field, or empty when the metadata has fewer fields.
const std::string& Field(const std::vector<std::string>& fields, std::size_t index)
{
  // The fallback is static because a reference is returned; a local string would be gone by the
  // time the caller reads it.
  static const std::string none;
  return index < fields.size() ? fields[index] : none;
}

// The copy of the drawing, alone in a new workbook of a template document that carries the metadata,
// written to the path. False when a part cannot be made or the file cannot be written (logged).
bool WriteTemplate(const kDrawing& drawing, const std::string& path, const std::string& label,
                   const std::string& metadata, const std::vector<std::string>& kept)
{
  std::unique_ptr<kShape> cloned = drawing.Clone();
  auto* copy = dynamic_cast<kDrawing*>(cloned.get());
  if (!copy)
    return false;
  // The clone changes hands only after the cast; a clone of another type is still held by `cloned`
  // and destroyed with it.
  cloned.release();
  std::unique_ptr<kDrawing> owned(copy);
  // The label and the layers are dealt with on the copy while `owned` still holds it; the source
  // drawing is const and only supplies its icon label when none is given.
  owned->SetProperty(kPropIconLabel, label.empty() ? drawing.Qry_Property(kPropIconLabel) : label);
  EmptyLayersNotKept(*owned, kept);

  auto workbook = std::make_unique<kWrkBk>();
  workbook->Exec_AppendDrawing(std::move(owned));
  CCasebookDoc document(std::move(workbook));
  // The type and the metadata belong to the document, so they must be set before SaveFlatToPath
  // writes it.
  document.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeTemplate);
  document.SetTemplateIdentity(metadata);
  std::string error;
  if (!document.SaveFlatToPath(path, error)) {
    QLOG(kLogError) << "Failed to saved template file: " << path;
    return false;
  }
  QLOG(kLogInfo) << "Sucessfully saved template file: " << path;
  return true;
}

}  // namespace
}  // namespace template_saving

std::string AutomaticTemplatePath(const std::string& folder, int limit)
{
  using namespace template_saving;
  for (int number = 0; number < limit; number += kAutomaticNameStep) {
    char name[16];
    std::snprintf(name, sizeof name, "user%04d", number);
    const fs::path candidate = fs::path(folder) / (std::string(name) + kTemplateExtension);
    std::error_code error;
    // A path whose state cannot be determined sets `error` and counts as taken, so an unreadable
    // folder ends in an empty result and not in a name that may be in use.
    if (!fs::exists(candidate, error) && !error)
      return candidate.string();
  }
  return {};
}

bool SaveDrawingAsTemplate(const kDrawing& drawing, const std::string& path, const std::string& metadata, int replace,
                           bool showDialog)
{
  using namespace template_saving;
  // Without the dialog `replace` plays no part: the file is `path`, and the empty label and layer
  // list keep the drawing's label and all its shapes.
  if (!showDialog)
    return WriteTemplate(drawing, path, {}, metadata, {});

  TemplatePropertiesRequest request;
  request.drawing = &drawing;
  request.metadata = metadata;
  request.newTemplate = replace == 0;
  const std::optional<TemplatePropertiesChoice> choice = ShowTemplatePropertiesDialog(request);
  if (!choice)
    return false;
  // Replacing an existing template writes to the given path, with no library entry added and no
  // closing message.
  if (replace != 0)
    return WriteTemplate(drawing, path, choice->label, choice->metadata, choice->keptLayers);

  // A new template always gets a name of its own in the chosen folder: the given path is the
  // editor's casebook, and an automatically named file may be another user's template.
  std::error_code error;
  // The error_code form makes a folder that cannot be examined count as no folder instead of
  // throwing.
  if (choice->folder.empty() || !fs::is_directory(choice->folder, error)) {
    QLOG(kLogWarning) << "Template not saved: the folder \"" << choice->folder << "\" is not a folder";
    ShowMessage(LoadResString(kStrNoTemplateFolder), MB_OK | MB_ICONWARNING);
    return false;
  }
  const std::string target = AutomaticTemplatePath(choice->folder);
  if (target.empty()) {
    QLOG(kLogWarning) << "Template not saved: every automatic template name is taken in " << choice->folder;
    ShowMessage(LoadResString(kStrNoFreeTemplateName), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!WriteTemplate(drawing, target, choice->label, choice->metadata, choice->keptLayers))
    return false;
  // The library hears of the file only once it has been written. With no library loaded the
  // template is still saved and reported.
  if (ITemplateDictionary* library = TemplateLibrary())
    library->AddTemplate(target);
  ShowMessage(LoadResString(kStrTemplateSaved), MB_OK | MB_ICONINFORMATION);
  return true;
}

bool EditTemplateProperties(const std::string& path, kDrawing& drawing, std::string& metadata)
{
  using namespace template_saving;
  ITemplateDictionary* library = TemplateLibrary();
  TemplatePropertiesRequest request;
  request.drawing = &drawing;
  request.metadata = metadata;
  // A missing library and an unknown file both leave the entry null, so both bring up the message
  // below, and the dialog opens in either case.
  request.entry = library ? library->GetTemplateInfo(path) : nullptr;
  if (!request.entry)
    ShowMessage(LoadResString(kStrNotInTemplateFolder), MB_OK);
  const std::optional<TemplatePropertiesChoice> choice = ShowTemplatePropertiesDialog(request);
  if (!choice)
    return false;
  // Nothing has been changed up to here, which is what makes cancelling free of effects. An empty
  // list of kept layers empties none, and an empty label leaves the old one.
  metadata = choice->metadata;
  EmptyLayersNotKept(drawing, choice->keptLayers);
  if (!choice->label.empty())
    drawing.SetProperty(kPropIconLabel, choice->label);
  return true;
}

void UpdateTemplateLibraryEntry(const std::string& path, const std::string& metadata)
{
  using namespace template_saving;
  ITemplateDictionary* library = TemplateLibrary();
  if (!library)
    return;
  std::shared_ptr<ITemplateInfo> entry = library->GetTemplateInfo(path);
  // The entry is asked for a second time after adding, since AddTemplate may not have produced
  // one; the test below then ends the update.
  if (!entry && library->IsTemplateFolder(fs::path(path).parent_path().string())) {
    library->AddTemplate(path);
    entry = library->GetTemplateInfo(path);
  }
  if (!entry)
    return;
  std::vector<std::string> fields;
  library->ParseTemplateMetadata(metadata, fields);
  entry->SetDescription(Field(fields, kFieldDescription));
  entry->SetGroup(Field(fields, kFieldGroup));
  entry->SetLabel(Field(fields, kFieldLabel));
  // GetIcon gives an empty text when the template cannot be rendered, and that text is set as the
  // image too.
  entry->SetImage(GetIcon(path));
  // The old keywords are cleared first, or those removed from the metadata would stay beside the
  // new ones. With six fields, 0 to 5, the loop adds none.
  entry->ClearKeywords();
  // The parsed fields always hold a keyword slot: an empty one is no keyword.
  for (std::size_t i = kFirstKeyword; i < fields.size(); ++i)
    if (!fields[i].empty())
      entry->AddKeyword(fields[i]);
  library->UpdateTemplate(entry);
}

void InstallTemplateSaving()
{
  InstallDrawingTemplateSaver(
      [](IDrawing& diagram, const std::string& path, const std::string& metadata, int replace, bool showDialog) {
        // A diagram that is not a kDrawing gives false and nothing is saved.
        const auto* drawing = dynamic_cast<const kDrawing*>(&diagram);
        return drawing && SaveDrawingAsTemplate(*drawing, path, metadata, replace, showDialog);
      });
  // The present services are fetched, changed in one member and set again, so that the others
  // already installed stay in place.
  CasebookSaveServices services = GetCasebookSaveServices();
  services.updateTemplateLibraryEntry = UpdateTemplateLibraryEntry;
  SetCasebookSaveServices(std::move(services));
}
