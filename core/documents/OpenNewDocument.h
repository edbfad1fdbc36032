#pragma once
// What opening a casebook in an editor frame needs of the casebook document, its document template
// and the globals. The casebook's rooms each install their part at start-up, in any order.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class IEditorFrame;

// A document of the casebook template as the opening sees it.
class ITemplateDocument {
public:
  virtual ~ITemplateDocument() = default;

  virtual bool IsModified() const = 0;
  virtual std::string GetPathName() const = 0;
  virtual bool HasVisibleView() const = 0;
  // The parent frame of the document's first view; null when it has no view.
  virtual IEditorFrame* GetFirstViewFrame() = 0;
  // Empties the document and starts it as a new casebook; false when that fails.
  virtual bool OnNewDocument() = 0;
  // Converts a checked casebook XML file into the document's content; 1 when done, else 0 with the
  // reason in `message`.
  virtual int Exec_ConvertXMLFileToCasebook(const std::string& xmlFile, const std::string& zerurizFile, int value,
                                            std::string& message) = 0;
  // Imports a workbook file into the casebook, converted to the zeruriz file through the XSL
  // transformation at `xslPath`; 1 when done, else 0 with the reason in `message`.
  virtual int Exec_ImportWorkbook(const std::string& workbookFile, const std::string& zerurizFile,
                                  const std::string& xslPath, const std::string& title, std::string& message) = 0;
};

// The casebook document template: its documents, and new documents with their frames.
class ICasebookDocTemplate {
public:
  virtual ~ICasebookDocTemplate() = default;

  virtual std::vector<ITemplateDocument*> GetDocuments() = 0;
  // The first document that is not modified, has no path name and shows no view; null when none.
  ITemplateDocument* FindUnusedDocument();
  // A new document owned by the template; null when it cannot be made.
  virtual ITemplateDocument* CreateNewDocument() = 0;
  // A new frame for the document with the given parent (null: none); null when it cannot be made.
  virtual IEditorFrame* CreateNewFrame(ITemplateDocument& document, IEditorFrame* parent) = 0;
  virtual void SetDefaultTitle(ITemplateDocument& document) = 0;
  // Shows the frame with its views updated, activating it when asked.
  virtual void InitialUpdateFrame(IEditorFrame& frame, ITemplateDocument& document, bool activate) = 0;
  // Raises the number that the next untitled document's title carries.
  virtual void IncrementUntitledCount() = 0;
  // Undo a failed creation: the frame and the document are destroyed.
  virtual void DestroyFrame(IEditorFrame& frame) = 0;
  virtual void DestroyDocument(ITemplateDocument& document) = 0;
  // Part `index` of the template's document string: 1 the document name, 3 the file filter's display
  // name, 4 its extension with the dot. Empty when the template has none.
  virtual std::string GetDocString(int index) const
  {
    static_cast<void>(index);
    return {};
  }
  // Closes every document of the template; `endSession` tells that the system is shutting down.
  virtual void CloseAllDocuments(bool endSession) { static_cast<void>(endSession); }
};

// Part `index` of a document string whose parts are separated by line breaks; empty when missing.
std::string DocStringPart(const std::string& docString, int index);

// Whether a casebook XML file can be imported: its zeruriz file, a further value for the conversion
// and a message (why not, or a warning) come back. The XML goes in as the file's path and may come
// back as the text to convert instead (the converted XML of the mobile application). Installed by
// the casebook XML import.
using CasebookXmlCheck =
    std::function<bool(std::string& xml, std::string& zerurizFile, int& value, std::string& message)>;
// The number of casebooks open in the module (installed by the casebook documents).
using OpenDocumentCounter = std::function<int()>;
// The first document template of the module; null when there is none (installed by the document
// template).
using FirstTemplateSource = std::function<ICasebookDocTemplate*()>;
// The zeruriz that workbook imports use (its file name in the forms folder) and the path of the XSL
// transformation that converts a workbook to it; false when there is none (installed by the
// workbook import).
using WorkbookImportZeruriz = std::function<bool(std::string& zerurizFile, std::string& xslPath, std::string& error)>;

// Each installs its function and returns the one it replaces; each Get reads what is installed.
CasebookXmlCheck InstallCasebookXmlChecker(CasebookXmlCheck check);
CasebookXmlCheck GetCasebookXmlChecker();
OpenDocumentCounter InstallOpenDocumentCounter(OpenDocumentCounter counter);
OpenDocumentCounter GetOpenDocumentCounter();
FirstTemplateSource InstallFirstTemplateSource(FirstTemplateSource source);
FirstTemplateSource GetFirstTemplateSource();
WorkbookImportZeruriz InstallWorkbookImportZerurizSource(WorkbookImportZeruriz zeruriz);
WorkbookImportZeruriz GetWorkbookImportZerurizSource();

// The installed answers: false (outputs untouched) without the check or the zeruriz, nothing without
// the counter, null without the template source.
bool CheckCasebookXml(std::string& xml, std::string& zerurizFile, int& value, std::string& message);
std::optional<int> OpenDocumentCountNow();
ICasebookDocTemplate* FirstDocumentTemplate();
bool ZerurizForWorkbookImport(std::string& zerurizFile, std::string& xslPath, std::string& error);
