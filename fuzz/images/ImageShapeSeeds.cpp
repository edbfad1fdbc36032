// Image shapes: a self-contained picture with adjustments as stored now, a linked picture whose bytes
// live in its attachment, and records of the older schemas 0 to 5 (schemas 2 to 4 with the text they
// carried after the closed-figure part).

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "images/shape/kImage.h"
#include "imaging/CISImageEx.h"
#include "shapes/collections/kShapeColl.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace seeds {

namespace {

const char* const kSeedGuid = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";

// A 2 x 2 24-bit BMP, made byte by byte so that every run writes the same seed: the file header, the
// 40-byte bitmap header and two rows of two pixels padded to 8 bytes.
std::vector<BYTE> TinyBmp()
{
  std::vector<BYTE> file(14 + 40 + 16, 0);
  const auto put32 = [&file](std::size_t at, std::uint32_t value) { std::memcpy(file.data() + at, &value, 4); };
  const auto put16 = [&file](std::size_t at, std::uint16_t value) { std::memcpy(file.data() + at, &value, 2); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  put16(26, 1);
  put16(28, 24);
  put32(34, 16);
  const BYTE pixels[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  std::memcpy(file.data() + 54, pixels, sizeof pixels);
  return file;
}

// An image of the picture in a 400 x 200 frame.
std::unique_ptr<kImage> Picture(const std::vector<BYTE>& bmp)
{
  auto image = std::make_unique<kImage>();
  CMemFile file(bmp.data(), bmp.size());
  std::string error;
  if (!image->LoadFromFile(file, ImageType::kBmp, SRect(-200, 100, 200, -100), error))
    throw std::runtime_error("the seed picture does not decode: " + error);
  return image;
}

}  // namespace

void WriteImageShapeSeeds()
{
  const std::vector<BYTE> bmp = TinyBmp();
  kShapeColl adjusted;
  std::unique_ptr<kImage> picture = Picture(bmp);
  picture->SetEffects(10, -20, 30);
  picture->SetVisibility(60);
  adjusted.AddTail(std::move(picture));
  Put("shape_coll", "image_v6", Archived([&](CArchive& ar) { adjusted.Serialize(ar); }));

  kShapeColl linked;
  std::unique_ptr<kImage> attached = Picture(bmp);
  CMemFile attachment;
  attached->MoveBytesToFile(attachment, kSeedGuid, "");
  linked.AddTail(std::move(attached));
  Put("shape_coll", "image_linked", Archived([&](CArchive& ar) { linked.Serialize(ar); }));

  const std::unique_ptr<kImage> older = Picture(bmp);
  for (BYTE schema = 0; schema < kImage::kSchema; ++schema)
    Put("shape_coll", "image_schema" + std::to_string(schema), Archived([&](CArchive& ar) {
          ar << kShapeColl::kSchema;
          ar.WriteCount(1);
          ar.WriteClass(RUNTIME_CLASS(kImage));
          ar.MapObject(older.get());
          ar << schema;
          older->kCfWrap::Serialize(ar);
          if (schema >= 2 && schema <= 4)
            ar << std::string("C:\\Photos\\scene.bmp");
          ar << static_cast<WORD>(ImageType::kBmp) << static_cast<DWORD>(bmp.size());
          ar.Write(bmp.data(), static_cast<UINT>(bmp.size()));
          if (schema >= 4)
            ar << short{10} << short{-20} << short{30};
          if (schema >= 5)
            ar << std::string(kSeedGuid);
          ar << DWORD{1};
        }));
}

}  // namespace seeds
