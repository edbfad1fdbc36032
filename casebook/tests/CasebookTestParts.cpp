#include "CasebookTestParts.h"

#include "afx/TextUtil.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kWrkBk, CObject, SerialSchemaOf("kWrkBk"))

namespace {

// A name, a property count and an item count cost at least three bytes.
constexpr ULONGLONG kMinimumDrawingBytes = 3;
constexpr ULONGLONG kMinimumPropertyRecordBytes = 3;
constexpr ULONGLONG kMinimumItemRecordBytes = 2;
constexpr ULONGLONG kMinimumNameBytes = 1;

}  // namespace

void kWrkBk::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteCount(drawings.size());
    for (const auto& drawing : drawings) {
      const auto& fake = dynamic_cast<const FakeDrawing&>(*drawing);
      ar << fake.name;
      ar.WriteCount(fake.properties.size());
      for (const auto& [number, text] : fake.properties)
        ar << number << text;
      ar.WriteCount(fake.itemValues.size());
      for (const auto& [item, value] : fake.itemValues)
        ar << item << value;
    }
    return;
  }
  const ULONGLONG count = ar.ReadCount();
  ar.RequireBytes(count * kMinimumDrawingBytes);
  for (ULONGLONG i = 0; i < count; ++i) {
    FakeDrawing& drawing = Add(ar.ReadCString());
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
  if (a.drawings.size() != b.drawings.size())
    return false;
  for (std::size_t i = 0; i < a.drawings.size(); ++i) {
    const auto& left = dynamic_cast<const FakeDrawing&>(*a.drawings[i]);
    const auto& right = dynamic_cast<const FakeDrawing&>(*b.drawings[i]);
    if (left.name != right.name || left.properties != right.properties || left.itemValues != right.itemValues)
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
  names.clear();
  for (ULONGLONG i = 0; i < count; ++i)
    names.push_back(ar.ReadCString());
}

IWorkbook* FakeAttachments::Qry_ByProperty(std::uint16_t number, const std::string& text)
{
  if (number != kPropGuid)
    return nullptr;
  const auto it = workbooks.find(text);
  return it == workbooks.end() ? nullptr : it->second.get();
}

int FakeAttachments::Exec_SearchAttachments(ISearchData& request, const std::string& title)
{
  int hits = 0;
  for (const std::string& name : names)
    if (TextUtil::ToLower(name).find(request.Qry_SearchText()) != std::string::npos) {
      request.AddResult(title + "|Attachments|" + name + "|Name|" + name);
      ++hits;
    }
  return hits;
}

CasebookTestParts::CasebookTestParts()
    : m_previous(g_casebookParts.Exchange(
          {[] { return std::make_unique<FakeAttachments>(); }, [] { return std::make_shared<FakeCustomLists>(); }, {}}))
{}

CasebookTestParts::~CasebookTestParts()
{
  g_casebookParts.Set(m_previous);
}
