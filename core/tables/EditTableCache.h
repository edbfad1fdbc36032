#pragma once
// The edit tables and edit rules the globals keep: system tables read once from the installation's
// table file, the tables of one zeruriz at a time (with tables built at run time and sub-tables cut
// by modifier), and the edit rules of one zeruriz. Form items name the table they want with a
// reference text whose first character picks the source:
//
//   "^Name"                 a system table
//   "Name", "folder/Name"   a zeruriz table (anything up to the first "/" or "\" is dropped)
//   "Name##value"           the entries of Name whose modifier is exactly value
//   "*Drawing!key"          a table the drawing's form helper builds from its rows
//   "+Name"                 a table the casebook's scripts build
//   "#Table#[Drawing!]Item" the reference that Table gives for the item's current value
//
// Tables are handed out as shared pointers: a reload replaces the cache entries without freeing a
// table that a form item still holds. User-interface thread only.

#include "core/base/kResult.h"
#include "core/tables/EditTableText.h"

#include <cstdint>
#include <memory>
#include <string>

class ICasebookDocument;
class IFormItem;
class XmlCursor;
class ZerurizCache;

class EditTableCache {
public:
  using TablePtr = std::shared_ptr<kEditTable>;

  // The zeruriz cache gives the zeruriz's items and the services (language, forms folder, clipboard).
  explicit EditTableCache(ZerurizCache& zerurizs);
  ~EditTableCache();

  // A system table by exact name, reading the system table file first when no system table is loaded:
  // 7025 with the file's path when it cannot be opened (nothing is cached then), 7026 with the name
  // when the table is not in it.
  kResult LoadEditTable(const std::string& name, TablePtr& table);
  // The system table named by a shape property's edit-table name; 7026 without a name for a number
  // the property table does not have.
  kResult Qry_EditTableForProperty(std::uint16_t property, TablePtr& table);
  // The table a form item's reference names (see above).
  kResult Qry_EditTable(IFormItem& item, const std::string& reference, TablePtr& table);

  // Replaces the zeruriz tables with those of the document's zeruriz: the text of the first rich-text
  // item of its "Zeruriz Tables" page when the language is English and that text is not empty, else the
  // text file forms folder/<zeruriz name>[_<language>].txt. No tables when neither exists.
  void LoadZerurizTables(ICasebookDocument& doc);
  void FreeZerurizTables();
  void FreeSystemEditTables();
  const EditTableMap& ZerurizTables() const { return m_zerurizTables; }
  const std::string& ZerurizTablesOwner() const { return m_zerurizTablesOwner; }

  // The edit rules document of the document's zeruriz (from its "Edit Rules" page, reloaded when the
  // zeruriz changes) positioned on the Ruleset whose Name equals the name exactly; 7026 when there is
  // none. The rules document stays valid while the caller holds it.
  kResult Qry_EditRuleset(ICasebookDocument& doc, const std::string& name, std::shared_ptr<XmlCursor>& rules);
  // The whole edit rules text; a failure when the rules are not well-formed.
  kResult Qry_EditRulesXml(ICasebookDocument& doc, std::string& xml);

  // The zeruriz tables as a TableList XML document.
  kResult Qry_EditTablesXml(ICasebookDocument& doc, std::string& xml);
  // The zeruriz tables as XML Schema enumerations, handed to the clipboard when not empty; returns the
  // text.
  std::string WriteEditTablesXsd();

private:
  kResult LookupZerurizTable(IFormItem& item, std::string reference, TablePtr& table);
  kResult BuildDynamicEditTable(IFormItem& item, const std::string& reference, TablePtr& table);
  kResult ResolveEditTableIndirection(IFormItem& item, const std::string& reference, std::string& resolved);
  // The zeruriz page's first rich-text item text; empty when there is none.
  std::string ZerurizItemText(ICasebookDocument& doc, const std::string& drawingName);
  std::string SystemTableFilePath() const;

  ZerurizCache& m_zerurizs;
  EditTableMap m_systemTables;
  EditTableMap m_zerurizTables;
  std::string m_zerurizTablesOwner;
  std::shared_ptr<XmlCursor> m_rules;
  std::string m_rulesOwner;
};
