// The document properties: the keyed texts, the document type, the zeruriz file with its path and
// key, and the print settings kept in them.

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "casebook/zeruriz/CustomerZerurizTable.h"
#include "core/base/PropertyTexts.h"
#include "core/files/PlainFileName.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/IPrintSettingsText.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/DocPropertyInt.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"

#include <filesystem>

namespace {

constexpr char kDefaultZerurizExtension[] = ".brfs";

// The globals' zeruriz extension; the program's own until the globals have loaded theirs.
std::string ZerurizExtension()
{
  const kGlobals* globals = GetCurrentGlobals();
  // Empty extension text in the globals counts as not loaded yet.
  return globals && !globals->GetZerurizExt().empty() ? globals->GetZerurizExt() : kDefaultZerurizExtension;
}

}  // namespace

std::string CCasebookDoc::GetDocProperty(std::uint16_t number) const
{
  const auto it = m_properties.find(number);
  // A property that was never set reads as empty text, so callers cannot tell the two apart.
  return it == m_properties.end() ? std::string() : it->second;
}

void CCasebookDoc::SetDocProperty(std::uint16_t number, const std::string& text)
{
  SetPropertyText(m_properties, number, text);
}

void CCasebookDoc::SetDocPropertyInt(std::uint16_t number, int value)
{
  SetDocProperty(number, std::to_string(value));
}

int CCasebookDoc::GetDocType()
{
  return GetDocType(GetPathName());
}

// The stored type wins over the path: once a detection has been stored, later calls return it even
// for another path. A detection of 0 is not stored, so the next call detects again.
int CCasebookDoc::GetDocType(const std::string& path)
{
  if (const int stored = Qry_DocPropertyInt(*this, kPropDocType); stored != 0)
    return stored;
  const int detected = DetectDocType(path);
  if (detected != 0)
    SetDocPropertyInt(kPropDocType, detected);
  return detected;
}

// Derives the name on first use and keeps it as a property. The result stays empty when the
// derivation finds nothing, and the next call then tries again.
std::string CCasebookDoc::GetFsMasterFile()
{
  if (GetDocProperty(kPropFsMasterFile).empty())
    DeriveFsMasterFile();
  return GetDocProperty(kPropFsMasterFile);
}

std::string CCasebookDoc::GetFsMasterPath()
{
  const std::string file = GetFsMasterFile();
  // The name comes from a document property and is joined to the forms folder. An absolute path on
  // the right of the slash operator would replace the folder altogether, so only a plain file name
  // goes on.
  if (!IsPlainFileName(file))
    return {};
  return (std::filesystem::path(CurrentFormsFolder()) / file).string();
}

// Being const, this reads only the stored property and derives nothing, so the key is empty until
// a master file has been stored. "Abc.brfs" gives "abc"; a name without a dot is taken whole,
// since rfind then yields npos.
std::string CCasebookDoc::GetFsMasterKey() const
{
  const std::string file = GetDocProperty(kPropFsMasterFile);
  if (!IsPlainFileName(file))
    return {};
  // "...brfs" is a plain file name, but its key ".." would name the parent of the forms folder.
  const std::string key = TextUtil::ToLower(file.substr(0, file.rfind('.')));
  return IsPlainFileName(key) ? key : std::string();
}

// Chooses a master file in two stages: first by the customer code of a form page's file name, then
// by taking the first zeruriz of the forms list. It leaves the property alone when the document is
// not a casebook, has no form page or neither stage finds a name.
void CCasebookDoc::DeriveFsMasterFile()
{
  if (GetDocType() != kDocTypeCasebook)
    return;
  IWorkbook* workbook = GetWrkBk();
  if (!workbook)
    return;
  // Lookup may give null for an id, so the pointer is tested before IsFormPage dereferences it.
  std::vector<IDrawing*> forms;
  for (const std::uint32_t id : workbook->Qry_DrawingIds())
    if (IDrawing* drawing = workbook->Lookup(id); drawing && IsFormPage(*drawing))
      forms.push_back(drawing);
  if (forms.empty())
    return;

  const CustomerZerurizTable customers = GetCustomerZerurizTable();
  for (IDrawing* form : forms) {
    int code = 0;
    // Forms whose file name has no customer code are passed over until one has.
    if (!customers.Qry_Code(form->Qry_Property(kPropFileName), code))
      continue;
    // Only the first match counts; a code without a zeruriz name falls through to the list.
    if (const std::string name = customers.Qry_Name(code); !name.empty()) {
      // The table holds bare names, so the extension is added to make a file name like those
      // GetFsMasterPath expects.
      SetDocProperty(kPropFsMasterFile, name + ZerurizExtension());
      return;
    }
    break;
  }

  ZerurizCache* zerurizs = CurrentZerurizList();
  if (!zerurizs)
    return;
  // The list is loaded only when it is still empty, and it is asked again afterwards because
  // loading may find nothing.
  if (zerurizs->FolderZerurizs().empty())
    zerurizs->LoadZerurizs();
  if (!zerurizs->FolderZerurizs().empty())
    SetDocProperty(kPropFsMasterFile, zerurizs->FolderZerurizs().front()->GetDocProperty(kPropFsMasterFile));
}

// Returns 0 and leaves the settings untouched when none are stored; otherwise the result is that
// of Parse.
int CCasebookDoc::LoadPrintSettings(IPrintSettingsText& settings) const
{
  const std::string stored = GetDocProperty(kPropDocPrintSettings);
  return stored.empty() ? 0 : settings.Parse(stored);
}

void CCasebookDoc::StorePrintSettings(const IPrintSettingsText& settings)
{
  const std::string text = settings.Format();
  // Unchanged settings must not mark the document as modified, so the texts are compared before
  // anything is stored.
  if (text == GetDocProperty(kPropDocPrintSettings))
    return;
  SetDocProperty(kPropDocPrintSettings, text);
  SetModifiedFlag(true);
}

void CCasebookDoc::ClearPrintSettings()
{
  // With nothing stored there is nothing to clear, and the document keeps its modified state.
  if (GetDocProperty(kPropDocPrintSettings).empty())
    return;
  SetDocProperty(kPropDocPrintSettings, {});
  SetModifiedFlag(true);
}
