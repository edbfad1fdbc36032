#include "exchange/dxf/DxfPairReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace {

constexpr int kCommentCode = 999;

// The text's lines one by one: the line without its line end and without one carriage return before
// it. A last line without a line end counts when it is not empty.
class LineCursor {
public:
  explicit LineCursor(std::string_view text) : m_rest(text) {}

  std::optional<std::string_view> Next()
  {
    if (m_rest.empty())
      return std::nullopt;
    ++m_number;
    const std::size_t end = m_rest.find('\n');
    std::string_view line = m_rest.substr(0, end);
    m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    return line;
  }

  // The number of the line Next returned last, counted from 1.
  std::size_t Number() const { return m_number; }

private:
  std::string_view m_rest;
  std::size_t m_number = 0;
};

bool IsBlank(char c)
{
  return c == ' ' || c == '\t';
}

// A group code: an optional minus and digits making a 16-bit number, with blanks before and after.
bool IsGroupCode(std::string_view line)
{
  while (!line.empty() && IsBlank(line.front()))
    line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back()))
    line.remove_suffix(1);
  std::int16_t code = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), code);
  return error == std::errc() && end == line.data() + line.size();
}

}  // namespace

DxfFileRead ReadDxfFileText(const std::string& path, std::string& text)
{
  text.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return DxfFileRead::kCannotOpen;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error)
    return DxfFileRead::kCannotOpen;
  if (size > kMaxDxfFileBytes)
    return DxfFileRead::kTooLarge;
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return DxfFileRead::kCannotOpen;
  // The size asked, read in one piece; whatever the file has gained since is read after it.
  text.resize(static_cast<std::size_t>(size));
  file.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<std::size_t>(file.gcount()));
  if (file)
    text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // The file may have grown since its size was asked.
  if (text.size() > kMaxDxfFileBytes) {
    text.clear();
    return DxfFileRead::kTooLarge;
  }
  return DxfFileRead::kRead;
}

DxfDamagedFile::DxfDamagedFile(std::size_t line) : std::runtime_error("damaged DXF file"), m_line(line) {}

std::vector<CDxfPair> SplitDxfPairs(std::string_view text, const DxfUnits* units, DxfTextLines& lines)
{
  lines = DxfTextLines();
  std::vector<CDxfPair> pairs;
  // Two lines a pair: the vector is made once at its size rather than grown by copies of itself.
  pairs.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) / 2 + 1);
  LineCursor cursor(text);
  for (;;) {
    const std::optional<std::string_view> code = cursor.Next();
    const std::size_t codeLine = cursor.Number();
    const std::optional<std::string_view> value = code ? cursor.Next() : std::nullopt;
    if (!value)
      break;
    if (!IsGroupCode(*code)) {
      lines.badCode = codeLine;
      break;
    }
    CDxfPair pair(*code, std::string(*value), units);
    if (pair.GetCode() != kCommentCode)
      pairs.push_back(std::move(pair));
  }
  lines.count = cursor.Number();
  return pairs;
}
