/*
 * Builds four-level identifier paths, streams them through an archive and packs them into the two
 * parameters of a window message. ToMessage and FromMessage are inverses, as are the two branches
 * of Serialize, so a change of order on one side needs the same change on the other.
 */
#include "shapes/shape/kShapePath.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"

#include <cstdint>

kShapePath::kShapePath(DWORD drawingId, DWORD layerId, DWORD shapeId, DWORD elementId)
    : drawing(drawingId), layer(layerId), shape(shapeId), element(elementId)
{}

kShapePath::kShapePath(DWORD drawingId, const std::vector<DWORD>& machinePath) : drawing(drawingId)
{
  // The array order sets which entry goes where. Machine path {5, 9} gives layer 5, shape 9 and
  // leaves element at its initial 0; entries after the third are ignored.
  DWORD* const levels[] = {&layer, &shape, &element};
  for (std::size_t i = 0; i < std::size(levels) && i < machinePath.size(); ++i)
    *levels[i] = machinePath[i];
}

void kShapePath::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar << drawing << layer << shape << element;
  else
    ar >> drawing >> layer >> shape >> element;
}

static_assert(sizeof(WPARAM) >= 8 && sizeof(LPARAM) >= 8, "a message parameter holds two identifiers");

namespace {
std::uint64_t Pair(DWORD high, DWORD low)
{
  // Widened before the shift, because shifting a 32-bit value by 32 bits is undefined. Pair(1, 2)
  // gives 0x100000002.
  return (std::uint64_t{high} << 32) | low;
}
}  // namespace

void kShapePath::ToMessage(WPARAM& wParam, LPARAM& lParam) const
{
  wParam = static_cast<WPARAM>(Pair(drawing, layer));
  lParam = static_cast<LPARAM>(Pair(shape, element));
}

kShapePath kShapePath::FromMessage(WPARAM wParam, LPARAM lParam)
{
  const auto first = static_cast<std::uint64_t>(wParam);
  const auto second = static_cast<std::uint64_t>(lParam);
  return kShapePath(static_cast<DWORD>(first >> 32), static_cast<DWORD>(first), static_cast<DWORD>(second >> 32),
                    static_cast<DWORD>(second));
}
