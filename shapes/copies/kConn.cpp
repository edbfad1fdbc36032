/*
 * Registers kConn for archive loading and moves its index through one Serialize in both
 * directions.
 */
#include "shapes/copies/kConn.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kConn, CObject, SerialSchemaOf("kConn"))

void kConn::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar << m_index;
  else
    ar >> m_index;
}
