/*
 * Keeps workbooks in a vector of owning pointers and stores, loads, reorders and hands them over.
 * InsertAt drops a null workbook and loading skips null objects, so no empty entry remains between
 * calls. Qry_At relies on this: its 0 means an index outside the list, which is what ends the
 * localization loop. The global-memory methods go through the virtual Serialize, so they share its
 * record format.
 */
#include "drawing/workbook/kWrkBkColl.h"

#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/blocks/ShapeGlobalMem.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(kWrkBkColl, CObject)

namespace {
constexpr BYTE kOldLinksSchema = 2;
// A workbook reference takes at least its 2-byte tag.
constexpr ULONGLONG kMinWorkbookSize = 2;
constexpr ULONGLONG kOldLinkValueSize = 4;

// The old evidence-link values carry no objects; they are read past and dropped.
void SkipOldLinkValues(CArchive& ar)
{
  // A count of 3 skips 12 bytes, leaving the archive at whatever follows this record.
  const ULONGLONG values = ReadCheckedCount(ar, kOldLinkValueSize);
  for (ULONGLONG i = 0; i < values; ++i) {
    DWORD ignored = 0;
    ar >> ignored;
  }
}
}  // namespace

kWrkBkColl::kWrkBkColl() = default;

// Defined here because destroying the elements needs the complete kWrkBk, which the header only
// declares.
kWrkBkColl::~kWrkBkColl() = default;

void kWrkBkColl::Serialize(CArchive& ar)
{
  SerializeRecord(ar, kSchema);
}

BYTE kWrkBkColl::SerializeRecord(CArchive& ar, BYTE storedSchema)
{
  if (ar.IsStoring()) {
    // No link values are written whatever the schema, so a caller passing 2 would make loading
    // expect a list that is not there.
    SerializeByte(ar, storedSchema);
    ar.WriteCount(m_workbooks.size());
    for (const auto& workbook : m_workbooks)
      ar.WriteObject(workbook.get());
    return storedSchema;
  }
  const BYTE schema = SerializeByte(ar, 0);
  RemoveAll();
  try {
    const ULONGLONG count = ReadCheckedCount(ar, kMinWorkbookSize);
    // A null object uses up one of the count without being added, so the list can end shorter than
    // the stored count.
    for (ULONGLONG i = 0; i < count; ++i)
      if (std::unique_ptr<kWrkBk> workbook = ReadOwned<kWrkBk>(ar))
        m_workbooks.push_back(std::move(workbook));
    if (schema == kOldLinksSchema)
      SkipOldLinkValues(ar);
  } catch (...) {
    // A collection read in part is discarded whole.
    RemoveAll();
    throw;
  }
  return schema;
}

void kWrkBkColl::RemoveAll()
{
  m_workbooks.clear();
}

void kWrkBkColl::AddHead(std::unique_ptr<kWrkBk> workbook)
{
  InsertAt(std::move(workbook), 0);
}

void kWrkBkColl::AddTail(std::unique_ptr<kWrkBk> workbook)
{
  InsertAt(std::move(workbook), Qry_Count());
}

void kWrkBkColl::InsertAt(std::unique_ptr<kWrkBk> workbook, int index)
{
  if (!workbook)
    return;
  const int position = std::clamp(index, 0, Qry_Count());
  m_workbooks.insert(m_workbooks.begin() + position, std::move(workbook));
}

std::unique_ptr<kWrkBk> kWrkBkColl::DetachAt(int index)
{
  if (index < 0 || index >= Qry_Count())
    return nullptr;
  std::unique_ptr<kWrkBk> workbook = std::move(m_workbooks[static_cast<std::size_t>(index)]);
  // The move leaves a null entry behind; erasing it closes the gap.
  m_workbooks.erase(m_workbooks.begin() + index);
  return workbook;
}

int kWrkBkColl::MoveEntry(int index, int how)
{
  if (index < 0 || index >= Qry_Count())
    return 0;
  int target = 0;
  if (how == 1 || how == -1)
    target = index + how;
  else if (how == kMoveToEnd)
    target = Qry_Count();
  else if (how != kMoveToFront)
    return 0;
  // The target counts in the list after removal. With four entries, moving index 1 by 1 inserts at
  // 2 among the remaining three. InsertAt clamps -1 to 0 and the end target 4 to 3.
  InsertAt(DetachAt(index), target);
  return 1;
}

void kWrkBkColl::MoveAllTo(kWrkBkColl& other)
{
  // Appending to the vector being walked would invalidate the loop's iterators.
  if (&other == this)
    return;
  for (auto& workbook : m_workbooks)
    other.AddTail(std::move(workbook));
  m_workbooks.clear();
}

int kWrkBkColl::Qry_At(int index, kWrkBk*& workbook) const
{
  workbook = index >= 0 && index < Qry_Count() ? m_workbooks[static_cast<std::size_t>(index)].get() : nullptr;
  return workbook ? 1 : 0;
}

int kWrkBkColl::Qry_First(kWrkBk*& workbook) const
{
  return Qry_At(0, workbook);
}

int kWrkBkColl::Qry_Last(kWrkBk*& workbook) const
{
  return Qry_At(Qry_Count() - 1, workbook);
}

GlobalBlock kWrkBkColl::SaveToGlobalMem()
{
  return StoreToGlobalBlock([this](CArchive& ar) { Serialize(ar); });
}

void kWrkBkColl::LoadFromGlobalMem(const GlobalBlock& block)
{
  // A null block leaves the present contents in place, since clearing happens only inside
  // Serialize.
  if (!block.IsNull())
    LoadFromGlobalBlock(block, [this](CArchive& ar) { Serialize(ar); });
}

XmlCursor& kWrkBkColl::Exec_ReadLocalization(ICasebookDocument* document, XmlCursor& xml,
                                             const std::map<std::string, std::string>& texts, bool applyAll)
{
  kWrkBk* workbook = nullptr;
  for (int i = 0; Qry_At(i, workbook); ++i)
    workbook->Exec_ReadLocalization(document, xml, texts, applyAll);
  return xml;
}
