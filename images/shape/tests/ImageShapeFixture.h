#pragma once
// What the image shape's tests share: a work folder and profile of their own, the image strings, and
// small picture files whose corners tell how the pixels were turned.

#include "core/settings/ProfileAccess.h"
#include "imaging/CISImageEx.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace image_shape_test {

// The corner colours of the test pictures (red in the low byte).
inline constexpr COLORREF kTopLeft = 0x0000FF;
inline constexpr COLORREF kTopRight = 0x00FF00;
inline constexpr COLORREF kBottomLeft = 0xFF0000;
inline constexpr COLORREF kBottomRight = 0x00FFFF;
// Solid test pictures and the paper under them.
inline constexpr COLORREF kRed = 0x0000FF;
inline constexpr COLORREF kWhite = 0xFFFFFF;

class ImageShapeFixture : public testing::Test {
protected:
  ImageShapeFixture()
  {
    IniWriteString("Folders", "AppData", (m_files.Path() / "work").string());
    m_strings.Set(5170, "Unable to create user AppData folder");
    m_strings.Set(5181, "Save failed - %1");
    m_strings.Set(5184, "Import error: unrecognized file format");
    m_strings.Set(5185, "File format is not supported");
    m_strings.Set(5186, "Image is not initialized");
    m_strings.Set(5187, "Image file open error");
    m_strings.Set(6787, "Unable to open %1");
  }

  // A 4 x 2 picture (8-bit when asked) with the four corner colours, written as the type.
  std::string Picture(const std::string& name, int type = ImageType::kPng, int width = 4, int height = 2)
  {
    CISImageEx image;
    EXPECT_EQ(image.Create(width, height, 24), 0);
    std::fill_n(image.GetPixels(), image.GetPixelBytes(), BYTE{0x80});
    SetPixel(image, 0, 0, kTopLeft);
    SetPixel(image, width - 1, 0, kTopRight);
    SetPixel(image, 0, height - 1, kBottomLeft);
    SetPixel(image, width - 1, height - 1, kBottomRight);
    const std::string path = (m_files.Path() / name).string();
    EXPECT_EQ(image.SaveFile(path, type), 0);
    return path;
  }

  std::string TextFile(const std::string& name, const std::string& text)
  {
    const std::string path = (m_files.Path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static std::vector<BYTE> FileBytes(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path Work() const { return m_files.Path() / "work"; }

  TempFolder m_files{"quenda-image-shape"};
  TempProfile m_profile;
  FakeStringTable m_strings;

private:
  static void SetPixel(CISImageEx& image, int x, int y, COLORREF colour)
  {
    BYTE* pixel = image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride() + 3 * x;
    pixel[0] = GetRValue(colour);
    pixel[1] = GetGValue(colour);
    pixel[2] = GetBValue(colour);
  }
};

}  // namespace image_shape_test
