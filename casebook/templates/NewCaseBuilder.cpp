// The workbook builder of new casebooks: form groups copied out of zerurizs, template drawings poured
// into diagram pages.

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "casebook/storage/DocumentLoading.h"
#include "casebook/templates/NewCaseRequest.h"
#include "core/seams/model/DrawingServices.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"

#include <filesystem>
#include <map>

namespace newcasebuilder {

// Assembles one workbook out of several source files, handled in request order. Each source is
// loaded as a document, customized, stripped of its workbook and, when a group is known, cut down
// to that group. Depending on the extension, its drawings are then appended as copies or its first
// drawing is copied onto a diagram page already in the result. That second path needs an earlier
// entry to have brought such a page, so the order of entries matters. A source that yields nothing
// is passed over without ending the build.
constexpr char kWorkbookClassName[] = "kWrkBk";
constexpr char kZerurizExtension[] = "brfs";
constexpr char kDiagramPageGroup[] = "Diagram Page";
constexpr char kDiagramPageOrder[] = "9999";
constexpr char kStreetLayerName[] = "Streets";

IWorkbook* AsWorkbook(const std::unique_ptr<CObject>& object)
{
  return dynamic_cast<IWorkbook*>(object.get());
}

// The source's workbook after its customizations, or null when the file does not load or holds none.
std::unique_ptr<CObject> LoadSource(const std::string& path, bool first, std::string& printSettings)
{
  std::unique_ptr<CCasebookDoc> document = LoadDrawingDocFromFile(path, true);
  if (!document)
    return nullptr;
  if (first)
    printSettings = document->GetDocProperty(CCasebookDoc::kPropDocPrintSettings);
  // Customizations go in while the document still holds its workbook; the detached workbook then
  // outlives the document, which is destroyed on return.
  document->LoadZerurizCustomizations(kZerurizCustomSettings | kZerurizNavigation);
  std::unique_ptr<CObject> workbook = document->DetachWorkbook();
  return AsWorkbook(workbook) ? std::move(workbook) : nullptr;
}

// The group name of the source's form page at the entry's position; empty when that page has none or
// the source has fewer form pages.
std::string GroupAtPosition(IWorkbook& source, std::size_t position)
{
  // The position is that of the entry in the whole request, skipped entries included: the third
  // entry, with no group of its own, asks its source for the group of form page index 2.
  const std::vector<std::uint32_t> forms = source.Qry_FormIds();
  if (position >= forms.size())
    return {};
  const IDrawing* form = source.Lookup(forms[position]);
  return form ? form->Qry_Property(kPropFormGroupName) : std::string();
}

// Removes and deletes every drawing outside the group; the diagram page group goes last in form order.
void KeepGroup(IWorkbook& source, const std::string& group)
{
  const bool diagramPage = TextUtil::EqualsNoCase(group, kDiagramPageGroup);
  int position = 0;
  while (position < source.GetDrawingCount()) {
    // The ids are fetched anew on every pass because a removal shifts the later drawings down. For
    // the same reason the position advances only past a kept drawing.
    IDrawing* drawing = source.Lookup(source.Qry_DrawingIds().at(position));
    if (drawing && TextUtil::EqualsNoCase(drawing->Qry_Property(kPropFormGroupName), group)) {
      if (diagramPage)
        drawing->SetProperty(kPropFormOrderPrio, kDiagramPageOrder);
      ++position;
      continue;
    }
    source.Exec_RemoveDrawingAt(position);
  }
}

void AppendZerurizDrawings(IWorkbook& result, IWorkbook& source, const std::string& group, const std::string& number)
{
  // Copies land behind the existing drawings, so the old count marks where they begin: with 3
  // drawings before and 2 copied, only indices 3 and 4 are stamped below.
  const std::size_t before = result.Qry_DrawingIds().size();
  AppendDrawingCopies(result, source);
  const std::vector<std::uint32_t> ids = result.Qry_DrawingIds();
  for (std::size_t i = before; i < ids.size(); ++i) {
    IDrawing* drawing = result.Lookup(ids[i]);
    if (!drawing)
      continue;
    drawing->SetProperty(kPropFormGroupName, group);
    drawing->SetProperty(kPropFormGroupId, number);
    ConformDrawingLayers(*drawing, drawing->GetName(), 0);
  }
}

// The last drawing of scene type 2, 3 or 4; null when there is none.
IDrawing* LastDiagramPage(IWorkbook& result)
{
  // Searching backwards makes a template go to the most recently added diagram page when there are
  // several.
  const std::vector<std::uint32_t> ids = result.Qry_DrawingIds();
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    IDrawing* drawing = result.Lookup(*it);
    const std::string sceneType = drawing ? drawing->Qry_Property(kPropSceneType) : std::string();
    if (sceneType == "2" || sceneType == "3" || sceneType == "4")
      return drawing;
  }
  return nullptr;
}

