#pragma once
// The scratch casebook document around an output workbook while the pages are assembled for
// printing: a casebook with forms (DocType 7) of the printed casebook's zeruriz (FsMasterFile
// copied), whose workbook is the output workbook (not owned) and whose zeruriz, attachments,
// custom lists and scripts are the printed casebook's. It notes the pages prepared for output.

#include "core/seams/casebook/ICasebookDocument.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class kWrkBk;

class OutputScratchDocument : public ICasebookDocument {
public:
  // `source` may be null: then the document has no zeruriz, attachments, lists or scripts.
  OutputScratchDocument(ICasebookDocument* source, kWrkBk& output);

  std::string GetDocProperty(std::uint16_t number) const override;
  void SetDocProperty(std::uint16_t number, const std::string& text) override;
  std::string GetFsMasterFile() override;
  std::string GetWorkbookXslName() override;
  int DetectDocType() override;
  std::shared_ptr<ICasebookDocument> LoadEmbeddedZerurizMaster(std::string& error) override;
  IWorkbook* GetWrkBk() override;
  kAttachColl* GetAttachments() override;
  bool Attachments_OpenLinked(const std::string& storageName, const std::string& streamName, CFile& target,
                              std::string& error) override;
  std::shared_ptr<ICustomListColl> Qry_CustomListColl() const override;
  bool Qry_ConvertedFromDiagramWorkbook() const override { return false; }
  bool Exec_InitDocScripts() override;
  IDocScripts* GetScriptMgr() override;
  // The output is never edited as a document: nothing to mark.
  void Exec_MarkEdited() override {}

  // The page is being prepared for output.
  void Exec_MarkPreparedForOutput(std::uint32_t pageId) { m_preparedPages.insert(pageId); }
  bool Qry_PreparedForOutput(std::uint32_t pageId) const { return m_preparedPages.count(pageId) != 0; }

private:
  ICasebookDocument* m_source;
  kWrkBk& m_output;
  std::map<std::uint16_t, std::string> m_properties;
  std::set<std::uint32_t> m_preparedPages;
};
