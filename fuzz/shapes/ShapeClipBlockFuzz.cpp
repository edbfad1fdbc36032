// The private clipboard block of shapes: any bytes read as the scale and the shape array another
// program may offer; what reads is measured, scaled and written again.

#include "geometry/figures/closed/kRectEllipses.h"
#include "shapes/blocks/ShapeClipBlock.h"
#include "shapes/shape/kShape.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool registered = (RegisterClosedFigureKinds(), true);
  (void)registered;
  kDgmScale scale;
  std::vector<std::unique_ptr<kShape>> shapes;
  if (!ReadShapeClipBlock(GlobalBlock(data, size), scale, shapes))
    return 0;
  std::vector<const kShape*> written;
  for (const std::unique_ptr<kShape>& shape : shapes) {
    shape->Qry_Bounds();
    shape->Exec_Scale(kDgmScale::Qry_ConversionFactor(scale, kDgmScale(2, 2, 10.0, 100)));
    written.push_back(shape.get());
  }
  WriteShapeClipBlock(scale, written);
  return 0;
}
