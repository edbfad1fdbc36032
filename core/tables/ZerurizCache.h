#pragma once
// The zerurizs the globals know: every zeruriz file of the forms folder, loaded on first demand, and
// the zerurizs taken out of casebooks whose zeruriz file is not in the folder. Queries find the
// zeruriz behind a casebook and read its texts, settings and form pages.
//
// Zerurizs are handed out as shared pointers: a reload replaces the lists without freeing a zeruriz a
// caller still holds. User-interface thread only.

#include "core/seams/module/ZerurizServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class IDrawing;
class IDynRowPart;
class IWorkbook;
struct DynRowPartArgs;

class ZerurizCache {
public:
  using ZerurizPtr = std::shared_ptr<ICasebookDocument>;

  explicit ZerurizCache(ZerurizServices services);

  // Frees both lists, then loads every "*.brfs" file of the forms folder in the order the folder
  // lists them; files that do not load are skipped.
  void LoadZerurizs();
  // Empties both lists.
  void FreeZerurizs();
  // The number of folder zerurizs, loading them first when there are none.
  int GetZerurizCount();
  const std::vector<ZerurizPtr>& FolderZerurizs() const { return m_folder; }
  const std::vector<ZerurizPtr>& EmbeddedZerurizs() const { return m_embedded; }
  // The folder zeruriz whose file name (property 1) equals the name exactly, letter case included,
  // loading the folder's zerurizs first when there are none; null when none matches.
  ZerurizPtr FindZerurizByMasterFile(const std::string& name);
  // Whether the zeruriz is one of the forms folder's own (not one taken out of a casebook).
  bool IsFolderZeruriz(const ICasebookDocument* zeruriz) const;

  // The zeruriz of a casebook: the document itself when it is a zeruriz (then the pointer does not
  // own it), else the folder zeruriz, else the embedded one whose file name equals the casebook's
  // without regard to case, else the one stored inside the casebook (kept from then on). Null when
  // there is none. A document type of 0 is worked out and stored when detection decides it.
  ZerurizPtr Qry_ZerurizForDoc(ICasebookDocument& doc);
  // The zeruriz's text of a document property; empty without a zeruriz.
  std::string Qry_ZerurizText(ICasebookDocument& doc, std::uint16_t docProperty);
  // The text of the custom-settings element `setting` whose `name` equals the name exactly; empty
  // when absent or when the settings do not parse.
  std::string Qry_ZerurizSetting(ICasebookDocument& doc, const std::string& name);
  // A copy of the zeruriz's drawing of that name, owned by the caller, carrying the source name in
  // property 1003 (and, for a form page shown in the case manager, its group name); null when absent.
  std::unique_ptr<IDrawing> Qry_ZerurizFormItem(ICasebookDocument& doc, const std::string& drawingName);
  // A new workbook holding copies of the zeruriz's drawings whose group name (property 77) equals the
  // name without regard to case, in drawing order; null when no drawing carries it.
  std::unique_ptr<IWorkbook> Qry_ZerurizGroupWorkbook(ICasebookDocument& doc, const std::string& groupName);
  // The part of the dynamic row layout of the zeruriz's drawing; 1 when the form helper gave one,
  // 0 when the zeruriz, its workbook, the drawing or the part is missing.
  int Qry_ZerurizRowContent(ICasebookDocument& doc, const std::string& drawingName, const std::string& partName,
                            const DynRowPartArgs& args, std::unique_ptr<IDynRowPart>& part);
  // The folder zeruriz for importing a plain diagram workbook ([WorkbookZerurizs] workbook) and its
  // transform file in the forms folder. 1 with both set; 0 with both empty, and `error` holding the
  // message when the zeruriz is there but its transform file is not.
  int Qry_ZerurizForDiagramWorkbookImport(std::string& zerurizName, std::string& transformPath, std::string& error);

  const ZerurizServices& Services() const { return m_services; }

private:
  // Reads the forms folder again when a query finds no folder zeruriz. The embedded zerurizs stay, so
  // that casebooks keep finding them when the folder holds none.
  void LoadFolderZerurizs();
  ZerurizPtr FindByMasterFile(const std::vector<ZerurizPtr>& list, const std::string& masterFile) const;
  std::string FormsFolder() const;

  ZerurizServices m_services;
  std::vector<ZerurizPtr> m_folder;
  std::vector<ZerurizPtr> m_embedded;
};
