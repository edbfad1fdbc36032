/*
 * Builds solid bitmaps, counts or prints their pixels for comparison, and prepares an output
 * folder for tests. The pixel helpers read through the bitmap itself, while filling goes through a
 * device context.
 */
#include "gdi/tests/GdiTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

CBitmap FilledBitmap(int width, int height, COLORREF color)
{
  CBitmap bitmap(width, height, 24);
  CDC dc = CDC::ForBitmap(bitmap);
  dc.FillSolidRect(0, 0, width, height, color);
  return bitmap;
}

int CountPixels(const CBitmap& bitmap, const RECT& area, COLORREF color)
{
  int count = 0;
  // An area wholly outside the bitmap leaves an empty range and counts 0.
  for (int y = std::max<int>(0, area.top); y < std::min<int>(bitmap.Height(), area.bottom); ++y)
    for (int x = std::max<int>(0, area.left); x < std::min<int>(bitmap.Width(), area.right); ++x)
      count += bitmap.GetPixel(x, y) == color;
  return count;
}

std::string RowPattern(const CBitmap& bitmap, int y, int x0, int x1, COLORREF ink)
{
  std::string row;
  for (int x = x0; x < x1; ++x)
    row += bitmap.GetPixel(x, y) == ink ? '#' : '.';
  return row;
}

std::string TestOutputFolder(const std::string& name)
{
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  std::filesystem::path folder =
      std::filesystem::path(build ? build : std::filesystem::temp_directory_path().string()) / "test-output" / name;
  // Emptied first so that files from an earlier run can't satisfy a test; asking twice for one
  // name deletes what the first caller wrote.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}
