#pragma once
// The document template of casebooks for hosts that open documents through a document manager. It
// decides from a file's kind and header whether a path opens as a casebook, a legacy zeruriz, an empty
// new casebook or an image or drawing to import into the current drawing, and refuses the rest. The
// module itself uses its product compatibility rule when it opens a casebook, and the search for a
// reusable document when it opens a new one.

#include "afx/WinTypes.h"
#include "core/documents/OpenNewDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCasebookDoc;
class CDocManagerEx;
class ICasebookTemplateHost;

// The control identifier of the drawing edit window.
inline constexpr int kDrawingEditWindowId = 4116;

class CCasebookDocTemplate : public ICasebookDocTemplate {
public:
  // Makes the template's documents.
  using DocumentFactory = std::function<std::unique_ptr<CCasebookDoc>()>;

  // The document string: "\n<document name>\n<new name>\n<filter name>\n<extension>". The host (null:
  // none) is not owned; without a factory the documents are plain casebook documents.
  CCasebookDocTemplate(std::string docString, ICasebookTemplateHost* host, DocumentFactory makeDocument = {});
  ~CCasebookDocTemplate() override;
  CCasebookDocTemplate(const CCasebookDocTemplate&) = delete;
  CCasebookDocTemplate& operator=(const CCasebookDocTemplate&) = delete;

  // Whether the running product may read (and so edit) a file whose header names `fileProduct`:
  //   "Plenwick", "Nuvax", "Quarnell"  every product
  //   "Brantis"   "Talmuir", "Colvane", "Moravel", "Brantis"
  //   "Moravel"   "Talmuir", "Colvane", "Moravel"
  //   "Colvane"   "Talmuir", "Colvane"
  //   "Talmuir"   "Talmuir"
  //   any other   none
  // Names are compared exactly, letter case included.
  static bool IsProductReadable(std::string_view fileProduct, std::string_view runningProduct);

  // Opens the path by its kind: a readable casebook into the current unused document or a new one, a
  // legacy zeruriz allowed for this product the same way, an empty file as a new casebook, an image
  // or drawing into the current drawing (nothing returned); anything else shows its readability
  // message (when message display is on) and returns null. An empty path opens a new document.
  CCasebookDoc* OpenDocumentFile(const std::string& path, bool addToRecent, bool makeVisible);
  // The readability of a compound file, from its "Contents" header: 0 with the storage error text when
  // the file does not open, 0 with no message when the stream does not; the file's product when
  // readable.
  static int GetStorageFileReadability(const std::string& path, std::string& product, std::string& message);
  // The readability of a file that is not a compound file; for a readable zeruriz master the zeruriz
  // flag and its allowed applications (property 20). A readable file whose content does not load stays
  // readable with message 5883, which is also logged.
  static int GetLegacyFileReadability(const std::string& path, std::string& product, bool& zeruriz,
                                      std::string& zerurizProducts, std::string& message);
  // Opens a legacy zeruriz allowed for this product; otherwise shows the refusal, whatever the message
  // display setting, and returns null.
  CCasebookDoc* OpenLegacyZeruriz(const std::string& path, const std::string& zerurizProducts, bool addToRecent,
                                  bool makeVisible);
  // Whether the zeruriz may open here: always while the forms lock is off; else when the product
  // acronym is among the allowed applications (split at " _,/.&|", trimmed, letter case ignored), and
  // otherwise false with message 5888.
  static bool IsZerurizForThisProduct(const std::string& path, const std::string& zerurizProducts,
                                      std::string& message);
  // Opens the path into the host's current document when it is unmodified and untitled and the main
  // window is a frame; null otherwise or when the open fails.
  CCasebookDoc* OpenIntoCurrentDocument(const std::string& path, bool makeVisible);
  // An empty file becomes a new casebook named after it (when the host names new documents by path).
  CCasebookDoc* OpenEmptyFile(const std::string& path, bool makeVisible);
  // Sends an image or drawing file to the drawing edit window as "import:<path>", or refuses another
  // kind with message 10054; returns null in every case.
  CCasebookDoc* OpenAlienFile(const std::string& path);
  // ICasebookDocTemplate
  std::vector<ITemplateDocument*> GetDocuments() override;
  ITemplateDocument* CreateNewDocument() override;
  IEditorFrame* CreateNewFrame(ITemplateDocument& document, IEditorFrame* parent) override;
  void SetDefaultTitle(ITemplateDocument& document) override;
  void InitialUpdateFrame(IEditorFrame& frame, ITemplateDocument& document, bool activate) override;
  void IncrementUntitledCount() override { ++m_untitledCount; }
  void DestroyFrame(IEditorFrame& frame) override;
  void DestroyDocument(ITemplateDocument& document) override;
  std::string GetDocString(int index) const override;
  void CloseAllDocuments(bool endSession) override;

private:
  // The framework's own opening: a new document with its frame, new (empty path) or read from the path.
  CCasebookDoc* OpenThroughBase(const std::string& path, bool addToRecent, bool makeVisible);
  // The readable case: the current document, else a document of its own with the path name set.
  CCasebookDoc* OpenReadable(const std::string& path, bool addToRecent, bool makeVisible);

  std::string m_docString;
  ICasebookTemplateHost* m_host;
  DocumentFactory m_makeDocument;
  std::vector<std::unique_ptr<CCasebookDoc>> m_documents;
  int m_untitledCount = 0;
};

// Makes the template the first document template of the opening services (CAppCommon::OpenNewDocument
// and the open-document count use it) and, with a manager, one of the document manager's templates.
// A host that registers the template calls it once; the template must outlive its use.
void RegisterCasebookDocTemplate(CCasebookDocTemplate& docTemplate, CDocManagerEx* manager);
