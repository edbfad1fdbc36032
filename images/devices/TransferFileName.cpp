/*
 * Turns the name a camera gives into a new file inside one folder: TargetName settles a plain
 * name, and CreateExclusive makes the file under it or a numbered variant.
 */
#include "images/devices/TransferFileName.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace transfer_file {

namespace {
// The most suffixes tried before giving up on a name.
constexpr int kMostCopies = 10000;
}  // namespace

std::string CleanName(const std::string& name)
{
  // Only what follows the last separator of either kind names the file.
  const std::size_t separator = name.find_last_of("/\\");
  const std::string last = separator == std::string::npos ? name : name.substr(separator + 1);
  std::string clean;
  for (const char c : last) {
    // Where char is signed, bytes above 0x7F are negative and would be dropped as control
    // characters without the cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F)
      clean += c;
  }
  // Tested after the cleaning, since a control character could otherwise hide a "..".
  return clean == "." || clean == ".." ? std::string() : clean;
}

std::string TargetName(const std::string& originalName, const std::string& objectId)
{
  if (std::string name = CleanName(originalName); !name.empty())
    return name;
  return CleanName(objectId) + ".data";
}

std::FILE* CreateExclusive(const std::filesystem::path& folder, const std::string& name, std::filesystem::path& path)
{
  const std::filesystem::path plain(name);
  const std::string stem = plain.stem().string();
  const std::string extension = plain.extension().string();
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    path = folder / (copy == 1 ? name : stem + " (" + std::to_string(copy) + ")" + extension);
    // O_EXCL makes the check and the creation one step, so two transfers cannot both take a name.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor >= 0) {
      std::FILE* file = ::fdopen(descriptor, "wb");
      if (!file)
        ::close(descriptor);
      return file;
    }
    // A missing folder would fail alike under every suffix.
    if (errno != EEXIST)
      return nullptr;
  }
  return nullptr;
}

}  // namespace transfer_file
