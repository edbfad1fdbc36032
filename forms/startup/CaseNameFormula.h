#pragma once
// The forms' answer to a casebook's formula name format: a temporary form page with one text item
// "text1" whose formula is the format, built, checked and evaluated against the casebook.

#include "core/seams/casebook/ICaseNameFormula.h"

class CaseNameFormula : public ICaseNameFormula {
public:
  std::unique_ptr<IDrawing> MakeFormulaPage(const std::string& pageName, const std::string& format) override;
  bool BuildFormula(ICasebookDocument& document, IDrawing& page, std::string& constructionErrors) override;
  bool CheckTerms(ICasebookDocument& document, IDrawing& page, std::vector<std::string>& messages) override;
  // Empty without a built formula or when a term has no value.
  std::string FormulaValue(ICasebookDocument& document, IDrawing& page) override;
};
