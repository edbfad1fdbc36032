/*
 * Reads and writes a structure's record in a fixed order, schema byte, base part, members, then
 * angle and print flags, with no recalculation after loading.
 */
#include "structures/structure/scStruct.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(scStruct, kShape, SerialSchemaOf("scStruct"))

void scStruct::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  m_members.Serialize(ar);
  SerializeContents(ar);
}

void scStruct::SerializeContents(CArchive& ar)
{
  if (ar.IsStoring())
    ar << m_angle << m_printFlags;
  else
    ar >> m_angle >> m_printFlags;
}
