/*
 * Finds the edit table that a reference names and keeps system tables, one zeruriz's tables and
 * one zeruriz's edit rules in caches. Qry_EditTable is the way in for form items: by the first
 * character it builds a dynamic table, resolves an indirection or goes straight to a lookup. The
 * zeruriz caches remember the master file they were loaded from and reload when a document with
 * another one comes in. Failures travel back as a kResult with a message number, the module and
 * the source line.
 */
#include "core/tables/EditTableCache.h"

#include "afx/TextUtil.h"
#include "core/files/FileUtil.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/IDocScripts.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IFormHelper.h"
#include "core/seams/model/IFormItem.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/SettingPath.h"
#include "core/tables/EditTableExport.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/kEditTable.h"
#include "markup/XmlCursor.h"
#include "richtext/RichTextConverter.h"

#include <filesystem>
#include <sstream>

namespace {

// Module number of the edit tables in result location tags.
constexpr int kEditTablesModule = 33;
constexpr UINT kMsgTableFileOpenError = 7025;
constexpr UINT kMsgTableNotFound = 7026;
constexpr UINT kMsgScriptTableError = 7028;

constexpr std::string_view kSystemTableFile = "&SysFldr\\bretables.txt";
constexpr std::string_view kZerurizTablesPage = "Zeruriz Tables";
constexpr std::string_view kEditRulesPage = "Edit Rules";

kResult Failure(UINT number, int line)
{
  return kResult(false, number, kEditTablesModule, line);
}
kResult Success(int line)
{
  return kResult(true, 0, kEditTablesModule, line);
}

std::vector<std::string> ReadLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(std::move(line));
  return lines;
}

}  // namespace

EditTableCache::EditTableCache(ZerurizCache& zerurizs) : m_zerurizs(zerurizs) {}

EditTableCache::~EditTableCache() = default;

std::string EditTableCache::SystemTableFilePath() const
{
  return ExpandSettingPath(kSystemTableFile);
}

kResult EditTableCache::LoadEditTable(const std::string& name, TablePtr& table)
{
  // An empty map is the only mark of "not loaded yet", so a file that holds no tables is read
  // again on each call.
  if (m_systemTables.empty()) {
    const std::string path = SystemTableFilePath();
    std::string text;
    if (!ReadTextFileUtf8(path, text))
      return Failure(kMsgTableFileOpenError, __LINE__).Arg1(path);
    ReadEditTableLines(ReadLines(text), EditTableComments::None, m_systemTables);
  }
  auto found = m_systemTables.find(name);
  if (found == m_systemTables.end())
    return Failure(kMsgTableNotFound, __LINE__).Arg1(name);
  table = found->second;
  return Success(__LINE__);
}

kResult EditTableCache::Qry_EditTableForProperty(std::uint16_t property, TablePtr& table)
{
  const ShapePropertyRow* row = FindShapePropertyRow(property);
  if (!row)
    return Failure(kMsgTableNotFound, __LINE__);
  return LoadEditTable(std::string(row->editTable), table);
}

kResult EditTableCache::Qry_EditTable(IFormItem& item, const std::string& reference, TablePtr& table)
{
  std::string resolved = reference;
  if (!resolved.empty() && (resolved.front() == '+' || resolved.front() == '*'))
    return BuildDynamicEditTable(item, resolved, table);
  // The table part ends at the next "#", so the inner reference handed back to Qry_EditTable holds
  // no "#" and the recursion goes one level deep. The resolved text is then tried only as a "^"
  // reference or a zeruriz table.
  if (!resolved.empty() && resolved.front() == '#') {
    kResult indirection = ResolveEditTableIndirection(item, reference, resolved);
    if (!indirection.m_ok)
      return indirection;
  }
  if (!resolved.empty() && resolved.front() == '^')
    return LoadEditTable(resolved.substr(1), table);
  return LookupZerurizTable(item, resolved, table);
}

kResult EditTableCache::LookupZerurizTable(IFormItem& item, std::string reference, TablePtr& table)
{
  std::size_t folderEnd = reference.find_first_of("/\\");
  if (folderEnd != std::string::npos)
    reference.erase(0, folderEnd + 1);
  ICasebookDocument* doc = item.GetDocument();
  if (!doc)
    return Failure(kMsgTableNotFound, __LINE__).Arg1(reference);
  // This has to come before the lookup: a change of zeruriz drops the former one's tables, along
  // with the dynamic tables and sub-tables stored among them.
  if (!TextUtil::EqualsNoCase(doc->GetFsMasterFile(), m_zerurizTablesOwner))
    LoadZerurizTables(*doc);

  if (auto found = m_zerurizTables.find(reference); found != m_zerurizTables.end()) {
    table = found->second;
    return Success(__LINE__);
  }
  // Reached only when no table has the whole reference as its name. For "Surface##A" the separator
  // is at 7, so the base table is "Surface" and the modifier "A" starts at 9.
  std::size_t separator = reference.find("##");
  if (separator != std::string::npos) {
    auto base = m_zerurizTables.find(std::string_view(reference).substr(0, separator));
    if (base != m_zerurizTables.end()) {
      std::shared_ptr<kEditTable> sub = base->second->ExtractSubTable(reference.substr(separator + 2));
      if (sub) {
        m_zerurizTables[sub->GetName()] = sub;
        table = sub;
        return Success(__LINE__);
      }
    }
  }
  return Failure(kMsgTableNotFound, __LINE__).Arg1(reference);
}

