#pragma once
// The workbook as the core asks of it (IWorkbook), where the core's names or arguments differ from
// the workbook's own: the members here answer through kWrkBk's and are hidden behind its own names
// for callers that hold a kWrkBk. kWrkBk is the only class derived from it.

#include "core/seams/model/IWorkbook.h"

class kWrkBk;

class kWrkBkCore : public IWorkbook {
public:
  // Qry_DrawingByName.
  IDrawing* LookupByName(const std::string& name) override;
  std::vector<std::uint32_t> Qry_DrawingIds() const override;
  std::vector<std::uint32_t> Qry_FormIds() const override;
  // Qry_DrawingById.
  IDrawing* Lookup(std::uint32_t id) override;
  // kWrkBk::Qry_DrawingByNameOrLabel from the start drawing's identifier (0 for none or a drawing of
  // another kind); the label it matches is the zeruriz name (1003).
  IDrawing* Qry_DrawingByNameOrLabel(const std::string& nameOrLabel, IDrawing* start) override;
  // The plain append (Exec_AppendDrawing, a new identifier): no placement by form order and no
  // first-use notification. A drawing of another kind than kDrawing is deleted.
  void AddDrawing(std::unique_ptr<IDrawing> drawing) override;
  int GetDrawingCount() const override;
  // A new kWrkBk.
  std::unique_ptr<IWorkbook> NewEmptyWorkbook() const override;
  // Qry_FindCount of the request's text; its result lines go to the request.
  int Exec_SearchDrawings(ISearchData& request, const std::string& label) override;
  // kWrkBk::Qry_FormGroups.
  std::vector<std::unique_ptr<IFormGroup>> Qry_FormGroups() override;
  // Every drawing's Exec_ReadZerurizLocalization in workbook order, with this workbook.
  void Exec_ApplyZerurizTexts(ICasebookDocument& document, XmlCursor& texts,
                              const std::map<std::string, std::string>& replacements, bool applyToAll) override;
  // Exec_CreateMetadataForm.
  void Exec_AddMetadataForm(ICasebookDocument& document) override;

private:
  kWrkBk& Self();
  const kWrkBk& Self() const;
};
