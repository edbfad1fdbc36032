// Web editor drawings: their records (the drawing's, then the two texts) and their picture texts.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "imaging/CISImageEx.h"
#include "markup/Base64.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"

#include <string>

namespace seeds {

// Makes one small PNG and uses it for two seed families: a whole drawing stored through its own
// Serialize, and bare Base64 texts in the form SetPicture takes.
void WriteWebDrawingSeeds()
{
  const std::string png = SmallPicture(ImageType::kPng);
  kSvgDrawing drawing("6F9619FF-8B86-D011-B42D-00C04FC964FF");
  drawing.SetDocumentText("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"5\"/></svg>");
  drawing.SetPicture(markup::EncodeBase64Line(png));
  Put("drawing_record", "web-editor", Archived([&](CArchive& ar) { drawing.Serialize(ar); }));

  Put("web_picture", "png", markup::EncodeBase64Line(png));
  Put("web_picture", "png-wrapped", markup::EncodeBase64(png));
  Put("web_picture", "jpeg", markup::EncodeBase64Line(SmallPicture(ImageType::kJpeg)));
  // The cut is made on the raw bytes before encoding, so the Base64 stays well formed and only the
  // PNG data ends early; 101 bytes would keep the first 50.
  Put("web_picture", "png-truncated", markup::EncodeBase64Line(png.substr(0, png.size() / 2)));
  // This seed and the next hold drawing text, not raster data, and each names a local file that a
  // renderer following references would open.
  Put("web_picture", "svg",
      markup::EncodeBase64Line("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                               "height=\"8\"><image href=\"file:///etc/hostname\"/></svg>"));
  Put("web_picture", "mvg",
      markup::EncodeBase64Line("push graphic-context\nviewbox 0 0 8 8\nimage over 0,0 8,8 'text:/etc/hostname'\n"
                               "pop graphic-context\n"));
}

}  // namespace seeds
