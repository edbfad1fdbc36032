// Bitmap shapes: any bytes read as a bitmap shape's archive form, taken as its picture file, read as
// its "Thumbnail" stream and given to SetDIB as a packed bitmap. Each shape checks and unpacks its picture, paints it,
// copies and stores it.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kBM.h"

#include <cstddef>
#include <cstdint>

namespace {
void Exercise(kBM& shape)
{
  shape.Qry_PackedDib();
  CBitmap bitmap(32, 32, 32);
  CDC dc = CDC::ForBitmap(bitmap);
  SDC sdc(&dc, kDgmScale(), false);
  shape.Draw(sdc);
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
  kBM loaded;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    loaded.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();
  Exercise(loaded);

  CMemFile picture(data, size);
  kBM file(SRect(0, 0, 20, 20), picture);
  Exercise(file);

  kBM thumbnail;
  CMemFile stream(data, size);
  CArchive reading(&stream, CArchive::load);
  thumbnail.SerializeThumbnail(reading);
  reading.Abort();
  Exercise(thumbnail);

  kBM fromDib(GlobalBlock(data, size));
  Exercise(fromDib);
  return 0;
}
