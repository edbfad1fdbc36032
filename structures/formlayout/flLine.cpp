// The line's data: construction, copies, its archive and contents forms, and the constant answers
// the editor asks of it.
#include "structures/formlayout/flLine.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/seams/model/IDrawing.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/formlayout/IFormLayout.h"
#include "structures/joins/LineEnds.h"

IMPLEMENT_SERIAL(flLine, kShape, SerialSchemaOf("flLine"))

flLine::flLine() : m_placed(SPoint(0, 0), SPoint(0, 0)), m_joined(SPoint(0, 0), SPoint(0, 0)) {}

flLine::flLine(const SPoint& start, const SPoint& end) : m_placed(start, end), m_joined(start, end) {}

flLine::flLine(const flLine& other) : m_placed(other.m_placed), m_joined(other.m_joined)
{
  Exec_CopyFrom(other);
  // The joints are the layout's to find again.
  m_lineFlags = 0;
}

void flLine::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  ArchiveShapeFlags(ar, m_lineFlags, schema >= 1);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

void flLine::SerializeContents(CArchive& ar)
{
  SerializeLinePair(ar, m_placed, m_joined);
}

std::unique_ptr<kShape> flLine::Clone() const
{
  return std::make_unique<flLine>(*this);
}

UINT flLine::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

int flLine::Qry_FlagSet(DWORD*& word)
{
  word = &m_lineFlags;
  return kFlagSet;
}

IFormLayout* FormLayoutOnPath(ICmdMachine& machine)
{
  auto* drawing = dynamic_cast<kShape*>(machine.Qry_Drawing());
  std::vector<DWORD>& path = machine.Qry_IdPath();
  if (drawing == nullptr || path.size() < 2)
    return nullptr;
  return dynamic_cast<IFormLayout*>(drawing->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()) - 1));
}
