// Web editor drawings: their records (the drawing's, then the two texts) and their picture texts.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "imaging/CISImageEx.h"
#include "markup/Base64.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace seeds {

namespace {

// A small picture of the type as the imaging library writes it.
std::string PictureFile(int type)
{
  return WrittenLibraryFile("picture", [type](const std::string& folder) {
    CISImageEx image;
    image.Create(24, 12, 24);
    std::fill_n(image.GetPixels(), static_cast<std::size_t>(image.GetRowStride()) * 12, BYTE{90});
    image.SaveFile((fs::path(folder) / "picture").string(), type);
  });
}

}  // namespace

void WriteWebDrawingSeeds()
{
  const std::string png = PictureFile(ImageType::kPng);
  kSvgDrawing drawing("6F9619FF-8B86-D011-B42D-00C04FC964FF");
  drawing.SetDocumentText("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"5\"/></svg>");
  drawing.SetPicture(markup::EncodeBase64Line(png));
  Put("drawing_record", "web-editor", Archived([&](CArchive& ar) { drawing.Serialize(ar); }));

  Put("web_picture", "png", markup::EncodeBase64Line(png));
  Put("web_picture", "png-wrapped", markup::EncodeBase64(png));
  Put("web_picture", "jpeg", markup::EncodeBase64Line(PictureFile(ImageType::kJpeg)));
  Put("web_picture", "png-truncated", markup::EncodeBase64Line(png.substr(0, png.size() / 2)));
  Put("web_picture", "svg",
      markup::EncodeBase64Line("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                               "height=\"8\"><image href=\"file:///etc/hostname\"/></svg>"));
  Put("web_picture", "mvg",
      markup::EncodeBase64Line("push graphic-context\nviewbox 0 0 8 8\nimage over 0,0 8,8 'text:/etc/hostname'\n"
                               "pop graphic-context\n"));
}

}  // namespace seeds
