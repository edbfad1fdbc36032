/*
 * Exchanges one colour with an archive, letting viColor serialise itself except when an older
 * record is loaded.
 */
#include "shapes/styles/StyleColourRecord.h"

#include "afx/CArchive.h"

#include <cstdint>

void SerializeStyleColour(CArchive& ar, viColor& colour, bool record)
{
  if (ar.IsStoring() || record) {
    colour.Serialize(ar);
    return;
  }
  std::int32_t rgb = 0;
  ar >> rgb;
  colour = viColor(static_cast<COLORREF>(rgb));
}
