#pragma once
// What the output assembly of a casebook's workbook asks of the print context of the view that
// prints: the casebook document, the lasso print's drawing and lasso, and the place that receives
// the output workbook. The casebook views' print context implements it.

#include <memory>

class ICasebookDocument;
class IWorkbook;

class IPrintContext {
public:
  virtual ~IPrintContext() = default;
  // The casebook document being printed; null when there is none.
  virtual ICasebookDocument* Qry_Document() = 0;
  // The drawing of a lasso print and its lasso; 0 for a normal print.
  virtual unsigned Qry_LassoDrawingId() const = 0;
  virtual unsigned Qry_LassoId() const = 0;
  // Takes the assembled output workbook; the context owns it from then on.
  virtual void SetOutputWorkbook(std::unique_ptr<IWorkbook> workbook) = 0;
};
