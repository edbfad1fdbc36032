// Shape groups along a path: any bytes read as a group with its connection record and prototype shape
// of any class. The group read, whole or cut short, is built along a line, scaled, turned, hit-tested,
// exploded, copied and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/copies/kMultiShapeWrap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kMultiShapeWrap group;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    group.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  // A short line, so that a stored spacing of 1 cannot ask for millions of copies.
  const olLn path(SPoint(0, 0), SPoint(400, 300));
  double angle = 0.0;
  group.Exec_Build(path, angle);
  group.Exec_Scale(0.5);
  group.Exec_RotateAround(angle, SPoint(10, 10));
  group.Qry_IsNear(SPoint(100, 80), 3.0);
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  group.Qry_ExtentAtMidpoint(path, top, bottom);
  group.Qry_ExtentOnReferenceLine(top, bottom);
  group.Exec_FlipSide();
  group.Exec_Explode();

  kMultiShapeWrap copy(group);
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy.Serialize(storing);
  storing.Close();
  return 0;
}
