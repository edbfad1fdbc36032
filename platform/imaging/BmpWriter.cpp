#include "imaging/BmpWriter.h"

#include "imaging/ImageFileBytes.h"

#include <vector>

namespace {

// The rows bottom-up: padded to four bytes, or as runs of at most 255 equal indexes, each row ended
// by the end-of-line code and the picture by the end-of-bitmap code.
std::vector<BYTE> Rows(int width, int height, std::span<const BYTE> indexes, bool runLength)
{
  std::vector<BYTE> rows;
  for (int y = height - 1; y >= 0; --y) {
    const BYTE* row = indexes.data() + static_cast<std::size_t>(y) * width;
    if (!runLength) {
      rows.insert(rows.end(), row, row + width);
      while (rows.size() % 4 != 0)
        rows.push_back(0);
      continue;
    }
    for (int x = 0; x < width;) {
      int run = 1;
      while (x + run < width && run < 255 && row[x + run] == row[x])
        ++run;
      rows.push_back(static_cast<BYTE>(run));
      rows.push_back(row[x]);
      x += run;
    }
    rows.insert(rows.end(), {0, 0});
  }
  if (runLength)
    rows.insert(rows.end(), {0, 1});
  return rows;
}

}  // namespace

std::vector<BYTE> EncodeBmp8(int width, int height, std::span<const BYTE> indexes,
                             std::span<const RGBQUAD, 256> palette, bool runLength, double pixelsPerMetreX,
                             double pixelsPerMetreY)
{
  constexpr std::uint32_t kHeaders = 14 + 40;
  constexpr std::uint32_t kTable = 256 * 4;
  const std::vector<BYTE> rows = Rows(width, height, indexes, runLength);
  std::vector<BYTE> out;
  // File header: "BM", the file size, two reserved words, the offset of the rows.
  out.insert(out.end(), {'B', 'M'});
  PutLittle32(out, static_cast<std::uint32_t>(kHeaders + kTable + rows.size()));
  PutLittle32(out, 0);
  PutLittle32(out, kHeaders + kTable);
  // Info header: size, width, height (bottom-up), one plane, 8 bits, compression, the rows' size,
  // resolution, 256 colours used and important.
  PutLittle32(out, 40);
  PutLittle32(out, static_cast<std::uint32_t>(width));
  PutLittle32(out, static_cast<std::uint32_t>(height));
  PutLittle16(out, 1);
  PutLittle16(out, 8);
  PutLittle32(out, runLength ? 1 : 0);
  PutLittle32(out, static_cast<std::uint32_t>(rows.size()));
  PutLittle32(out, static_cast<std::uint32_t>(pixelsPerMetreX));
  PutLittle32(out, static_cast<std::uint32_t>(pixelsPerMetreY));
  PutLittle32(out, 256);
  PutLittle32(out, 256);
  for (const RGBQUAD& entry : palette)
    out.insert(out.end(), {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, 0});
  out.insert(out.end(), rows.begin(), rows.end());

  return out;
}
