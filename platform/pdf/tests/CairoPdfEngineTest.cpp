/*
 * Checks the PDF engine by what ends up in the file: a picture by rendering the page with pdftoppm
 * and sampling pixels, a link by searching the file's bytes. Both tests end the document before
 * they read the file, and the picture test is skipped where pdftoppm is not installed. The
 * bad-input test looks only at the return values.
 */
#include "pdf/CairoPdfEngine.h"

#include "gdi/dc/CDC.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A packed bottom-up 24-bit DIB of `width` x 1 pixels in the colours given (red, green, blue each).
GlobalBlock RowDib(const std::vector<std::uint32_t>& colours)
{
  const int width = static_cast<int>(colours.size());
  // Rows are padded to a multiple of 4 bytes: 2 pixels take 6 bytes, rounded up to 8.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // A 40-byte header and the single row after it; header fields not set below stay zero.
  std::vector<BYTE> bytes(40 + stride, 0);
  // Stores the low byte first, whatever the byte order of the machine.
  auto put32 = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
  };
  // The header's own size, then the width and the height; a positive height means the rows run
  // bottom-up.
  put32(0, 40);
  put32(4, static_cast<std::uint32_t>(width));
  put32(8, 1);
  // One plane and 24 bits a pixel, both 16-bit fields whose high byte stays 0.
  bytes[12] = 1;
  bytes[14] = 24;
  for (int x = 0; x < width; ++x) {
    // Stored blue, green, red.
    bytes[40 + 3 * x] = static_cast<BYTE>(colours[x]);
    bytes[40 + 3 * x + 1] = static_cast<BYTE>(colours[x] >> 8);
    bytes[40 + 3 * x + 2] = static_cast<BYTE>(colours[x] >> 16);
  }
  return GlobalBlock(std::move(bytes));
}

// The page rendered at 72 pixels per inch (one pixel a point) as red, green, blue rows; empty when
// the renderer is missing or fails.
struct Rendered {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  std::uint32_t At(int x, int y) const
  {
    // Rows follow each other from the top without padding, 3 bytes a pixel; x and y must lie
    // inside the page.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
  }
};

Rendered Render(const std::filesystem::path& pdf, const TempFolder& folder)
{
  Rendered page;
  const std::filesystem::path stem = folder / "page";
  // With -singlefile only one page is rendered and no page number is added to the name, so the
  // output is page.ppm.
  const std::string command = "pdftoppm -r 72 -singlefile '" + pdf.string() + "' '" + stem.string() + "'";
  if (std::system(command.c_str()) != 0)
    return page;
  std::ifstream in(stem.string() + ".ppm", std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> page.width >> page.height >> maximum;
  // Exactly one whitespace byte stands between the header and the pixels; skipping more could
  // swallow pixel data.
  in.get();
  page.rgb.resize(static_cast<std::size_t>(page.width) * page.height * 3);
  in.read(reinterpret_cast<char*>(page.rgb.data()), static_cast<std::streamsize>(page.rgb.size()));
  // A read that comes up short sets the stream's fail state, so a cut-off picture also gives an
  // empty page.
  if (magic != "P6" || !in)
    page = {};
  return page;
}

bool HaveRenderer()
{
  // The shell's lookup exits with 0 when it finds the program; its output is thrown away.
  return std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
}

}  // namespace

