// The names a camera gives its pictures: any bytes, split at the first zero byte into the original
// name and the object identifier. Every input gives a plain file name: not empty, no separator, no
// control character, not "." or "..", so that joined to the per-user folder it names a file there.

#include "images/devices/TransferFileName.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string original = input.substr(0, split);
  const std::string objectId = split == std::string::npos ? std::string() : input.substr(split + 1);
  const std::string name = transfer_file::TargetName(original, objectId);
  if (name.empty() || name == "." || name == "..")
    std::abort();
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
      std::abort();
  }
  return 0;
}
