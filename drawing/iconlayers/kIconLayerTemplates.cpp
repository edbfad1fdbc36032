// Template palettes: one icon per template file of a folder, kept in line with the folder's files.
#include "core/base/Log.h"
#include "core/display/kResourcePath.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/DocProperties.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/workbook/LoadedWorkbook.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/kinds/kBM.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <system_error>

namespace icon_layer_templates {
namespace {
// Document types that are whole casebooks rather than templates.
constexpr int kDocTypeCasebook = 1;
constexpr int kDocTypeZeruriz = 2;
constexpr int kDefaultIconHeight = 75;
constexpr COLORREF kIconBackground = 0xFFFFFF;
constexpr COLORREF kIconFrame = 0xC0C0C0;
constexpr const char* kNotTemplateSuffix = ".NotTemplate";

// A casebook or zeruriz that was put among the templates is set aside under another name, so that
// the palette no longer finds it; the user's file itself stays.
void SetAside(const std::string& file)
{
  std::error_code error;
  std::filesystem::rename(file, file + kNotTemplateSuffix, error);
  if (error)
    QLOG(kLogWarning) << "Unable to set aside the non-template " << file << ": " << error.message();
}

// Gives the member's place and identifier to the replacement.
void ReplaceInPlace(kIconLayer& layer, DWORD id, std::unique_ptr<kShape> replacement)
{
  DWORD position = 0;
  if (!layer.Exec_RemoveShapeKeepOrder(id, position))
    return;
  replacement->SetId(id);
  layer.Exec_InsertShape(std::move(replacement), position);
}

// The identifier of the member counted `count` from 1 in list order; 0 when there is none.
DWORD MemberCounted(const kIconLayer& layer, std::size_t count)
{
  const auto& members = layer.Qry_Shapes().Qry_Members();
  if (count == 0 || count > members.size())
    return 0;
  return std::next(members.begin(), static_cast<std::ptrdiff_t>(count - 1))->get()->Qry_Id();
}
}  // namespace
}  // namespace icon_layer_templates

std::string TemplateLabel(const std::string& file)
{
  const kGlobals* globals = GetCurrentGlobals();
  kResourcePath path;
  if (globals == nullptr || !path.SetPath(file))
    return {};
  return globals->GetLangString("TemplateLabel_" + path.GetParentFolder(), path.GetTitle(), "");
}

std::string TemplateTimeStamp(const std::string& file)
{
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0)
    return {};
  std::tm local{};
  if (localtime_r(&status.st_mtime, &local) == nullptr)
    return {};
  char text[32];
  return std::strftime(text, sizeof text, "%Y%m%d %H%M%S", &local) > 0 ? std::string(text) : std::string();
}

std::unique_ptr<kShape> MakeTemplateIcon(const std::string& file, const std::string& label, const SIZE& size,
                                         const ksText& labelStyle)
{
  using namespace icon_layer_templates;
  const LoadedWorkbook loaded = LoadWorkbookFile(file);
  if (!loaded.workbook) {
    // A file that does not read now (locked, damaged, written by a newer version) may be a good
    // template later: it keeps its name and simply has no icon.
    QLOG(kLogWarning) << "Unable to load the template " << file;
    return nullptr;
  }
  const int docType = std::atoi(loaded.document->GetDocProperty(kDocPropDocType).c_str());
  if (docType == kDocTypeCasebook || docType == kDocTypeZeruriz) {
    SetAside(file);
    return nullptr;
  }
  kDrawing* scene = loaded.workbook->Qry_Diagram(0);
  if (scene == nullptr)
    return nullptr;
  const std::string text = label.empty() ? scene->Qry_Property(kPropIconLabel) : label;
  const int side = IniReadInt("BaseDrawings", "IconHeight", kDefaultIconHeight);
  kBM picture(scene->Qry_SizedDib(side, side, kIconBackground, kIconFrame));
  picture.SetProperty(kPropFile, file);
  picture.SetProperty(kPropDescription, scene->Qry_Property(kPropDescription));
  picture.SetProperty(kPropTimeStamp, TemplateTimeStamp(file));
  if (!text.empty())
    picture.SetProperty(kPropLabel, text);
  return picture.Exec_MakeIcon(size.cx, size.cy, labelStyle);
}

int kIconLayer::Exec_SyncTemplateIcons(const std::vector<std::string>& files, const SIZE& size,
                                       const ksText& labelStyle)
{
  using namespace icon_layer_templates;
  std::vector<std::string> work = files;
  std::vector<DWORD> ids;
  Qry_ShapeIds(ids);
  std::vector<DWORD> removed;
  int changed = 0;
  for (const DWORD id : ids) {
    kShape* icon = nullptr;
    if (!Qry_Shapes().Qry_FindById(id, icon) || icon == nullptr)
      continue;
    const std::string stamp = icon->Qry_Property(kPropTimeStamp);
    const std::string file = icon->Qry_Property(kPropFile);
    // File names compare with letter case, as the file system does.
    const auto listed = std::find(work.begin(), work.end(), file);
    const std::string current = file.empty() ? std::string() : TemplateTimeStamp(file);
    if (stamp.empty() || file.empty() || listed == work.end() || current.empty()) {
      removed.push_back(id);
      continue;
    }
    listed->clear();
    const std::string label = TemplateLabel(file);
    if (stamp == current && (label.empty() || label == icon->Qry_Property(kPropLabel)))
      continue;
    std::unique_ptr<kShape> rebuilt = MakeTemplateIcon(file, label, size, labelStyle);
    if (rebuilt && IsOfClassNamed(*icon, "kIcon")) {
      ReplaceInPlace(*this, id, std::move(rebuilt));
      changed = 1;
    }
  }
  for (const DWORD id : removed) {
    Exec_RemoveShape(id);
    changed = 1;
  }
  for (std::size_t index = 0; index < work.size(); ++index) {
    if (work[index].empty())
      continue;
    std::unique_ptr<kShape> icon = MakeTemplateIcon(work[index], TemplateLabel(work[index]), size, labelStyle);
    if (!icon)
      continue;
    // The icon goes where its file stands in the list: before the icon counted index + 1 from 1,
    // which is the one at that index now.
    const DWORD before = MemberCounted(*this, index + 1);
    const DWORD id = Exec_AddShape(std::move(icon), false);
    if (before != 0)
      Exec_MoveShapeTo(id, before);
    changed = 1;
  }
  return changed;
}