TEST(CairoPdfEngineTest, APictureFillsItsRectangleInPointsFromThePageTop)
{
  if (!HaveRenderer())
    GTEST_SKIP() << "pdftoppm is not installed";
  TempFolder folder;
  const std::filesystem::path file = folder / "picture.pdf";
  {
    CDC document = CDC::ForDocument(DeviceKind::Pdf, file.string(), 8.5, 11);
    // A mapping of the device context's own does not move what the engine places.
    document.SetMapMode(MM_HIMETRIC);
    CairoPdfEngine engine(document);
    // Two pixels are stretched over 200 by 100 points, so red covers x from 72 to 172 and blue
    // from 172 to 272.
    EXPECT_TRUE(engine.DrawImage(RowDib({0xFF0000, 0x0000FF}), PdfRect{72, 144, 272, 244}));
    ASSERT_TRUE(document.EndDoc());
  }
  const Rendered page = Render(file, folder);
  // 8.5 * 72 = 612 and 11 * 72 = 792.
  ASSERT_EQ(page.width, 612);
  ASSERT_EQ(page.height, 792);
  // The points lie at least 12 pixels from an edge of the picture, so smoothing there cannot
  // change the colours compared.
  const struct {
    const char* name;
    int x;
    int y;
    std::uint32_t colour;
  } cases[] = {
      {"left half red", 100, 194, 0xFF0000},       {"right half blue", 250, 194, 0x0000FF},
      {"above the rectangle", 100, 130, 0xFFFFFF}, {"below the rectangle", 250, 260, 0xFFFFFF},
      {"left of it", 60, 194, 0xFFFFFF},           {"right of it", 285, 194, 0xFFFFFF},
  };
  for (const auto& c : cases)
    EXPECT_EQ(page.At(c.x, c.y), c.colour) << c.name;
}

TEST(CairoPdfEngineTest, ALinkNamesItsDestinationOverTheRectangle)
{
  TempFolder folder;
  const std::filesystem::path file = folder / "link.pdf";
  {
    CDC document = CDC::ForDocument(DeviceKind::Pdf, file.string(), 8.5, 11);
    CairoPdfEngine engine(document);
    // A page with nothing drawn on it gets no annotations.
    EXPECT_TRUE(engine.DrawImage(RowDib({0xFF0000}), PdfRect{72, 144, 272, 244}));
    // The name holds a quote and a backslash, the two characters that need escaping in the tag's
    // attributes.
    EXPECT_TRUE(engine.AddLink(PdfRect{72, 144, 272, 244}, "0C1D-it's\\here"));
    ASSERT_TRUE(document.EndDoc());
  }
  const std::string bytes = ReadWholeFile(file);
  EXPECT_NE(bytes.find("/Subtype /Link"), std::string::npos);
  // The name as UTF-16 in hex: its quote and backslash reach the file as the name's own characters.
  std::string hex = "/Dest <FEFF";
  for (const char c : std::string("0C1D-it's\\here")) {
    char unit[5];
    // '0' is 30 in hex and becomes 0030; the cast keeps a negative char from being widened with
    // leading F digits.
    std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned char>(c));
    hex += unit;
  }
  EXPECT_NE(bytes.find(hex + ">"), std::string::npos) << hex;
  // The rectangle in PDF's upward space: 792 - 244 = 548 to 792 - 144 = 648.
  EXPECT_NE(bytes.find("/Rect [ 72 548 272 648 ]"), std::string::npos);
}

TEST(CairoPdfEngineTest, NothingIsPlacedForBadInput)
{
  TempFolder folder;
  CDC document = CDC::ForDocument(DeviceKind::Pdf, (folder / "bad.pdf").string(), 8.5, 11);
  CairoPdfEngine engine(document);
  // The calls run while the table is built, and the loop then names the cases that failed. The
  // last rectangle has its bottom above its top, a height of 10 - 20 = -10, which counts as no
  // area.
  const struct {
    const char* name;
    bool drawn;
  } cases[] = {
      {"null block", engine.DrawImage(GlobalBlock(), PdfRect{0, 0, 10, 10})},
      {"no bitmap in the block", engine.DrawImage(GlobalBlock(std::vector<BYTE>(12, 7)), PdfRect{0, 0, 10, 10})},
      {"image without area", engine.DrawImage(RowDib({0xFF0000}), PdfRect{10, 10, 10, 40})},
      {"link without a name", engine.AddLink(PdfRect{0, 0, 10, 10}, "")},
      {"link without area", engine.AddLink(PdfRect{0, 20, 10, 10}, "G")},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(c.drawn) << c.name;
}
