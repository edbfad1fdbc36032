#pragma once
// What the casebook XML walkers of forms need of form operations that the row and form-page code
// supplies, installed at start-up. Headless (or before those operations are built) nothing is
// installed and the calls do nothing.

#include <functional>
#include <string>

class ICasebookDocument;
class kDrawing;
class kShape;
class kWrkBk;
class XmlCursor;
struct kParentResources;

struct FormXmlServices {
  // When installed, runs instead of the workbook's own numbering of the dynamic rows and form item
  // passes (kWrkBk::Exec_RecalcFormPages).
  std::function<void(kWrkBk& workbook, ICasebookDocument* document)> recalcFormPages;
  // A new instance of the repeating row `lastRow` keyed `newKey`: a copy of its template row on the
  // zeruriz's form (found through the resources' document) placed below `lastRow`, with the whole
  // insertion sequence (row operation 5, the lines, the row key, the item recalculation and the
  // formulas of the new items). False when no new form shapes were made.
  std::function<bool(kDrawing& form, kShape& lastRow, const std::string& newKey, kParentResources& resources)>
      insertRowInstance;
  // Writes the document values of case data ("DOCPROP") into the form items of the form's "Form
  // Entry" layer bound to them (kDrawing::Exec_ValidateFormItems).
  std::function<void(kDrawing& form, XmlCursor& caseData)> validateFormItems;
};

// Installs the services and returns the ones they replace.
FormXmlServices SetFormXmlServices(FormXmlServices services);
// False without an installed pass.
bool RecalcFormPages(kWrkBk& workbook, ICasebookDocument* document);
void ValidateFormItems(kDrawing& form, XmlCursor& caseData);
// False without an installed service.
bool InsertRowInstance(kDrawing& form, kShape& lastRow, const std::string& newKey, kParentResources& resources);
