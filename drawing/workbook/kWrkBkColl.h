#pragma once
// An ordered, owning list of workbooks: the attachment collection keeps one workbook per
// attachment in it. Clearing or deleting the collection deletes its workbooks; an index outside
// the list yields 0 or null, never an exception.
//
// Record: schema byte 3, the workbook count and each workbook as an archived object. Schema 2 was
// followed by a list of old evidence-link values (a count and that many 32-bit values), which
// loading skips; other schemas carry nothing after the list.

#include "afx/CObject.h"
#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class XmlCursor;
class kWrkBk;
struct kSearchRequest;

class kWrkBkColl : public CObject {
  DECLARE_DYNAMIC(kWrkBkColl)

public:
  static constexpr BYTE kSchema = 3;
  // MoveEntry's moves to the end and to the front.
  static constexpr int kMoveToEnd = 32767;
  static constexpr int kMoveToFront = -32767;

  kWrkBkColl();
  kWrkBkColl(const kWrkBkColl&) = delete;
  kWrkBkColl& operator=(const kWrkBkColl&) = delete;
  ~kWrkBkColl() override;

  // Loading clears the collection first.
  void Serialize(CArchive& ar) override;
  // Deletes every workbook and empties the list.
  virtual void RemoveAll();

  // Each takes ownership; a null workbook is ignored.
  void AddHead(std::unique_ptr<kWrkBk> workbook);
  void AddTail(std::unique_ptr<kWrkBk> workbook);
  // Index 0 or below: at the front; the count or above: at the end; else before the one there.
  void InsertAt(std::unique_ptr<kWrkBk> workbook, int index);
  // The workbook, now the caller's; null for an index outside the list.
  std::unique_ptr<kWrkBk> DetachAt(int index);
  // 1 one place later, -1 one place earlier (inserted again by InsertAt's rules), kMoveToEnd,
  // kMoveToFront; 1 when moved, 0 (nothing changes) for another value or an index outside the list.
  int MoveEntry(int index, int how);
  // Appends every workbook in order to the other collection, which takes them, and empties this one.
  void MoveAllTo(kWrkBkColl& other);

  int Qry_Count() const { return static_cast<int>(m_workbooks.size()); }
  // 1 with the workbook, or 0 (and null) when there is none there.
  int Qry_At(int index, kWrkBk*& workbook) const;
  int Qry_First(kWrkBk*& workbook) const;
  int Qry_Last(kWrkBk*& workbook) const;

  // Every workbook in order reads its zeruriz texts back (kWrkBk::Exec_ReadLocalization); the XML
  // document is returned.
  XmlCursor& Exec_ReadLocalization(ICasebookDocument* document, XmlCursor& xml,
                                   const std::map<std::string, std::string>& texts, bool applyAll);

  // The sum over the workbooks of kWrkBk::Qry_FindCount under the location extended by
  // "|Attachments|" and the workbook's name (property 17).
  int Qry_FindCount(kSearchRequest& request, const std::string& location);

  // The collection's record in a new block, and back; a null block reads nothing.
  GlobalBlock SaveToGlobalMem();
  void LoadFromGlobalMem(const GlobalBlock& block);

protected:
  // The record with `storedSchema` written in front when storing; the schema read when loading.
  BYTE SerializeRecord(CArchive& ar, BYTE storedSchema);

private:
  std::vector<std::unique_ptr<kWrkBk>> m_workbooks;
};
