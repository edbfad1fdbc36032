#include "CasebookTestParts.h"

#include "afx/CArchiveException.h"
#include "afx/TextUtil.h"
#include "core/tables/SerialClassTable.h"

#include <algorithm>

CObject* StandInWorkbook::CreateObject()
{
  return new StandInWorkbook;
}

// Named after the workbook class that documents store; registered by CasebookTestParts only.
const CRuntimeClass StandInWorkbook::classStandInWorkbook = {"kWrkBk", static_cast<int>(sizeof(StandInWorkbook)),
                                                             SerialSchemaOf("kWrkBk"), StandInWorkbook::CreateObject,
                                                             RUNTIME_CLASS(CObject)};

const CRuntimeClass* StandInWorkbook::GetRuntimeClass() const
{
  return &classStandInWorkbook;
}

namespace {

// A name, a command counter, a preview mark, a property count and an item count cost at least eight
// bytes.
constexpr ULONGLONG kMinimumDrawingBytes = 8;
// Two bytes for the 16-bit number and at least one for the text.
constexpr ULONGLONG kMinimumPropertyRecordBytes = 3;
constexpr ULONGLONG kMinimumItemRecordBytes = 2;
constexpr ULONGLONG kMinimumNameBytes = 1;

}  // namespace

void StandInWorkbook::Serialize(CArchive& ar)
{
  // Thrown before the first write, so a failing workbook adds nothing of its own to the archive.
  if (ar.IsStoring() && failStoring)
    throw CArchiveException(CArchiveException::genericException);
  if (ar.IsStoring()) {
    ar.WriteCount(properties.size());
    for (const auto& [number, text] : properties)
      ar << number << text;
    ar.WriteCount(drawings.size());
    for (const auto& drawing : drawings) {
      // The reference cast throws std::bad_cast for a drawing that is not a FakeDrawing.
      const auto& fake = dynamic_cast<const FakeDrawing&>(*drawing);
      ar << fake.name << static_cast<std::int32_t>(fake.commandCounter)
         << static_cast<BYTE>(fake.bitmapPreview.has_value() ? 1 : 0);
      ar.WriteCount(fake.properties.size());
      for (const auto& [number, text] : fake.properties)
        ar << number << text;
      ar.WriteCount(fake.itemValues.size());
      for (const auto& [item, value] : fake.itemValues)
        ar << item << value;
    }
    return;
  }
  // Loading expects a fresh workbook, such as CreateObject returns: properties are merged into the
  // map and drawings appended, with nothing cleared first.
  const ULONGLONG workbookProperties = ar.ReadCount();
  ar.RequireBytes(workbookProperties * kMinimumPropertyRecordBytes);
  for (ULONGLONG p = 0; p < workbookProperties; ++p) {
    std::uint16_t number = 0;
    ar >> number;
    properties[number] = ar.ReadCString();
  }
  const ULONGLONG count = ar.ReadCount();
  // A count of 1000 asks for 8000 bytes here, before any drawing is added.
  ar.RequireBytes(count * kMinimumDrawingBytes);
  for (ULONGLONG i = 0; i < count; ++i) {
    FakeDrawing& drawing = Add(ar.ReadCString());
    std::int32_t commandCounter = 0;
    BYTE bitmapPreview = 0;
    ar >> commandCounter >> bitmapPreview;
    drawing.commandCounter = commandCounter;
    // Only the presence of a preview is stored. A drawing saved with the preview "abc" comes back
    // with an empty one, which SameWorkbook treats as different.
    if (bitmapPreview != 0)
      drawing.bitmapPreview = std::string();
    // Hides the workbook's own properties map for the rest of this loop body; the drawing's map
    // has to be named through `drawing`.
    const ULONGLONG properties = ar.ReadCount();
    ar.RequireBytes(properties * kMinimumPropertyRecordBytes);
    for (ULONGLONG p = 0; p < properties; ++p) {
      std::uint16_t number = 0;
      ar >> number;
      drawing.properties[number] = ar.ReadCString();
    }
    const ULONGLONG items = ar.ReadCount();
    ar.RequireBytes(items * kMinimumItemRecordBytes);
    for (ULONGLONG i = 0; i < items; ++i) {
      const std::string item = ar.ReadCString();
      drawing.itemValues[item] = ar.ReadCString();
    }
  }
}

