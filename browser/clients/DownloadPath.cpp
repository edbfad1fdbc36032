#include "browser/clients/DownloadPath.h"

#include "shell/XdgFolders.h"

#include <filesystem>
#include <system_error>

namespace {
constexpr std::string_view kDownloadFallbackName = "download";
// The longest file name the file systems take.
constexpr std::size_t kMaxFileNameBytes = 255;

bool IsControl(unsigned char c)
{
  return c < 0x20 || c == 0x7F;
}

bool IsUtf8Continuation(unsigned char c)
{
  return (c & 0xC0) == 0x80;
}
}  // namespace

std::string CleanDownloadFileName(std::string_view suggested)
{
  const std::size_t separator = suggested.find_last_of("/\\");
  if (separator != std::string_view::npos)
    suggested.remove_prefix(separator + 1);
  std::string name;
  for (const char c : suggested)
    if (!IsControl(static_cast<unsigned char>(c)))
      name += c;
  if (name.size() > kMaxFileNameBytes) {
    // Cut before a character's continuation bytes, so a valid name stays valid.
    std::size_t end = kMaxFileNameBytes;
    while (end > 0 && IsUtf8Continuation(static_cast<unsigned char>(name[end])))
      --end;
    name.resize(end);
  }
  if (name.empty() || name == "." || name == "..")
    return std::string(kDownloadFallbackName);
  return name;
}

std::string GetDownloadPath(std::string_view suggested)
{
  const shell::FolderAnswer documents = shell::ResolveFolder(shell::XdgFolder::Documents);
  if (!documents)
    return {};
  std::error_code error;
  std::filesystem::create_directories(documents.folder, error);
  if (error || !std::filesystem::is_directory(documents.folder, error))
    return {};
  return (documents.folder / CleanDownloadFileName(suggested)).string();
}
