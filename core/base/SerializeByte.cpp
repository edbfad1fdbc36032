/*
 * Passes one byte through the archive, whose mode picks the direction.
 */
#include "core/base/SerializeByte.h"

#include "afx/CArchive.h"

BYTE SerializeByte(CArchive& ar, BYTE value)
{
  if (ar.IsStoring())
    ar << value;
  else
    ar >> value;
  return value;
}
