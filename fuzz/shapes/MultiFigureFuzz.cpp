// Multi-figure shapes: any bytes read as the shape with its anchor and a prototype figure of any
// registered kind. The shape read, whole or cut short, is laid out along a line and an arc, scaled,
// turned, hit-tested, measured, copied and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/copies/kMultiFigWrap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kMultiFigWrap shape;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    shape.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  const olLn line(SPoint(0, 0), SPoint(4000, 3000));
  const olArc arc(SPoint(-500, 0), SPoint(500, 0), SPoint(0, 300));
  shape.Exec_Layout(arc);
  shape.Exec_Layout(line);
  shape.Exec_Scale(0.5);
  shape.Exec_RotateAround(0.3, SPoint(10, 10));
  shape.Qry_IsNear(SPoint(100, 80), 3.0);
  shape.Qry_Distance(SPoint(100, 80));
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  shape.Qry_ExtentAtMid(line, top, bottom);
  shape.Qry_SideExtents(top, bottom);
  shape.Qry_HighestTopInRange(0, 100, top);

  kMultiFigWrap copy(shape);
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy.Serialize(storing);
  storing.Close();
  return 0;
}
