/*
 * Stores and loads a joint in one fixed order, ids before points, so both directions must change
 * together.
 */
#include "shapes-symbols/artic/kArticConn.h"

#include "afx/CArchive.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kArticConn, CObject, SerialSchemaOf("kArticConn"))

void kArticConn::Serialize(CArchive& ar)
{
  if (ar.IsStoring())
    ar << parent << child;
  else
    ar >> parent >> child;
  local.Serialize(ar);
  world.Serialize(ar);
}
