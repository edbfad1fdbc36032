#pragma once
// What a casebook asks of the forms subsystem to turn a formula name format ("=[Incident]![Date]")
// into a name: a temporary form page holding one text item with the formula, the formula built and
// its references checked against the casebook, and its value. The forms subsystem installs it.

#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class IDrawing;

class ICaseNameFormula {
public:
  virtual ~ICaseNameFormula() = default;
  // A form page (scene type 1) of that name with a "Form Entry" layer holding one text item "text1"
  // whose Formula (1103) is the format; null when it cannot be made.
  virtual std::unique_ptr<IDrawing> MakeFormulaPage(const std::string& pageName, const std::string& format) = 0;
  // Builds the item's formula with the document, its workbook and the page (added to that workbook) as
  // parent resources; the parser's error text goes to `constructionErrors`. Whether the item has a
  // formula afterwards.
  virtual bool BuildFormula(ICasebookDocument& document, IDrawing& page, std::string& constructionErrors) = 0;
  // Checks the formula's references against the document's workbook, one message per failing
  // reference; true when all resolve.
  virtual bool CheckTerms(ICasebookDocument& document, IDrawing& page, std::vector<std::string>& messages) = 0;
  // The formula's current value text, its references read in the document's workbook.
  virtual std::string FormulaValue(ICasebookDocument& document, IDrawing& page) = 0;
};

// Installs the formula (the forms subsystem's) and returns the one it replaces.
std::shared_ptr<ICaseNameFormula> InstallCaseNameFormula(std::shared_ptr<ICaseNameFormula> formula);
// The installed formula; null until the forms subsystem installs its implementation.
std::shared_ptr<ICaseNameFormula> GetCaseNameFormula();