bool SameWorkbook(const FakeWorkbook& a, const FakeWorkbook& b)
{
  // Equal drawing counts are settled first, so one index serves both lists below.
  if (a.properties != b.properties || a.drawings.size() != b.drawings.size())
    return false;
  for (std::size_t i = 0; i < a.drawings.size(); ++i) {
    const auto& left = dynamic_cast<const FakeDrawing&>(*a.drawings[i]);
    const auto& right = dynamic_cast<const FakeDrawing&>(*b.drawings[i]);
    if (left.name != right.name || left.properties != right.properties || left.itemValues != right.itemValues ||
        left.commandCounter != right.commandCounter || left.bitmapPreview != right.bitmapPreview)
      return false;
  }
  return true;
}

void FakeNameList::SerializeNames(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteCount(names.size());
    for (const std::string& name : names)
      ar << name;
    return;
  }
  const ULONGLONG count = ar.ReadCount();
  ar.RequireBytes(count * kMinimumNameBytes);
  // Unlike the workbook's loading, this replaces the former names, and only after the count has
  // been checked.
  names.clear();
  for (ULONGLONG i = 0; i < count; ++i)
    names.push_back(ar.ReadCString());
}

IWorkbook* FakeAttachments::Qry_ByProperty(std::uint16_t number, const std::string& text)
{
  // Every object in `list` must be an IWorkbook, because the cast result is used unchecked. A
  // match here wins over one in `workbooks`, which is keyed by GUID and so consulted for that
  // property alone.
  for (const auto& object : list)
    if (auto* workbook = dynamic_cast<IWorkbook*>(object.get()); workbook->Qry_Property(number) == text)
      return workbook;
  if (number != kPropGuid)
    return nullptr;
  const auto it = workbooks.find(text);
  return it == workbooks.end() ? nullptr : it->second.get();
}

IWorkbook* FakeAttachments::GetAt(int index)
{
  return index >= 0 && index < GetCount() ? dynamic_cast<IWorkbook*>(list[index].get()) : nullptr;
}

void FakeAttachments::InsertAt(int index, std::unique_ptr<CObject> workbook)
{
  // Out-of-range positions are pulled to the nearest end: with three workbooks, -1 inserts at 0
  // and 9 appends at 3.
  const int position = std::clamp(index, 0, GetCount());
  list.insert(list.begin() + position, std::move(workbook));
}

std::unique_ptr<CObject> FakeAttachments::Remove(IWorkbook* workbook)
{
  for (auto it = list.begin(); it != list.end(); ++it)
    if (dynamic_cast<IWorkbook*>(it->get()) == workbook) {
      // Ownership moves out before the erase, which would otherwise destroy the workbook. The
      // caller receives it, or null when the workbook is not in the list.
      std::unique_ptr<CObject> removed = std::move(*it);
      list.erase(it);
      ++changeCounter;
      return removed;
    }
  return nullptr;
}

FakeWorkbook& FakeAttachments::Attach(const std::string& name, const std::string& guid)
{
  auto workbook = std::make_unique<StandInWorkbook>();
  // Taken before the pointer is moved into `list`. The reference outlives any regrowth of the
  // vector, since the workbook itself stays in place, but not the workbook's destruction.
  StandInWorkbook& added = *workbook;
  added.SetProperty(17, name);
  added.SetProperty(kPropGuid, guid);
  list.push_back(std::move(workbook));
  return added;
}

int FakeAttachments::Exec_SearchAttachments(ISearchData& request, const std::string& title)
{
  int hits = 0;
  // Searches the stored names, not the workbooks in `list`. Only the name is lowered here, so the
  // search text must already be in lower case; an empty one matches every name.
  for (const std::string& name : names)
    if (TextUtil::ToLower(name).find(request.Qry_SearchText()) != std::string::npos) {
      request.AddResult(title + "|Attachments|" + name + "|Name|" + name);
      ++hits;
    }
  return hits;
}

CasebookTestParts::CasebookTestParts(bool standInWorkbook)
{
  // The m_previous member is constructed before these installs and, being declared first, is
  // destroyed after m_workbookClass.
  InstallAttachmentsMaker([] { return std::make_unique<FakeAttachments>(); });
  InstallCustomListsMaker([] { return std::make_shared<FakeCustomLists>(); });
  InstallScriptMgrMaker({});
  if (standInWorkbook)
    m_workbookClass.emplace(RUNTIME_CLASS(StandInWorkbook));
  // The archiver is shared by all fake drawings, not held per object.
  FakeDrawing::ThumbnailArchiver() = [](CArchive& ar, std::string& preview) {
    if (ar.IsStoring())
      ar << preview;
    else
      preview = ar.ReadCString();
  };
}

CasebookTestParts::~CasebookTestParts()
{
  // Clears the archiver rather than bringing back an earlier one, so the lifetimes of two
  // CasebookTestParts should not overlap.
  FakeDrawing::ThumbnailArchiver() = nullptr;
}
