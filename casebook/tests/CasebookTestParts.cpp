#include "CasebookTestParts.h"

#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kWrkBk, CObject, SerialSchemaOf("kWrkBk"))

namespace {

// A name and a property count cost at least three bytes.
constexpr ULONGLONG kMinimumDrawingBytes = 3;
constexpr ULONGLONG kMinimumPropertyRecordBytes = 3;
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
  }
}

bool SameWorkbook(const FakeWorkbook& a, const FakeWorkbook& b)
{
  if (a.drawings.size() != b.drawings.size())
    return false;
  for (std::size_t i = 0; i < a.drawings.size(); ++i) {
    const auto& left = dynamic_cast<const FakeDrawing&>(*a.drawings[i]);
    const auto& right = dynamic_cast<const FakeDrawing&>(*b.drawings[i]);
    if (left.name != right.name || left.properties != right.properties)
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

CasebookTestParts::CasebookTestParts()
    : m_previous(g_casebookParts.Exchange(
          {[] { return std::make_unique<FakeAttachments>(); }, [] { return std::make_shared<FakeCustomLists>(); }, {}}))
{}

CasebookTestParts::~CasebookTestParts()
{
  g_casebookParts.Set(m_previous);
}
