#pragma once
// Reading and writing a whole zip archive in memory over minizip. Zip bytes come from files users pass
// on, so reading checks the entry count and every entry's stated size before inflating anything, and
// never inflates more than an entry states.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace office {

struct ZipEntry {
  std::string name;
  std::string bytes;
};

struct ZipLimits {
  std::size_t maxEntries = 10000;
  std::uint64_t maxEntryBytes = 256ull << 20;
  std::uint64_t maxTotalBytes = 1ull << 30;
};

// The archive's entries in the archive's order, folders left out. Throws PackageError for bytes that
// are no zip, an entry that fails to inflate or its check, or a limit passed.
std::vector<ZipEntry> ReadZipEntries(std::span<const std::uint8_t> bytes, const ZipLimits& limits = {});

// An entry whose bytes stay packed in the archive until InflateZipEntry is asked for them.
struct PackedZipEntry {
  std::string name;
  std::uint64_t size = 0;
  // Where minizip finds its header again.
  std::uint64_t directoryOffset = 0;
  std::uint64_t number = 0;
};

struct ZipContents {
  std::vector<ZipEntry> entries;
  std::vector<PackedZipEntry> packed;
};

// As ReadZipEntries, except that entries of `packFrom` bytes or more are inflated only to check them,
// a piece at a time, and come back packed: an archive of parts nobody asks for (a few bytes that
// inflate to gigabytes of zeros) never takes their size in memory.
ZipContents ReadZipContents(std::span<const std::uint8_t> bytes, const ZipLimits& limits, std::uint64_t packFrom);
// The bytes of an entry ReadZipContents gave of the same archive bytes. Throws PackageError.
std::string InflateZipEntry(std::span<const std::uint8_t> bytes, const PackedZipEntry& entry);

// A deflated archive of the entries in their order.
std::vector<std::uint8_t> WriteZipEntries(const std::vector<ZipEntry>& entries);

}  // namespace office
