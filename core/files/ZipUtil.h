#pragma once
// Reading single items out of zip archives: open an archive file, look an item up by name, describe
// an item, unzip one item into a buffer the caller provides, close the archive. Nothing here writes
// archives or unpacks items to files.
//
// Every operation reports by a result code (kZip...; 0 is success) and raises nothing. Every
// operation that takes a handle checks it first: none gives kZipBadArguments, a handle that is not an
// archive opened for reading gives kZipNotReadArchive. A handle belongs to one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ZipUtil {

enum ZipResult : std::uint32_t {
  kZipOk = 0,
  kZipCannotOpen = 0x200,         // the file cannot be opened for reading or is not a zip archive
  kZipNotFound = 0x500,           // no item of that name
  kZipMoreData = 0x600,           // the buffer is full and the item has more data
  kZipBadEntry = 0x700,           // the item's entry cannot be read or disagrees with the directory
  kZipReadFailed = 0x800,         // reading the archive file failed
  kZipPasswordNeeded = 0x1000,    // the item is encrypted
  kZipBadArguments = 0x10000,     // no handle, an index outside the archive, a name too long
  kZipNotReadArchive = 0x80000,   // the handle is not an archive opened for reading
  kZipReaderInUse = 0x1000000,    // the handle's reader is open already
  kZipInflateFailed = 0x5000000,  // the item's data cannot be unpacked or fails its checksum
};

// Item names are held in a field of 260 characters with its terminating zero: stored and requested
// names of this length or longer are refused.
constexpr std::size_t kMaxItemNameField = 260;

// Windows file attribute flags of an item.
enum ZipItemAttribute : std::uint32_t {
  kZipAttrReadOnly = 0x01,
  kZipAttrHidden = 0x02,
  kZipAttrSystem = 0x04,
  kZipAttrFolder = 0x10,
  kZipAttrArchive = 0x20,
};

struct ZipItemInfo {
  // The item's position in the archive directory; for the description of index -1, the item count.
  std::int32_t index = 0;
  // The stored name without drive letters, leading separators and anything up to a parent step
  // ("\..\" and its mixed-separator forms); at most 259 characters.
  std::string name;
  std::uint32_t attributes = 0;
  // Windows file times: 100-nanosecond steps since 1601-01-01 UTC.
  std::uint64_t accessTime = 0;
  std::uint64_t creationTime = 0;
  std::uint64_t modificationTime = 0;
  // Byte counts; a count beyond 32 bits reads as the largest 32-bit value.
  std::int32_t packedSize = 0;
  std::int32_t unpackedSize = 0;

  bool operator==(const ZipItemInfo&) const = default;
};

struct ZipReader;

// An archive handle: made by OpenArchive, freed by CloseArchive.
struct ZipArchive {
  static constexpr std::int32_t kReadArchive = 1;

  ZipArchive();
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  std::int32_t kind = 0;
  std::unique_ptr<ZipReader> reader;
};

// Opens a zip archive file for reading (others may read it as well) and reads its directory; null
// when the file cannot be opened or is not a zip archive.
ZipArchive* OpenArchive(const std::string& path);

// Looks the item up by its stored name, ignoring ASCII letter case. Found: an item open for reading
// is closed, `index` (when given) is set, and when `info` is given the result of GetItemInfo for the
// item is returned. Not found: kZipNotFound, `index` -1 and `info` cleared with index -1.
std::uint32_t FindItem(ZipArchive* zip, std::string_view name, std::int32_t* index, ZipItemInfo* info);

// Describes item `index`; index -1 gives the item count in the index field and nothing else. An item
// open for reading is closed first. The last description is remembered and given again for its index.
std::uint32_t GetItemInfo(ZipArchive* zip, std::int32_t index, ZipItemInfo& info);

// Unpacks item `index` into `buffer`. kZipOk when the item's end was reached (the whole item fitted);
// kZipMoreData when the buffer is full and data remains: the next call with the same index goes on
// where this one stopped.
std::uint32_t UnzipItemToMemory(ZipArchive* zip, std::int32_t index, void* buffer, std::size_t size);

// Closes the archive and frees the handle.
std::uint32_t CloseArchive(ZipArchive* zip);

}  // namespace ZipUtil
