// The wire's data: construction, copies, its archive and contents forms, and the constant answers
// the editor asks of it.
#include "structures/circuits/ceWire.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/joins/LineEnds.h"

IMPLEMENT_SERIAL(ceWire, kShape, SerialSchemaOf("ceWire"))

ceWire::ceWire() : m_line(SPoint(0, 0), SPoint(0, 0)), m_worldLine(SPoint(0, 0), SPoint(0, 0)) {}

ceWire::ceWire(const SPoint& start, const SPoint& end) : m_line(start, end), m_worldLine(start, end) {}

ceWire::ceWire(const ceWire& other) : m_line(other.m_line), m_worldLine(other.m_worldLine)
{
  Exec_CopyFrom(other);
  // Junctions are the circuit's to find again.
  m_wireFlags = 0;
}

void ceWire::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  ArchiveShapeFlags(ar, m_wireFlags, schema >= 1);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

void ceWire::SerializeContents(CArchive& ar)
{
  SerializeLinePair(ar, m_line, m_worldLine);
}

std::unique_ptr<kShape> ceWire::Clone() const
{
  return std::make_unique<ceWire>(*this);
}

UINT ceWire::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

int ceWire::Qry_FlagSet(DWORD*& word)
{
  word = &m_wireFlags;
  return kFlagSet;
}
