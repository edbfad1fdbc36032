#pragma once
// The print context of a whole casebook's output, which only receives the workbook: no lasso, the
// output workbook kept for the caller.

#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/IPrintContext.h"
#include "core/seams/model/IWorkbook.h"

#include <memory>
#include <utility>

class OutputWorkbookContext : public IPrintContext {
public:
  explicit OutputWorkbookContext(ICasebookDocument& document) : m_document(document) {}
  ICasebookDocument* Qry_Document() override { return &m_document; }
  unsigned Qry_LassoDrawingId() const override { return 0; }
  unsigned Qry_LassoId() const override { return 0; }
  void SetOutputWorkbook(std::unique_ptr<IWorkbook> workbook) override { output = std::move(workbook); }

  std::unique_ptr<IWorkbook> output;

private:
  ICasebookDocument& m_document;
};
