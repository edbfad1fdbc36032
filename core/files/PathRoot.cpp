#include "core/files/PathRoot.h"

#include "afx/TextUtil.h"

#include <cstddef>

namespace {

constexpr int kMaxPathChars = 259;

bool IsSeparator(char c)
{
  return c == '\\' || c == '/';
}

// The position just behind the next separator at or after `from`, or npos.
std::size_t BehindSeparator(std::string_view text, std::size_t from)
{
  for (std::size_t i = from; i < text.size(); ++i)
    if (IsSeparator(text[i]))
      return i + 1;
  return std::string_view::npos;
}

}  // namespace

std::string GetPathRoot(std::string_view path)
{
  // Separators are ASCII, so scanning bytes never splits a multibyte character.
  const std::string copy = TextUtil::Left(path, kMaxPathChars);
  const std::string_view text = copy;
  std::size_t doubled = std::string_view::npos;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (IsSeparator(text[i]) && IsSeparator(text[i + 1])) {
      doubled = i + 2;
      break;
    }
  std::size_t end = std::string_view::npos;
  if (doubled != std::string_view::npos) {
    const std::size_t behindServer = BehindSeparator(text, doubled);
    if (behindServer != std::string_view::npos)
      end = BehindSeparator(text, behindServer);
  } else {
    end = BehindSeparator(text, 0);
  }
  return std::string(end == std::string_view::npos ? text : text.substr(0, end));
}
