#pragma once
// A DXF file's text as its group code and value pairs: two lines a pair, a code line and a value
// line, read as a Windows text file reads (one carriage return before each line end dropped).

#include "exchange/dxf/CDxfPair.h"

#include <cstddef>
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

// The pairs of the text in file order, every pair referring to the units. A last code line without its
// value line is dropped, and so are comments (code 999).
std::vector<CDxfPair> SplitDxfPairs(std::string_view text, const DxfUnits* units);
