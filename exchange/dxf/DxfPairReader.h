#pragma once
// A DXF file's text as its group code and value pairs: two lines a pair, a code line and a value
// line, read as a Windows text file reads (one carriage return before each line end dropped).

#include "exchange/dxf/CDxfPair.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The largest file the importer holds in memory as pairs.
inline constexpr std::size_t kMaxDxfFileBytes = 64 * 1024 * 1024;

enum class DxfFileRead {
  kRead,
  kCannotOpen,
  kTooLarge,
};

// The whole file into `text`: kCannotOpen when it is no readable file, kTooLarge (nothing read) when
// it holds more than kMaxDxfFileBytes.
DxfFileRead ReadDxfFileText(const std::string& path, std::string& text);

// A damaged file: a code line that holds no group code, or a section or block cut off before its end.
// The line is where the damage shows, counted from 1.
class DxfDamagedFile : public std::runtime_error {
public:
  explicit DxfDamagedFile(std::size_t line);
  std::size_t Line() const { return m_line; }

private:
  std::size_t m_line;
};

// How far the text read: its number of lines, and the line of the first code line that holds no
// group code (0 when there is none).
struct DxfTextLines {
  std::size_t count = 0;
  std::size_t badCode = 0;
};

// The pairs of the text in file order, every pair referring to the units. A last code line without its
// value line is dropped, and so are comments (code 999). A code line is a whole number of the 16 bits
// binary DXF stores codes in, blanks around it allowed; reading stops at the first pair whose code line
// is not, and `lines` tells where.
std::vector<CDxfPair> SplitDxfPairs(std::string_view text, const DxfUnits* units, DxfTextLines& lines);
