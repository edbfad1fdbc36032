// The wall's data: construction, copies, its archive and contents forms, and the constant answers
// the editor asks of it.
#include "structures/walls/seWall.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/joins/LineEnds.h"

IMPLEMENT_SERIAL(seWall, kShape, SerialSchemaOf("seWall"))

namespace {
// The join pass's properties the property sheet offers: ExtStart, ExtStartN, ExtStartO, ExtStop,
// ExtStopN, ExtStopO.
constexpr WORD kFirstExtension = 33;
constexpr WORD kLastExtension = 38;

// The flag table's row of the wall's flag set with that mask.
ShapeFlagRow WallFlagRow(DWORD mask)
{
  for (const ShapeFlagRow& row : ShapeFlagTable())
    if (row.flagSet == seWall::kFlagSet && row.bit == mask)
      return row;
  return ShapeFlagRow{"", seWall::kFlagSet, mask, 0};
}
}  // namespace

seWall::seWall() : m_line(SPoint(0, 0), SPoint(0, 0)), m_refLine(SPoint(0, 0), SPoint(0, 0)) {}

seWall::seWall(const SPoint& start, const SPoint& end) : m_line(start, end), m_refLine(start, end) {}

seWall::seWall(const seWall& other) : m_line(other.m_line), m_refLine(other.m_refLine)
{
  Exec_CopyFrom(other);
  // Joins are the structure's to find again.
  m_wallFlags = 0;
}

void seWall::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  ArchiveShapeFlags(ar, m_wallFlags, schema >= 2);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

void seWall::SerializeContents(CArchive& ar)
{
  SerializeLinePair(ar, m_line, m_refLine);
}

std::unique_ptr<kShape> seWall::Clone() const
{
  return std::make_unique<seWall>(*this);
}

UINT seWall::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

void seWall::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  for (WORD id = kFirstExtension; id <= kLastExtension; ++id)
    properties.push_back(id);
  flags.push_back(WallFlagRow(kStartJoined));
  flags.push_back(WallFlagRow(kEndJoined));
}

int seWall::Qry_FlagSet(DWORD*& word)
{
  word = &m_wallFlags;
  return kFlagSet;
}
