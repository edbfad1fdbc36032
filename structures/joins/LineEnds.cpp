/*
 * Writes or reads both lines along one path, where the byte SerializeByte returns decides whether
 * a second line follows.
 */
#include "structures/joins/LineEnds.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"

void SerializeLinePair(CArchive& ar, olLn& line, olLn& second)
{
  const BYTE same = SerializeByte(ar, SameEnds(line, second) ? 1 : 0);
  line.Serialize(ar);
  if (same == 0)
    second.Serialize(ar);
  else if (!ar.IsStoring())
    second = line;
}
