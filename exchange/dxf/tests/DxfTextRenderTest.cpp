// Fault mended: a TEXT turned by its group 50 came out of the scene's picture falling to the right
// while its box rose: the glyphs were turned the other way from the box they stand in. The picture of
// a scene holding such a text now rises as the file says.

#include "core/display/DisplayMetricsSource.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "exchange/dxf/tests/DxfImportFixture.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace dxf_test;

namespace {

const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

struct Ink {
  double x;
  double row;
};

std::int32_t LittleEndian32(const std::string& bytes, std::size_t at)
{
  return static_cast<std::int32_t>(static_cast<std::uint8_t>(bytes[at]) |
                                   static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
                                   static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
                                   static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24);
}

// The dark pixels of a 24-bit bitmap file, read from its own header, with the row counted down from
// the picture's top.
std::vector<Ink> DarkPixels(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Ink> ink;
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || (bytes[28] != 24 || bytes[29] != 0))
    return ink;
  const std::int32_t offset = LittleEndian32(bytes, 10);
  const std::int32_t width = LittleEndian32(bytes, 18);
  const std::int32_t height = LittleEndian32(bytes, 22);
  const std::int32_t rows = height < 0 ? -height : height;
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  if (bytes.size() < static_cast<std::size_t>(offset) + stride * static_cast<std::size_t>(rows))
    return ink;
  for (std::int32_t row = 0; row < rows; ++row) {
    // Rows run up from the bottom unless the height is negative.
    const std::int32_t stored = height < 0 ? row : rows - 1 - row;
    const char* pixel = bytes.data() + offset + stride * static_cast<std::size_t>(stored);
    for (std::int32_t x = 0; x < width; ++x, pixel += 3) {
      if (static_cast<std::uint8_t>(pixel[0]) < 96 && static_cast<std::uint8_t>(pixel[1]) < 96 &&
          static_cast<std::uint8_t>(pixel[2]) < 96)
        ink.push_back({static_cast<double>(x), static_cast<double>(row)});
    }
  }
  return ink;
}

// The slope of the ink's rows over its columns (least squares): negative when it rises to the right.
double RowSlope(const std::vector<Ink>& ink)
{
  double meanX = 0;
  double meanRow = 0;
  for (const Ink& i : ink) {
    meanX += i.x;
    meanRow += i.row;
  }
  meanX /= static_cast<double>(ink.size());
  meanRow /= static_cast<double>(ink.size());
  double covariance = 0;
  double variance = 0;
  for (const Ink& i : ink) {
    covariance += (i.x - meanX) * (i.row - meanRow);
    variance += (i.x - meanX) * (i.x - meanX);
  }
  return covariance / variance;
}

struct TurnCase {
  const char* name;
  const char* degrees;
  // The ink's slope, rows per column: tan 30 degrees, negative as the rows count down.
  double slope;
};

TEST_F(DxfImportTest, ATurnedTextRisesInTheScenesPictureAsTheFileSays)
{
  const DisplayMetricsProvider previous =
      SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics()); });
  for (const TurnCase& c : {TurnCase{"rising", "30", -0.577}, TurnCase{"falling", "-30", 0.577}}) {
    SCOPED_TRACE(c.name);
    // A long row of capitals, two inches high, so that the line of glyphs outweighs their shapes.
    const std::string file = WriteFile(folder, "text.dxf",
                                       EntitiesFile(Groups({"0", "TEXT", "10", "0", "20", "0", "40", "0.1667", "1",
                                                            "HHHHHHHHHHHH", "50", c.degrees})));
    kDrawing scene("Scene 1", kInchScale);
    kLayer* streets = scene.Exec_AddLayer("Streets");
    CDxfImporter importer;
    std::unique_ptr<kRSymb> symbol = importer.Import(file, kInchScale, 0, error);
    ASSERT_NE(symbol, nullptr) << error;
    streets->Exec_AddShape(std::move(symbol), false);
    const std::string picture = (folder.Path() / (std::string(c.name) + ".bmp")).string();
    std::string exportError;
    // Eight inches square at 50 pixels an inch, a quarter inch of margin.
    ASSERT_TRUE(scene.Exec_ExportImage(picture, 24, 50, "", 8 * 2540, 8 * 2540, 635, exportError)) << exportError;
    const std::vector<Ink> ink = DarkPixels(picture);
    ASSERT_GT(ink.size(), 200u);
    EXPECT_NEAR(RowSlope(ink), c.slope, 0.15);
  }
  SetDisplayMetricsProvider(previous);
}

}  // namespace
