/*
 * Finds the label of the file system holding a path by matching links in a label folder against
 * the device behind that path. The path is made canonical first, then the mount table gives the
 * source of its deepest mount. Each link is resolved to its target and compared by device path or
 * by device number. The name of the first match is decoded and returned, and failed lookups give
 * an empty optional.
 */
#include "core/files/VolumeLabel.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

bool IsOctal(char c)
{
  return c >= '0' && c <= '7';
}

// A mount table field with its octal escapes ("\040" for a blank) decoded.
std::string DecodeMountField(const std::string& field)
{
  std::string decoded;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Three octal digits must follow the backslash, else it is copied as it stands. For "\040" the
    // sum is 0 * 64 + 4 * 8 + 0 = 32, a blank.
    const bool octal = field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
                       IsOctal(field[i + 3]);
    if (octal) {
      decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      decoded += field[i];
    }
  }
  return decoded;
}

bool IsWithin(const fs::path& path, const fs::path& folder)
{
  // Compares whole components, so "/mnt/ab" is not within "/mnt/a" (the result is "../ab"). A path
  // equal to the folder gives "." and counts as within.
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// The source device of the deepest mount that holds `path`; empty when the table does not say.
std::string MountSourceOf(const fs::path& path, const std::string& mountTable)
{
  std::ifstream table(mountTable);
  std::string line;
  std::string source;
  std::size_t deepest = 0;
  while (std::getline(table, line)) {
    // id parent major:minor root mount-point options [optional fields] - type source super-options
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint, field;
    if (!(fields >> id >> parent >> device >> root >> mountPoint))
      continue;
    // The number of optional fields varies, so only the "-" marks where the type follows. Without
    // it the stream runs out and the line is skipped below.
    while (fields >> field && field != "-") {
    }
    std::string type, mountSource;
    if (!(fields >> type >> mountSource))
      continue;
    const fs::path point = DecodeMountField(mountPoint);
    // Counts path components: "/" has 1, "/mnt/usb" has 3, so the more specific mount wins.
    const std::size_t depth = std::distance(point.begin(), point.end());
    // A later mount on the same point hides the earlier one.
    if (IsWithin(path, point) && depth >= deepest) {
      deepest = depth;
      source = DecodeMountField(mountSource);
    }
  }
  return source;
}

}  // namespace

std::string DecodeLabelLinkName(const std::string& name)
{
  std::string decoded;
  for (std::size_t i = 0; i < name.size(); ++i) {
    unsigned value = 0;
    if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size()) {
      const char* digits = name.data() + i + 2;
      const auto [end, error] = std::from_chars(digits, digits + 2, value, 16);
      // Both digits must be consumed: "\x2g" stops after one and stays undecoded.
      if (error == std::errc() && end == digits + 2) {
        decoded += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    decoded += name[i];
  }
  return decoded;
}

std::optional<std::string> GetVolumeLabel(const std::string& path, const std::string& labelFolder,
                                          const std::string& mountTable)
{
  struct stat held {};
  std::error_code error;
  const fs::path canonical = fs::canonical(path, error);
  if (error || ::stat(canonical.c_str(), &held) != 0)
    return std::nullopt;

  const std::string source = MountSourceOf(canonical, mountTable);
  // Sources such as "tmpfs" or "overlay" name no device.
  const fs::path sourceDevice = source.starts_with('/') ? fs::weakly_canonical(source, error) : fs::path();

  for (const auto& entry : fs::directory_iterator(labelFolder, error)) {
    std::error_code linkError;
    const fs::path device = fs::canonical(entry.path(), linkError);
    if (linkError)
      continue;
    struct stat target {};
    // Catches file systems such as btrfs, whose st_dev is not the number of the underlying block
    // device.
    const bool sameSource = !sourceDevice.empty() && device == sourceDevice;
    const bool sameBlockDevice =
        ::stat(device.c_str(), &target) == 0 && S_ISBLK(target.st_mode) && target.st_rdev == held.st_dev;
    if (sameSource || sameBlockDevice)
      return DecodeLabelLinkName(entry.path().filename().string());
  }
  return std::nullopt;
}
