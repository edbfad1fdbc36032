// Row memory: a row's values saved to a file of their own as the row's casebook XML element and loaded
// back. The file's folder comes from a zeruriz property, so the path is accepted only inside the
// user's data folders.
#include "afx/TextUtil.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowXml.h"
#include "drawing/rows/kFormRowHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/rows/CRowKey.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace {
constexpr const char* kDefaultRememberPath = "&FldrUserData\\&ZerurizName_&Formname_&Tagname.xml";
constexpr WORD kDocPropMasterFile = 1;
// The zeruriz's shape flag of a row (set 1) cleared before a load, with the load mark of the walker.
constexpr DWORD kShowResizeHandles = 0x80000;

void ReplaceAll(std::string& text, std::string_view macro, const std::string& value)
{
  for (std::size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + value.size()))
    text.replace(at, macro.size(), value);
}

// The file stem of a path written with either separator.
std::string StemOf(const std::string& path)
{
  const std::size_t slash = path.find_last_of("\\/");
  return std::filesystem::path(slash == std::string::npos ? path : path.substr(slash + 1)).stem().string();
}

// The rows of the layer whose parent key is the row's, the row among them.
std::vector<kShape*> SiblingsOf(const kShape& row, const std::vector<kShape*>& rows)
{
  const CRowKey parent = CRowKey(row.Qry_Property(formItem::kPropRowKey)).GetParentKey();
  std::vector<kShape*> siblings;
  for (kShape* other : rows)
    if (CRowKey(other->Qry_Property(formItem::kPropRowKey)).GetParentKey() == parent)
      siblings.push_back(other);
  return siblings;
}
}  // namespace

std::string fiFormRow::Qry_RememberPath(kParentResources& resources, bool forReading) const
{
  kGlobals* globals = GetCurrentGlobals();
  const auto* form = dynamic_cast<const kDrawing*>(resources.drawing);
  if (globals == nullptr || form == nullptr)
    return {};
  std::string pattern = TextUtil::Trim(Qry_Property(kPropRememberPath));
  if (pattern.empty())
    pattern = kDefaultRememberPath;
  // Only the template is lower-cased; the values put in keep their case.
  pattern = TextUtil::ToLower(pattern);
  const std::size_t separator = pattern.find_last_of("\\/");
  if (separator == std::string::npos)
    return {};
  std::string folder = pattern.substr(0, separator);
  std::string name = pattern.substr(separator + 1);
  const std::string userData = globals->GetUserFldr();
  const std::string systemData = globals->GetDataFldr();
  ReplaceAll(folder, "&fldruserdata", userData);
  ReplaceAll(folder, "&fldrpgmdata", systemData);
  const std::string master = resources.document != nullptr
                                 ? globals->GetZerurizCache().Qry_ZerurizText(*resources.document, kDocPropMasterFile)
                                 : std::string();
  ReplaceAll(name, "&zerurizname", StemOf(master));
  ReplaceAll(name, "&formname", form->Qry_Property(kPropZerurizFormName));
  ReplaceAll(name, "&tagname", Qry_SavedProperty(kPropName));
  if (!FileUtil::MakeValidFileName(name))
    return {};
  // The Part's "\" is the path separator; a folder that climbs is refused before anything resolves.
  std::replace(folder.begin(), folder.end(), '\\', '/');
  for (const auto& part : std::filesystem::path(folder))
    if (part == "..")
      return {};
  const std::string path =
      (std::filesystem::path(FileUtil::ResolvePathIgnoringCase(folder)) / name).lexically_normal().string();
  const bool inside = (!userData.empty() && FileUtil::IsBelowFolder(userData, path)) ||
                      (forReading && !systemData.empty() && FileUtil::IsBelowFolder(systemData, path));
  return inside ? path : std::string();
}

UINT fiFormRow::Qry_RememberQuestion(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                                     bool saving) const
{
  const bool empty = Qry_IsRowEmpty(rows, items);
  if (saving)
    return empty ? kAskErase : kAskRemember;
  return empty ? 0 : kAskReplace;
}

bool fiFormRow::Exec_RememberSave(const std::string& path, kParentResources& resources)
{
  auto* form = dynamic_cast<kDrawing*>(resources.drawing);
  const kLayer* entry = form != nullptr ? form->Qry_Layer(kFormRowHelper::kEntryLayer) : nullptr;
  if (entry == nullptr || path.empty())
    return false;
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  XmlCursor xml;
  FormRowXml::StoreRow(xml, resources, *this, rows, SiblingsOf(*this, rows), items);
  return xml.Save(path);
}

void fiFormRow::Exec_RememberLoad(const std::string& path, kParentResources& resources)
{
  auto* form = dynamic_cast<kDrawing*>(resources.drawing);
  XmlCursor xml;
  if (form == nullptr || resources.document == nullptr || path.empty() || !xml.Load(path) || !xml.FindNext() ||
      !xml.Enter())
    return;
  kWrkBk* zeruriz = nullptr;
  kDrawing* zerurizForm = nullptr;
  kLayer* entry = form->Qry_Layer(kFormRowHelper::kEntryLayer);
  if (entry == nullptr || !form->Qry_ZerurizFormDrawing(*resources.document, zeruriz, zerurizForm))
    return;
  Exec_RemoveExtraInstances(*form);
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  FormRowXml::LoadRow(xml, *form, resources, this, rows, items);
}

void fiFormRow::Exec_RemoveExtraInstances(kDrawing& form)
{
  kLayer* entry = form.Qry_Layer(kFormRowHelper::kEntryLayer);
  if (entry == nullptr)
    return;
  const CRowKey key(Qry_Property(kPropRowKey));
  // One later instance at a time: a removal renumbers and may take rows inside it along.
  for (;;) {
    std::vector<kShape*> rows;
    entry->Qry_FormRows(rows);
    kShape* extra = nullptr;
    for (kShape* row : rows) {
      const CRowKey rowKey(row->Qry_Property(kPropRowKey));
      if (row != this && !rowKey.IsDescendantOf(key))
        continue;
      row->SetFlag(1, kShowResizeHandles, false);
      row->SetEditState(row->Qry_EditState() & ~FormRowXml::kLoadedMark);
      if (row == this || row->Qry_PropertyInt(kPropRowType) != kRepeatingRow || extra != nullptr)
        continue;
      std::vector<kShape*> group;
      entry->Qry_RowsBySnapshot(rowKey.GetParentKey().ToString(), row->Qry_SavedProperty(kPropRowKey), group);
      if (!group.empty() && group.front() != row)
        extra = row;
    }
    if (extra == nullptr)
      return;
    std::vector<std::unique_ptr<kShape>> lines;
    std::vector<std::unique_ptr<kShape>> items;
    form.Exec_RemoveRowContent(*extra, extra->Qry_Property(kPropRowKey), lines, items);
    if (items.empty())
      return;
  }
}