// Turns "#Table#Item" into the text that the table gives for the item's value. In "#Kinds#Page
// 2!Kind" the second "#" is at 6, so the table is "Kinds" and the target "Page 2!Kind" splits into
// drawing "Page 2" and item "Kind". The result is cleared first and stays empty when the drawing,
// the value or the text is missing, which ends as a failure with number 0.
kResult EditTableCache::ResolveEditTableIndirection(IFormItem& item, const std::string& reference,
                                                    std::string& resolved)
{
  resolved.clear();
  std::size_t second = reference.find('#', 1);
  if (second == std::string::npos)
    return Failure(0, __LINE__);
  TablePtr table;
  kResult found = Qry_EditTable(item, reference.substr(1, second - 1), table);
  if (!found.m_ok)
    return found;
  if (table && !table->IsEmpty()) {
    std::string target = reference.substr(second + 1);
    IDrawing* drawing = item.GetDrawing();
    std::size_t bang = target.find('!');
    if (bang != std::string::npos) {
      ICasebookDocument* doc = item.GetDocument();
      IWorkbook* workbook = doc ? doc->GetWrkBk() : nullptr;
      drawing = workbook ? workbook->Qry_DrawingByNameOrLabel(target.substr(0, bang), drawing) : nullptr;
      target.erase(0, bang + 1);
    }
    std::optional<std::string> value = drawing ? drawing->Qry_FormItemValueByName(target) : std::nullopt;
    if (value)
      resolved = table->Qry_TextForCode(*value);
  }
  return resolved.empty() ? Failure(0, __LINE__) : Success(__LINE__);
}

// Expects a reference that is not empty, because front() is read unchecked; Qry_EditTable tests
// that. It builds anew on each call without looking in the cache, then replaces the entry kept
// under the whole reference, first character included. The table is handed out only once it has
// been built and loaded.
kResult EditTableCache::BuildDynamicEditTable(IFormItem& item, const std::string& reference, TablePtr& table)
{
  ICasebookDocument* doc = item.GetDocument();
  if (reference.front() == '*') {
    std::size_t bang = reference.find('!');
    if (bang == std::string::npos)
      return Failure(kMsgScriptTableError, __LINE__);
    IWorkbook* workbook = doc ? doc->GetWrkBk() : nullptr;
    IDrawing* drawing =
        workbook ? workbook->Qry_DrawingByNameOrLabel(reference.substr(1, bang - 1), item.GetDrawing()) : nullptr;
    IFormHelper* helper = drawing ? drawing->GetFormHelper() : nullptr;
    std::shared_ptr<kEditTable> built = helper ? helper->Qry_RowItem(reference.substr(bang + 1)) : nullptr;
    if (!built)
      return Failure(0, __LINE__);
    m_zerurizTables[reference] = built;
    table = built;
    return Success(__LINE__);
  }

  IDocScripts* scripts = doc && doc->Exec_InitDocScripts() ? doc->GetScriptMgr() : nullptr;
  const std::string xml = scripts ? scripts->GetTableXml(&item, reference.substr(1)) : std::string();
  if (xml.empty())
    return Failure(kMsgScriptTableError, __LINE__);
  auto built = std::make_shared<kEditTable>(reference);
  kResult loaded = built->LoadFromXml(xml);
  if (!loaded.m_ok)
    return loaded;
  m_zerurizTables[reference] = built;
  table = built;
  return loaded;
}

// The page is owned here and freed on return, so the text leaves as a string of its own. A missing
// page and a page without a rich-text item both give an empty text.
std::string EditTableCache::ZerurizItemText(ICasebookDocument& doc, const std::string& drawingName)
{
  std::unique_ptr<IDrawing> page = m_zerurizs.Qry_ZerurizFormItem(doc, drawingName);
  std::optional<std::string> text = page ? page->Qry_FirstRichTextItemText() : std::nullopt;
  return text.value_or(std::string());
}