void PourTemplate(IWorkbook& result, IWorkbook& source, int templateSceneType)
{
  const std::vector<std::uint32_t> ids = source.Qry_DrawingIds();
  IDrawing* templateDrawing = ids.empty() ? nullptr : source.Lookup(ids.front());
  IDrawing* page = LastDiagramPage(result);
  if (!templateDrawing || !page)
    return;
  // The layers are conformed on the template, under the page's name, before its content is copied
  // over.
  ConformDrawingLayers(*templateDrawing, page->GetName(), templateSceneType);
  // The page's group id and name are saved here and written back after the copy, so it stays in
  // its own group whatever the template carries.
  const std::string groupId = page->Qry_Property(kPropFormGroupId);
  const std::string groupName = page->Qry_Property(kPropFormGroupName);
  CopyDrawingOnto(*page, *templateDrawing);
  page->SetProperty(kPropFormGroupId, groupId);
  page->SetProperty(kPropFormGroupName, groupName);
  RecalcDrawingStreetIntersections(*page, kStreetLayerName, {{"legacyIsect", "true"}});
}

}  // namespace newcasebuilder

std::unique_ptr<CObject> BuildWorkbookFromZerurizs(std::string& zerurizFileName, const NewCaseRequest& request,
                                                   std::string& printSettings)
{
  using namespace newcasebuilder;
  std::unique_ptr<CObject> result(CRuntimeClass::CreateObject(kWorkbookClassName));
  IWorkbook* target = AsWorkbook(result);
  if (!target)
    return nullptr;
  for (std::size_t position = 0; position < request.entries.size(); ++position) {
    const bool first = position == 0;
    // Taken before this entry adds anything, so all drawings copied from one source share the
    // number as their group id.
    const std::string number = std::to_string(NextDrawingNumber(*target));
    const std::string& entry = request.entries[position];
    // "forms/A.brfs|Scene" splits into path "forms/A.brfs" and group "Scene". Without a bar,
    // substr with npos keeps the whole entry as the path.
    const std::size_t bar = entry.find('|');
    const std::string path = entry.substr(0, bar);
    std::string group = bar == std::string::npos ? std::string() : entry.substr(bar + 1);
    const std::filesystem::path split(path);
    if (split.filename().empty())
      continue;
    if (first)
      zerurizFileName = split.filename().string();
    const std::unique_ptr<CObject> sourceObject = LoadSource(path, first, printSettings);
    IWorkbook* source = AsWorkbook(sourceObject);
    if (!source)
      continue;
    if (group.empty())
      group = GroupAtPosition(*source, position);
    // A group still empty here means no filtering, so every drawing of the source is used.
    if (!group.empty())
      KeepGroup(*source, group);
    if (source->GetDrawingCount() == 0)
      continue;
    const std::string extension = split.extension().string();
    // The extension includes its dot, hence substr(1); the empty case is tested first because
    // substr(1) on an empty string throws.
    if (TextUtil::EqualsNoCase(extension.empty() ? extension : extension.substr(1), kZerurizExtension))
      AppendZerurizDrawings(*target, *source, group, number);
    else
      PourTemplate(*target, *source, request.templateSceneType);
  }
  // Runs after the loop so that it works on pages that already have their templates poured in.
  if (IniReadInt("WorkbookManager", "UseZarnikDgmEditor", 0) != 0)
    ConvertWorkbookDiagramsToSvg(*target);
  return target->GetDrawingCount() > 0 ? std::move(result) : nullptr;
}
