/*
 * Gives the two icon layer classes their serial identity, archive record and copying, all built on
 * the plain layer. Both write a schema byte ahead of the plain layer's record, and both clone
 * through one template.
 */
#include "drawing/iconlayers/kIconLayer.h"

#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kIconLayer, kLayer, SerialSchemaOf("kIconLayer"))
IMPLEMENT_SERIAL(kIconLayerEx, kLayer, SerialSchemaOf("kIconLayerEx"))

namespace icon_layer {
// A new layer of the same kind, copied with the plain layer's assignment only.
template <typename Layer>
std::unique_ptr<kShape> CloneOf(const Layer& layer)
{
  auto copy = std::make_unique<Layer>();
  // The qualified call copies only the plain layer's part, so a cloned kIconLayerEx keeps the null
  // workbook it was created with.
  copy->kLayer::operator=(layer);
  return copy;
}
}  // namespace icon_layer

void kIconLayer::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kLayer::Serialize(ar);
}

std::unique_ptr<kShape> kIconLayer::Clone() const
{
  return icon_layer::CloneOf(*this);
}

// The workbook pointer is not listed, so it takes its default of null.
kIconLayerEx::kIconLayerEx(const kIconLayerEx& other) : kLayer(other) {}

kIconLayerEx& kIconLayerEx::operator=(const kIconLayerEx& other)
{
  kLayer::operator=(other);
  return *this;
}

void kIconLayerEx::Serialize(CArchive& ar)
{
  // The byte must stay ahead of the layer's record, since reading follows the same order as
  // writing.
  SerializeByte(ar, kSchema);
  kLayer::Serialize(ar);
}

std::unique_ptr<kShape> kIconLayerEx::Clone() const
{
  return icon_layer::CloneOf(*this);
}
