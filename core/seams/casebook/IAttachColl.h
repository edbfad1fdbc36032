#pragma once
// What the casebook document asks of its attachment collection in this layer: the collection's own
// stored form (attachments were kept inside the document content before format 115), emptying,
// whether it holds any, the attachment workbooks in order, insertion and removal, lookups and the
// search of the attachments. The workbook subsystem's attachment collection implements it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CObject;
class ICasebookDocument;
class kValidationItem;
class ISearchData;
class IWorkbook;
class kAttachColl;
class XmlCursor;

class IAttachColl {
public:
  virtual ~IAttachColl() = default;

  // Writes or reads the collection's own record (no class tag in front of it).
  virtual void Serialize(CArchive& ar) = 0;
  // Removes and deletes every attachment.
  virtual void RemoveAll() = 0;
  virtual bool IsEmpty() const = 0;
  virtual int GetCount() const = 0;
  // The attachment workbook at the 0-based position; null when out of range.
  virtual IWorkbook* GetAt(int index) = 0;
  // Insert an attachment workbook (an object of the registered workbook class); the collection owns it
  // from then on. Head and tail insertions raise the change counter; InsertAt clamps the position to
  // the ends.
  virtual void InsertHead(std::unique_ptr<CObject> workbook) = 0;
  virtual void InsertTail(std::unique_ptr<CObject> workbook) = 0;
  virtual void InsertAt(int index, std::unique_ptr<CObject> workbook) = 0;
  // Unlinks the workbook, raises the change counter and hands it to the caller; null when it is not
  // in the collection.
  virtual std::unique_ptr<CObject> Remove(IWorkbook* workbook) = 0;
  // Raised on every head or tail insertion and every removal; the default ordering uses it.
  virtual int GetChangeCounter() const = 0;
  // The collection as the drawing context and the core pass it on (ICasebookDocument::GetAttachments).
  virtual kAttachColl* AsAttachColl() = 0;
  // The first attachment workbook in list order whose property equals the text exactly (letter case
  // included); null when none.
  virtual IWorkbook* Qry_ByProperty(std::uint16_t number, const std::string& text) = 0;
  // Searches each attachment workbook, in list order, with the label
  // <title>|Attachments|<attachment property 17>; the number of hits.
  virtual int Exec_SearchAttachments(ISearchData& request, const std::string& title) = 0;
  // Validates the attachments' metadata forms as the document validates its forms, at the same level,
  // appending the failures to `items`.
  virtual void Exec_CollectValidationItems(int level, ICasebookDocument& document,
                                           std::vector<std::unique_ptr<kValidationItem>>& items) = 0;
  // Hands the zeruriz text document and the customer's replacements to every attachment workbook
  // (IWorkbook::Exec_ApplyZerurizTexts) for the document that holds the collection.
  virtual void Exec_ApplyZerurizTexts(ICasebookDocument& document, XmlCursor& texts,
                                      const std::map<std::string, std::string>& replacements, bool applyToAll) = 0;
};
