// The drawing XML of a whole casebook document, written and read by the same routine.
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ProgramIdentity.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/PropertyListXml.h"
#include "core/xml/XmlExchange.h"
#include "markup/XmlCursor.h"

#include <string>

namespace CasebookDrawingXmlParts {
constexpr char kDocumentVersion[] = "156";
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kSchemaLocation[] = "DrawingXml.xsd";
constexpr int kZerurizMaster = 1;

// Adds the edit tables and rules of the zeruriz master from the globals, each only when the globals
// give it.
void WriteZerurizData(XmlCursor& xml, ICasebookDocument& document)
{
  kGlobals* globals = GetCurrentGlobals();
  if (!globals)
    return;
  EditTableCache& cache = globals->GetEditTableCache();
  std::string tables;
  if (cache.Qry_EditTablesXml(document, tables).m_ok)
    xml.AddMarkup(tables);
  std::string rules;
  if (cache.Qry_EditRulesXml(document, rules).m_ok)
    xml.AddElement("EditingRulesets", rules);
}

// The rich text of "TableList": "[name]\par " per named table, then "code\ttext[\tmodifier]\par " per
// item and one more "\par ".
std::string TablesRichText(XmlCursor& xml)
{
  std::string text;
  if (!XmlFindField(xml, "TableList") || !xml.Enter())
    return text;
  while (xml.FindNext("Table")) {
    const std::string name = xml.Attribute("Name");
    if (name.empty() || !xml.Enter())
      continue;
    text += "[" + name + "]\\par ";
    while (xml.FindNext("Item")) {
      text += xml.Attribute("Code") + "\t" + xml.Attribute("Text");
      if (const std::string modifier = xml.Attribute("Modifier"); !modifier.empty())
        text += "\t" + modifier;
      text += "\\par ";
    }
    text += "\\par ";
    xml.Leave();
  }
  xml.Leave();
  return text;
}

// The text of "EditingRulesets" with each line end made a paragraph mark. Parsing has already made
// the CR LF of the text a LF, unless the CR was written as a character reference.
std::string RulesRichText(XmlCursor& xml)
{
  std::string text = XmlFindField(xml, "EditingRulesets") ? xml.Data() : std::string();
  TextUtil::Replace(text, "\r\n", "\\par ");
  TextUtil::Replace(text, "\n", "\\par ");
  return text;
}
}  // namespace CasebookDrawingXmlParts

bool CCasebookDoc::XmlWrite(XmlCursor& xml, bool storing)
{
  if (storing) {
    xml.AddElement("Document");
    xml.SetAttribute("Version", CasebookDrawingXmlParts::kDocumentVersion);
    xml.SetAttribute("ProductName", ProgramProductName());
    xml.SetAttribute("ProductVersion", ProgramVersionText());
    xml.SetAttribute("xmlns:xsi", CasebookDrawingXmlParts::kSchemaInstance);
    xml.SetAttribute("xsi:noNamespaceSchemaLocation", CasebookDrawingXmlParts::kSchemaLocation);
    xml.Enter();
    XmlExchangeUInt32(xml, true, "Flags", m_docFlags);
    XmlExchangeDocPropertyList(xml, true, "DocPropertyList", m_properties);
    if (IWorkbook* workbook = m_workbook ? GetWrkBk() : nullptr) {
      xml.AddElement("Workbook");
      xml.Enter();
      workbook->XmlWrite(xml, true);
      xml.Leave();
    }
    if (GetDocType() == CasebookDrawingXmlParts::kZerurizMaster)
      CasebookDrawingXmlParts::WriteZerurizData(xml, *this);
    xml.Leave();
    return true;
  }
  xml.Reset();
  if (!xml.FindNext() || !xml.Enter())
    return false;
  XmlExchangeUInt32(xml, false, "Flags", m_docFlags);
  XmlExchangeDocPropertyList(xml, false, "DocPropertyList", m_properties);
  m_workbook.reset();
  if (XmlFindField(xml, "Workbook") && xml.Enter()) {
    if (IWorkbook* workbook = GetWrkBk())
      workbook->XmlWrite(xml, false);
    xml.Leave();
  }
  if (GetDocType() == CasebookDrawingXmlParts::kZerurizMaster) {
    const std::string tables = CasebookDrawingXmlParts::TablesRichText(xml);
    const std::string rules = CasebookDrawingXmlParts::RulesRichText(xml);
    IWorkbook* workbook = (!tables.empty() || !rules.empty()) ? GetWrkBk() : nullptr;
    if (workbook && !tables.empty())
      workbook->Exec_AddRichTextPage("Zeruriz Tables", "EditTables", "{\\rtf1" + tables + "}");
    if (workbook && !rules.empty())
      workbook->Exec_AddRichTextPage("Edit Rules", "EditRules", "{\\rtf1" + rules + "}");
  }
  xml.Leave();
  return true;
}
