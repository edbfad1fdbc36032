// Picture texts of web editor drawings, Base64 from a casebook or from the web editor: decoded,
// judged by content among the fixed raster formats, read under the pixel cap and handed to the image
// shape's load with that type, which reads the bytes as that type again. Every input ends in a
// drawing with its one image layer or with none.

#include "afx/CMemFile.h"
#include "drawing/layers/kLayer.h"
#include "fuzz/RecordRoundTrip.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"
#include "shapes/seams/ImageShapeServices.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The image shape's load as the imaging subsystem makes it: the bytes decoded as the type handed over.
std::unique_ptr<kShape> LoadPicture(CMemFile& file, int type, const SRect& /*frame*/)
{
  std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength() - file.GetPosition()));
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  ImageMemorySource source(bytes);
  CISImageEx image;
  if (image.LoadFromSource(type, source) != 0)
    return nullptr;
  return std::make_unique<kShape>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool installed = [] {
    ImageShapeServices images;
    images.fromMemoryFile = LoadPicture;
    SetImageShapeServices(images);
    return true;
  }();
  (void)installed;

  kSvgDrawing drawing("Web");
  drawing.SetPicture(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> names;
  drawing.Qry_LayerNames(names);
  if (names.size() > 1 || (names.size() == 1 && (names[0] != kSvgDrawing::kImageLayer ||
                                                 drawing.Qry_Layer(names[0])->Qry_Shapes().Qry_Count() != 1)))
    __builtin_trap();
  StoreRecord(drawing);
  return 0;
}
