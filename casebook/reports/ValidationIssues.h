#pragma once
// What the two validation reports (of a zeruriz master and of a casebook) share: the forms every
// zeruriz must hold, the choice of the image output form, and the findings a form's items record
// when the form is asked to validate itself.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ICasebookDocument;
class IWorkbook;
class kDrawing;

// One finding about an item, as its "ItemIssue" element gives it.
struct ValidationItemIssue {
  std::string severity;
  std::string qualifiedName;
  std::string shortName;
  std::string itemType;
  std::string propertyOrFlag;
  std::string value;
  std::string indication;
};

// The findings of one form: those about the form as a whole and those about its items, each in the
// order recorded.
struct ValidationFormIssues {
  std::vector<std::string> formIssues;
  std::vector<ValidationItemIssue> itemIssues;
};

// The names of the required forms ("Zeruriz Tables", "Image Metadata", "Attachment Metadata",
// "Diagram Page", "Other Attachments", in that order) that the workbook lacks.
std::vector<std::string> MissingRequiredForms(IWorkbook& workbook);

// The output-form property that names the image output form for the value of FsImageDefaultUp (10):
// 1, 2, 4, 6 and 8 select 11 to 15; anything else, empty included, selects 12 (FsImage2Up).
std::uint16_t ImageOutputFormProperty(const std::string& imageDefaultUp);

// Broadcasts "FORM_VALIDATE_PROPERTIES" to the form with a fresh "root" document for its answers,
// the document, its workbook and the Save-as-XML error map, and reads back what was recorded.
ValidationFormIssues CollectFormIssues(kDrawing& form, ICasebookDocument& document, IWorkbook& workbook,
                                       std::map<std::string, std::string>& errorMap);
