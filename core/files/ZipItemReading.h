#pragma once
// Reading one whole zip item into memory behind a check of the size its directory entry declares: a
// damaged or crafted archive must not make us allocate what its bytes cannot hold.

#include "core/files/ZipUtil.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ZipUtil {

// How reading an item ended; each caller turns these into its own texts.
enum class ItemReadResult {
  kRead,         // the bytes hold the whole item
  kNotFound,     // no item has that stored name
  kSizeRefused,  // the declared size is implausible for the archive or above the caller's limit
  kUnzipFailed,  // the item's data is damaged or longer than declared
};

// Reads the item of that stored name (ASCII case ignored) out of the open archive at `archivePath`
// into `bytes`, exactly as many as the declared uncompressed size, unpacked in one call. Nothing is
// allocated for a size above `maxSize` or one the packed size cannot expand to. `bytes` is left
// empty unless the item was read.
ItemReadResult ReadWholeItem(ZipArchive* zip, const std::string& archivePath, std::string_view name,
                             std::vector<std::uint8_t>& bytes,
                             std::uint64_t maxSize = std::numeric_limits<std::uint64_t>::max());
// The same for the item `info` describes (GetItemInfo's description, by its index).
ItemReadResult ReadWholeItem(ZipArchive* zip, const std::string& archivePath, const ZipItemInfo& info,
                             std::vector<std::uint8_t>& bytes,
                             std::uint64_t maxSize = std::numeric_limits<std::uint64_t>::max());

}  // namespace ZipUtil
