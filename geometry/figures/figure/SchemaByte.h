#pragma once
// The schema byte figures write in front of their fields: 1 when storing; read and ignored when
// loading, so records of other schemas load the same way.

#include "afx/CArchive.h"

#include <cstdint>

inline void SerializeSchemaByte(CArchive& ar)
{
  std::uint8_t schema = 1;
  if (ar.IsStoring())
    ar << schema;
  else
    ar >> schema;
}
