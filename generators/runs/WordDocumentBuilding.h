#pragma once
// The word-processor document of a run built from its templates: the first template that exists
// becomes the document, saved at once under the document's name; each template the data file
// selected is appended after it (after a page break where a part stands on a page of its own) and
// every part's bookmarks are filled from its items; then the photo pages, the tables of contents,
// the sections' headers and footers, and the filled document saved over the first save.

#include "generators/base/GeneratorError.h"
#include "generators/pictures/Pictrel.h"

#include <optional>
#include <string>
#include <vector>

namespace office::docx {
class Application;
}

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class ProgressForm;

struct WordDocumentBuilding {
  FormItemInfoCls& collector;
  ErrorClass& log;
  ProgressForm& progress;
  // The application the document is made in; it stays open with the document after the building.
  office::docx::Application& application;
  // Where the document is saved (a .docx package whatever the extension).
  std::string documentName;
  // The command line's template, part 0; empty for none.
  std::string templateName;
  std::string templateFolder;
  // The data file's selected templates at positions 1 to n (position 0 holds nothing); given one
  // empty element when a template name is given and the data file selected none.
  std::vector<std::string>& selectedTemplates;
  // Whether the saved document is opened with the desktop's viewer.
  bool openResult = false;
  // Runs the image jobs (the image processor when empty).
  Pictrel::Processor processor{};
};

struct BuiltWordDocument {
  // A failure before the document was first saved under its name (no template, a template that
  // cannot be read, a name that cannot be written): not logged, for the run's failure path.
  std::optional<GeneratorError> failure;
  // Whether the filled document reached its file; a failed last save is logged already.
  bool saved = false;
};

// Template names are bare file names in the template folder: any other names no template (see
// FindTemplateFile). From the first save on each failing step is logged as the run's failure record
// under the template being worked on, and the next step runs.
BuiltWordDocument BuildWordDocument(const WordDocumentBuilding& building);

}  // namespace generators
