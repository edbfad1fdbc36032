/*
 * Stores or loads a link's text and shape path after a schema byte, in the same order both ways.
 */
#include "drawing/rows/kEvidLink.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kEvidLink, CObject, SerialSchemaOf("kEvidLink"))

void kEvidLink::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar << m_text;
  else
    ar >> m_text;
  m_path.Serialize(ar);
}
