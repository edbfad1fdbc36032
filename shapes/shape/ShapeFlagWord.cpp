/*
 * Stores a flag word compactly: 0 becomes the single byte 0, 0x6 the byte 1 and then the word.
 */
#include "shapes/shape/ShapeFlagWord.h"

#include "afx/CArchive.h"

void ArchiveShapeFlags(CArchive& ar, DWORD& flags, bool stored)
{
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(flags != 0 ? 1 : 0);
    if (flags != 0)
      ar << flags;
    return;
  }
  flags = 0;
  if (!stored)
    return;
  BYTE present = 0;
  ar >> present;
  if (present != 0)
    ar >> flags;
}
