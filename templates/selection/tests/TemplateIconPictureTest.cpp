/*
 * Feeds Base64 icon texts to DecodeTemplateIcon() and reads single pixels back from the RGB bytes
 * it returns. The good icon is one colour with a marked pixel near the top left corner, so a
 * flipped row order, swapped colour channels or a missing mirror step shows up as a wrong pixel.
 * The bad texts are made by damaging a valid BMP file or by encoding other bytes, and must give no
 * picture.
 */
#include "templates/selection/TemplateIconPicture.h"

#include "markup/Base64.h"
#include "templates/tests/SelectionFakes.h"

#include <gtest/gtest.h>

namespace {

// The colour of the picture's pixel as "r,g,b".
std::string PixelAt(const TemplateIconPicture& picture, int x, int y)
{
  // Decoded rows run top-down without padding, three bytes a pixel: (1, 1) in a 100 wide picture
  // starts at (1 * 100 + 1) * 3 = 303.
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 3;
  return std::to_string(picture.rgb[at]) + "," + std::to_string(picture.rgb[at + 1]) + "," +
         std::to_string(picture.rgb[at + 2]);
}

// A 100 x 100 icon of (200, 10, 30) whose pixel (1, 1) from the top left is pure red.
std::string MarkedIcon()
{
  std::string bmp = MakeBmpFile(100, 100, 200, 10, 30);
  // Rows are stored bottom-up, 300 bytes each (no padding), after the 54 header bytes.
  const std::size_t at = 54 + 98 * 300 + 1 * 3;
  // BMP pixels are stored blue, green, red, so the third byte is the one set for pure red.
  bmp[at] = 0;
  bmp[at + 1] = 0;
  bmp[at + 2] = static_cast<char>(255);
  return markup::EncodeBase64(bmp);
}

TEST(TemplateIconPictureTest, AnIconDecodesTo24BitsWithAGreyFrame)
{
  const auto picture = DecodeTemplateIcon(MarkedIcon(), false);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 100);
  EXPECT_EQ(picture->height, 100);
  // PixelAt() does not check its index, so a wrong size has to stop the test here.
  ASSERT_EQ(picture->rgb.size(), 100u * 100u * 3u);
  for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {50, 0}, {0, 50}})
    EXPECT_EQ(PixelAt(*picture, x, y), "128,128,128") << x << "," << y;
  EXPECT_EQ(PixelAt(*picture, 1, 1), "255,0,0");
  EXPECT_EQ(PixelAt(*picture, 50, 50), "200,10,30");
}

TEST(TemplateIconPictureTest, RightToLeftLayoutsMirrorTheIcon)
{
  const auto picture = DecodeTemplateIcon(MarkedIcon(), true);
  ASSERT_TRUE(picture);
  // Mirroring maps x to 99 - x, so the mark moves from 1 to 98 while its row stays.
  EXPECT_EQ(PixelAt(*picture, 98, 1), "255,0,0");
  EXPECT_EQ(PixelAt(*picture, 1, 1), "200,10,30");
  EXPECT_EQ(PixelAt(*picture, 0, 0), "128,128,128");
}

TEST(TemplateIconPictureTest, TextsThatHoldNoSoundSmallBmpGiveNoIcon)
{
  const std::string bmp = MakeBmpFile(100, 100, 1, 2, 3);
  std::string wrongMagic = bmp;
  wrongMagic[0] = 'X';
  std::string lyingHeight = bmp;
  // Byte 22 is the lowest byte of the height: 100 becomes 255, which claims 76500 pixel bytes
  // where 30000 follow.
  lyingHeight[22] = static_cast<char>(0xff);  // height 255 + ... beyond the pixel rows
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not Base64", "**not base64**"},
      {"truncated", markup::EncodeBase64(bmp.substr(0, bmp.size() / 2))},
      {"header only", markup::EncodeBase64(bmp.substr(0, 20))},
      {"no BMP signature", markup::EncodeBase64(wrongMagic)},
      {"rows beyond the block", markup::EncodeBase64(lyingHeight)},
      {"oversized", markup::EncodeBase64(MakeBmpFile(kMaxTemplateIconSide + 1, 1, 0, 0, 0))},
      {"a PNG signature", markup::EncodeBase64(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(60, '\0'))},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(DecodeTemplateIcon(c.text, false)) << c.name;
}

}  // namespace