void EditTableCache::LoadZerurizTables(ICasebookDocument& doc)
{
  FreeZerurizTables();
  const std::string master = doc.GetFsMasterFile();
  // The owner is recorded before anything is read, so a zeruriz without tables is not tried again
  // on every lookup.
  m_zerurizTablesOwner = master;
  if (master.empty())
    return;

  const ZerurizServices& services = m_zerurizs.Services();
  const std::string language = services.languageCode ? services.languageCode() : std::string();
  const bool english = language.empty() || TextUtil::EqualsNoCase(language, "EN");
  richtext::RichTextConverter converter;
  std::string itemText = ZerurizItemText(doc, std::string(kZerurizTablesPage));
  if (!itemText.empty() && TextUtil::EqualsNoCase(language, "EN")) {
    converter.Load(itemText);
  } else {
    // For master file "Crash.abc", language "DE" reads "Crash_DE.txt", while "EN" or an empty
    // language reads "Crash.txt".
    std::string fileName = std::filesystem::path(master).stem().string();
    fileName += english ? ".txt" : "_" + language + ".txt";
    const std::string folder = services.formsFolder ? services.formsFolder() : std::string();
    std::string text;
    if (!folder.empty() &&
        ReadTextFileUtf8(FileUtil::ResolvePathIgnoringCase((std::filesystem::path(folder) / fileName).string()), text))
      converter.Load(text);
  }

  std::vector<std::string> lines;
  lines.reserve(converter.Lines().size());
  for (const std::string& line : converter.Lines())
    lines.push_back(TextUtil::Left(line, kMaxZerurizTableLineChars));
  ReadEditTableLines(lines, EditTableComments::Semicolon, m_zerurizTables);
}

// The owner has to go with the tables: otherwise a lookup for the same zeruriz would find the
// owner unchanged and search an empty map without reloading.
void EditTableCache::FreeZerurizTables()
{
  m_zerurizTables.clear();
  m_zerurizTablesOwner.clear();
}

void EditTableCache::FreeSystemEditTables()
{
  m_systemTables.clear();
}

kResult EditTableCache::Qry_EditRuleset(ICasebookDocument& doc, const std::string& name,
                                        std::shared_ptr<XmlCursor>& rules)
{
  const std::string master = doc.GetFsMasterFile();
  if (!m_rules || !TextUtil::EqualsNoCase(master, m_rulesOwner)) {
    richtext::RichTextConverter converter;
    converter.Load(ZerurizItemText(doc, std::string(kEditRulesPage)));
    // A fresh document, so that a caller still reading the previous rules keeps them.
    m_rules = std::make_shared<XmlCursor>();
    m_rulesOwner = master;
    m_rules->Parse(converter.PlainText());
  }
  if (master == m_rulesOwner) {
    // The cursor still stands where the last search left it, so each search starts again from the
    // top. Callers share this one cursor until a reload, and another query moves its position.
    m_rules->Reset();
    if (m_rules->FindNext() && m_rules->Enter()) {
      while (m_rules->FindNext("Ruleset"))
        if (m_rules->Attribute("Name") == name) {
          rules = m_rules;
          return Success(__LINE__);
        }
    }
  }
  return Failure(kMsgTableNotFound, __LINE__);
}

kResult EditTableCache::Qry_EditRulesXml(ICasebookDocument& doc, std::string& xml)
{
  std::shared_ptr<XmlCursor> rules;
  // Called only to load or refresh m_rules; whether a Ruleset matches the empty name does not
  // matter, so the result is dropped.
  Qry_EditRuleset(doc, {}, rules);
  if (!m_rules || !m_rules->IsWellFormed())
    return Failure(0, __LINE__);
  xml = m_rules->Text();
  return Success(__LINE__);
}

kResult EditTableCache::Qry_EditTablesXml(ICasebookDocument& doc, std::string& xml)
{
  if (!TextUtil::EqualsNoCase(doc.GetFsMasterFile(), m_zerurizTablesOwner))
    LoadZerurizTables(doc);
  const std::string text = EditTablesXml(m_zerurizTables);
  XmlCursor check;
  // The text is parsed once before it is handed over, so the caller's string stays as it was when
  // the check fails.
  if (!check.Parse(text))
    return Failure(0, __LINE__);
  xml = text;
  return Success(__LINE__);
}

// Takes the tables as they stand in the cache and loads none, since it has no document; an empty
// cache gives an empty text and leaves the clipboard alone.
std::string EditTableCache::WriteEditTablesXsd()
{
  std::string text = EditTablesXsd(m_zerurizTables);
  const ZerurizServices& services = m_zerurizs.Services();
  if (!text.empty() && services.setClipboardText)
    services.setClipboardText(text);
  return text;
}
