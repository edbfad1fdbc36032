/*
 * Reads INI values through the profile reader and takes texts and paths apart by plain character
 * search, so a path need not exist. GetFolderPart and GetBaseName split at LastSeparator and so
 * agree with each other, while GetFileName has its own rule for mixed separators.
 */
#include "generators/base/IniValues.h"

#include "profile/ProfileFile.h"

namespace generators {
namespace {

// The position of the last separator of a path: "\", else "/"; npos for none.
std::size_t LastSeparator(std::string_view path)
{
  const std::size_t backslash = path.rfind('\\');
  // In "C:\a/b.txt" the backslash is chosen although the slash comes later, so GetBaseName gives
  // "a/b".
  return backslash != std::string_view::npos ? backslash : path.rfind('/');
}

}  // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, std::string_view fallback,
                         const std::filesystem::path& file)
{
  return profile::ReadString(file, section, key).value_or(std::string(fallback));
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement)
{
  // An empty text is found at every position without moving `from` on, so the loop below would
  // never end.
  if (find.empty())
    return std::string(text);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text, from, at - from);
    result.append(replacement);
    from = at + find.size();
  }
  result.append(text, from);
  return result;
}

std::string GetFolderPart(std::string_view path)
{
  const std::size_t separator = LastSeparator(path);
  return std::string(separator == std::string_view::npos ? path : path.substr(0, separator + 1));
}

std::string GetFileName(std::string_view path)
{
  const std::size_t separator = path.find_last_of("\\/");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string GetBaseName(std::string_view path)
{
  const std::size_t separator = LastSeparator(path);
  const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  // Without a point rfind gives npos, which substr takes as the whole name; "a.b.c" gives "a.b"
  // and ".ini" an empty name.
  return std::string(name.substr(0, name.rfind('.')));
}

}  // namespace generators
