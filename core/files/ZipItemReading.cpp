#include "core/files/ZipItemReading.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace ZipUtil {
namespace {

// Deflate expands at most 1032-fold; a stored item is as long as its data.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Whether the uncompressed size the directory gives is one the entry can have in an archive of that
// size, and one the caller accepts.
bool PlausibleSize(const ZipItemInfo& info, std::uint64_t archiveSize, std::uint64_t maxSize)
{
  if (info.unpackedSize < 0 || info.packedSize < 0 || static_cast<std::uint64_t>(info.packedSize) > archiveSize)
    return false;
  const auto unpacked = static_cast<std::uint64_t>(info.unpackedSize);
  return unpacked <= maxSize && unpacked <= static_cast<std::uint64_t>(info.packedSize) * kMaxInflateRatio;
}

}  // namespace

ItemReadResult ReadWholeItem(ZipArchive* zip, const std::string& archivePath, std::string_view name,
                             std::vector<std::uint8_t>& bytes, std::uint64_t maxSize)
{
  bytes.clear();
  std::int32_t index = -1;
  ZipItemInfo info;
  if (FindItem(zip, name, &index, &info) != kZipOk)
    return ItemReadResult::kNotFound;
  return ReadWholeItem(zip, archivePath, info, bytes, maxSize);
}

ItemReadResult ReadWholeItem(ZipArchive* zip, const std::string& archivePath, const ZipItemInfo& info,
                             std::vector<std::uint8_t>& bytes, std::uint64_t maxSize)
{
  bytes.clear();
  std::error_code sizeError;
  const std::uint64_t archiveSize = std::filesystem::file_size(archivePath, sizeError);
  if (sizeError || !PlausibleSize(info, archiveSize, maxSize))
    return ItemReadResult::kSizeRefused;
  std::vector<std::uint8_t> buffer;
  try {
    buffer.resize(static_cast<std::size_t>(info.unpackedSize));
  } catch (const std::bad_alloc&) {
    return ItemReadResult::kSizeRefused;
  }
  // One call for the whole item: more data than declared is as damaged as data that fails to inflate.
  if (UnzipItemToMemory(zip, info.index, buffer.data(), buffer.size()) != kZipOk)
    return ItemReadResult::kUnzipFailed;
  bytes = std::move(buffer);
  return ItemReadResult::kRead;
}

}  // namespace ZipUtil
