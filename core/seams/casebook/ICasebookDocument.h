#pragma once
// What the core and the drawing context ask of a casebook document (a casebook or a zeruriz): its
// document properties, its zeruriz, its workbook, its attachments and its scripts. The casebook
// document implements it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFile;
class ICustomListColl;
class IDocScripts;
class IWorkbook;
class kAttachColl;
class kFileBrowseItem;

class ICasebookDocument {
public:
  virtual ~ICasebookDocument() = default;

  // The text of the document property; empty when absent.
  virtual std::string GetDocProperty(std::uint16_t number) const = 0;
  // Sets the property; an empty text removes it.
  virtual void SetDocProperty(std::uint16_t number, const std::string& text) = 0;
  // The zeruriz file name (property 1), derived and stored first when empty.
  virtual std::string GetFsMasterFile() = 0;
  // "WorkbookTo" + the zeruriz file name without extension + ".xsl"; empty without a zeruriz.
  virtual std::string GetWorkbookXslName() = 0;
  // The document type worked out from the workbook and the document's path; 0 when undecided.
  virtual int DetectDocType() = 0;
  // A new document loaded from the zeruriz stored inside this one; null (with a reason in `error`)
  // when it carries none or it does not load.
  virtual std::shared_ptr<ICasebookDocument> LoadEmbeddedZerurizMaster(std::string& error) = 0;
  // The document's workbook, created empty on first use; owned by the document.
  virtual IWorkbook* GetWrkBk() = 0;
  // The document's attachment collection; owned by the document, null when it has none.
  virtual kAttachColl* GetAttachments() = 0;
  // Copies the named stream of the attachment storage of that name under "Attachments" into
  // `target`; false, with the reason in `error`, when it cannot be read. A document without
  // attachment storages has no stream to give.
  virtual bool Attachments_OpenLinked(const std::string& storageName, const std::string& streamName, CFile& target,
                                      std::string& error)
  {
    static_cast<void>(streamName);
    static_cast<void>(target);
    error = "Unable to open linked attachment stream for " + storageName;
    return false;
  }
  // Attaches the files (CCasebookDoc::Attachments_AddFiles); each item attached gets its new
  // attachment's GUID. True when at least one was added; a document that holds no attachments adds none.
  virtual bool Attachments_AddFiles(const std::vector<std::shared_ptr<kFileBrowseItem>>& items, bool showProgress,
                                    bool convertImages, bool append, int position)
  {
    static_cast<void>(items);
    static_cast<void>(showProgress);
    static_cast<void>(convertImages);
    static_cast<void>(append);
    static_cast<void>(position);
    return false;
  }
  // The document's custom list collection, shared with the caller; null when it has none.
  virtual std::shared_ptr<ICustomListColl> Qry_CustomListColl() const = 0;
  // Whether the document was converted from a diagram workbook when it was opened.
  virtual bool Qry_ConvertedFromDiagramWorkbook() const = 0;
  // Makes sure the casebook's script manager exists; true when the casebook has scripts.
  virtual bool Exec_InitDocScripts() = 0;
  // The script manager; null when there is none.
  virtual IDocScripts* GetScriptMgr() = 0;
  // Whether the document was opened for viewing only (from a "ViewOnly" folder, or written by a
  // product this one may not edit); editing windows then ignore input. False unless a document
  // says so.
  virtual bool Qry_IsViewOnly() const { return false; }
  // After a successful edit: sets the modified flag, and the edit-history flag that makes the next
  // save record an edit-history entry.
  virtual void Exec_MarkEdited() = 0;
};
