// Closed-figure shapes: any bytes read as a closed-figure shape's archive form (schema, flags, the
// shape part and the owned figure record), as a text box's (schema, auto size, then that form) and
// as its contents form (the figure and the fill's XML text). What loads, whole or cut short, is
// measured, hit-tested, converted, transformed and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closedFigure.h"
#include "geometry/figures/kRectEllipses.h"
#include "geometry/kRect.h"
#include "shapes/kCfTxt.h"
#include "shapes/kCfWrap.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace {
void LoadAs(const std::uint8_t* data, std::size_t size, const std::function<void(CArchive&)>& read)
{
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    read(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();
}

void Exercise(kCfWrap& shape)
{
  shape.Qry_Bounds();
  shape.Qry_Measurements("");
  shape.Qry_IsNear(SPoint(5, 5), 3.0);
  shape.Qry_Distance(SPoint(-5, 5));
  kRect fillRect;
  shape.Qry_FillRect(fillRect);
  SMatrix matrix;
  matrix.SetScaling(1.5, 0.5, SPoint(10, 10));
  shape.Exec_Transform(matrix);
  if (const closedFigure* figure = shape.Qry_Figure())
    shape.Exec_AdoptFigure(figure->ToPolygon());
  const std::unique_ptr<kShape> copy = shape.Clone();
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy->Serialize(storing);
  storing.Close();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool registered = (RegisterClosedFigureKinds(), true);
  (void)registered;
  kCfWrap whole;
  LoadAs(data, size, [&](CArchive& ar) { whole.Serialize(ar); });
  Exercise(whole);
  kCfTxt textBox;
  LoadAs(data, size, [&](CArchive& ar) { textBox.Serialize(ar); });
  Exercise(textBox);
  kCfWrap contents(SPoint(0, 0), 100, 50);
  LoadAs(data, size, [&](CArchive& ar) { contents.SerializeContents(ar); });
  Exercise(contents);
  return 0;
}
