#include "exchange/dxf/DxfPairReader.h"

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
    const std::size_t end = m_rest.find('\n');
    std::string_view line = m_rest.substr(0, end);
    m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    return line;
  }

private:
  std::string_view m_rest;
};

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
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // The file may have grown since its size was asked.
  if (text.size() > kMaxDxfFileBytes) {
    text.clear();
    return DxfFileRead::kTooLarge;
  }
  return DxfFileRead::kRead;
}

std::vector<CDxfPair> SplitDxfPairs(std::string_view text, const DxfUnits* units)
{
  std::vector<CDxfPair> pairs;
  LineCursor lines(text);
  for (;;) {
    const std::optional<std::string_view> code = lines.Next();
    const std::optional<std::string_view> value = code ? lines.Next() : std::nullopt;
    if (!value)
      break;
    CDxfPair pair(*code, std::string(*value), units);
    if (pair.GetCode() != kCommentCode)
      pairs.push_back(std::move(pair));
  }
  return pairs;
}
