// The countertop's data: construction, copies, the corner map, the archive and contents forms.
#include "structures/countertops/kCtrTop.h"

#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kCtrTop, kShape, SerialSchemaOf("kCtrTop"))

namespace {
// A section reference is at least its two-byte tag; a corner entry is two 32-bit numbers.
constexpr ULONGLONG kCountertopMinSectionSize = sizeof(WORD);
constexpr ULONGLONG kCountertopCornerEntrySize = 2 * sizeof(std::uint32_t);
}  // namespace

kCtrTop::kCtrTop(const SPoint& start) : m_start(start) {}

kCtrTop::kCtrTop(const kCtrTop& other) : m_start(other.m_start), m_corners(other.m_corners)
{
  Exec_CopyFrom(other);
  for (const auto& section : other.m_sections)
    m_sections.push_back(std::make_unique<kCtrSeg>(*section));
  Exec_Rebuild();
}

kCtrTop::~kCtrTop() = default;

void kCtrTop::AddSection(double length, double depth, double angle)
{
  m_sections.push_back(std::make_unique<kCtrSeg>(length, depth, angle));
}

void kCtrTop::SetCorner(std::uint32_t key, std::uint32_t setback, CornerKind kind)
{
  m_corners[key] = CornerValue(setback, kind);
}

void kCtrTop::RemoveAll()
{
  m_sections.clear();
  m_corners.clear();
  Exec_FreeLines();
  m_outline = cfPolyg();
}

void kCtrTop::Exec_FreeLines()
{
  m_centreLines.clear();
  m_edgeA.clear();
  m_edgeB.clear();
}

void kCtrTop::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

void kCtrTop::SerializeContents(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << m_start;
    ar.WriteCount(m_sections.size());
    for (const auto& section : m_sections)
      ar.WriteObject(section.get());
    // Ascending key order, so equal countertops store equal bytes.
    ar.WriteCount(m_corners.size());
    for (const auto& [key, value] : m_corners)
      ar << key << value;
    return;
  }
  RemoveAll();
  ar >> m_start;
  const ULONGLONG sections = ReadCheckedCount(ar, kCountertopMinSectionSize);
  for (ULONGLONG i = 0; i < sections; ++i)
    // The countertop owns its sections: one named twice is refused; a null entry is no section.
    if (std::unique_ptr<kCtrSeg> section = ReadOwned<kCtrSeg>(ar))
      m_sections.push_back(std::move(section));
  const ULONGLONG corners = ReadCheckedCount(ar, kCountertopCornerEntrySize);
  for (ULONGLONG i = 0; i < corners; ++i) {
    std::uint32_t key = 0;
    std::uint32_t value = 0;
    ar >> key >> value;
    m_corners[key] = value;
  }
  Exec_Rebuild();
}

std::unique_ptr<kShape> kCtrTop::Clone() const
{
  return std::make_unique<kCtrTop>(*this);
}

bool kCtrTop::Qry_IsStructure() const
{
  return true;
}
