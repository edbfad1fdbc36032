// Zip items: any file opens or is refused; every item of an opened archive is described, looked up
// by its name and unpacked through a small buffer, as the readers of packed items do.

#include "core/files/ZipUtil.h"
#include "fuzz/FuzzScratchFile.h"

#include <cstddef>
#include <cstdint>

namespace {

// Enough to reach an item's end in a few steps, small enough to test going on where the last stopped.
constexpr std::size_t kChunk = 512;
// Items unpacked per input: a crafted directory may claim millions.
constexpr std::int32_t kMaxItems = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("input.zip");
  ZipUtil::ZipArchive* zip = ZipUtil::OpenArchive(file.Write(data, size).string());
  if (!zip)
    return 0;
  ZipUtil::ZipItemInfo count;
  ZipUtil::GetItemInfo(zip, -1, count);
  for (std::int32_t index = 0; index < count.index && index < kMaxItems; ++index) {
    ZipUtil::ZipItemInfo info;
    if (ZipUtil::GetItemInfo(zip, index, info) != ZipUtil::kZipOk)
      continue;
    std::int32_t found = -1;
    ZipUtil::FindItem(zip, info.name, &found, nullptr);
    unsigned char buffer[kChunk];
    // An item is unpacked in chunks until its end or a failure; its size bounds the steps.
    for (std::int64_t steps = 0; steps <= info.unpackedSize / static_cast<std::int64_t>(kChunk) + 1; ++steps)
      if (ZipUtil::UnzipItemToMemory(zip, index, buffer, sizeof buffer) != ZipUtil::kZipMoreData)
        break;
  }
  ZipUtil::CloseArchive(zip);
  return 0;
}
