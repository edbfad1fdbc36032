/*
 * Lets minizip read and write archives held in memory by giving it file callbacks that work on a
 * MemoryStream. Reading walks the archive's directory, checks each entry against the limits and
 * then inflates it, either keeping the bytes or only verifying them and noting the entry's place.
 * InflateZipEntry later uses that place to fetch a packed entry from the same bytes. Writing grows
 * a vector through the same callbacks, and the archive is complete only once it has been closed.
 */
#include "office/package/ZipEntries.h"

#include "office/package/PackageError.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace office {
namespace {

// One archive held in memory, read or grown by minizip through the callbacks below.
struct MemoryStream {
  // Set only for writing; when null, the stream is read-only over the span below.
  std::vector<std::uint8_t>* grown = nullptr;
  std::span<const std::uint8_t> read;
  std::uint64_t position = 0;

  std::uint64_t Size() const { return grown ? grown->size() : read.size(); }
  const std::uint8_t* Data() const { return grown ? grown->data() : read.data(); }
};

// The opaque pointer is already the MemoryStream, so it serves as the stream handle and the file
// name is ignored.
voidpf OpenStream(voidpf opaque, const void*, int)
{
  return opaque;
}

uLong ReadStream(voidpf, voidpf stream, void* buffer, uLong size)
{
  auto& memory = *static_cast<MemoryStream*>(stream);
  // A position at or past the end leaves nothing available instead of wrapping the subtraction;
  // the caller sees the shortfall in the returned count.
  const std::uint64_t available = memory.position < memory.Size() ? memory.Size() - memory.position : 0;
  const auto count = static_cast<uLong>(std::min<std::uint64_t>(size, available));
  if (count > 0)
    std::memcpy(buffer, memory.Data() + memory.position, count);
  memory.position += count;
  return count;
}

uLong WriteStream(voidpf, voidpf stream, const void* buffer, uLong size)
{
  auto& memory = *static_cast<MemoryStream*>(stream);
  if (!memory.grown)
    return 0;
  // Writing past the end (after a seek) fills the gap, as a file would.
  const std::uint64_t end = memory.position + size;
  if (end > memory.grown->size())
    memory.grown->resize(end);
  std::memcpy(memory.grown->data() + memory.position, buffer, size);
  memory.position = end;
  return size;
}

ZPOS64_T TellStream(voidpf, voidpf stream)
{
  return static_cast<MemoryStream*>(stream)->position;
}

long SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
  auto& memory = *static_cast<MemoryStream*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
  case ZLIB_FILEFUNC_SEEK_SET:
    base = 0;
    break;
  case ZLIB_FILEFUNC_SEEK_CUR:
    base = memory.position;
    break;
  case ZLIB_FILEFUNC_SEEK_END:
    base = memory.Size();
    break;
  default:
    return -1;
  }
  // A position before the start or far past the end is refused, never wrapped.
  if (offset > std::numeric_limits<std::uint64_t>::max() - base || base + offset > memory.Size())
    return -1;
  memory.position = base + offset;
  return 0;
}

// Nothing to release: the bytes belong to whoever set up the MemoryStream.
int CloseStream(voidpf, voidpf)
{
  return 0;
}
int StreamError(voidpf, voidpf)
{
  return 0;
}

// The table keeps a pointer to the stream, which must stay at its address for as long as an
// archive uses the table.
zlib_filefunc64_def MemoryFunctions(MemoryStream& stream)
{
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenStream;
  functions.zread_file = ReadStream;
  functions.zwrite_file = WriteStream;
  functions.ztell64_file = TellStream;
  functions.zseek64_file = SeekStream;
  functions.zclose_file = CloseStream;
  functions.zerror_file = StreamError;
  functions.opaque = &stream;
  return functions;
}

// Inflates the current entry a piece at a time into `take` (the piece's bytes and length), exactly the
// stated size: one byte more means the header lied, and minizip checks the entry's CRC as it closes it.
template <typename Take>
void InflateCurrentEntry(unzFile archive, const std::string& name, std::uint64_t size, Take&& take)
{
  if (unzOpenCurrentFile(archive) != UNZ_OK)
    throw PackageError("The package entry \"" + name + "\" cannot be opened.");
  // The buffer is at most 1 MiB, however large the entry. An entry of 2.5 MiB is requested as 1, 1
  // and 0.5 MiB; an empty one skips the loop and goes straight to the check for extra bytes.
  std::vector<char> piece(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1u << 20)));
  std::uint64_t filled = 0;
  int read = 0;
  while (filled < size) {
    const auto chunk = static_cast<unsigned>(std::min<std::uint64_t>(size - filled, piece.size()));
    read = unzReadCurrentFile(archive, piece.data(), chunk);
    if (read <= 0)
      break;
    take(piece.data(), static_cast<std::size_t>(read));
    filled += static_cast<std::uint64_t>(read);
  }
  char extra = 0;
  // An earlier read error is carried over instead of reading again.
  const int beyond = read < 0 ? read : unzReadCurrentFile(archive, &extra, 1);
  // Closed before the outcome is judged, so a damaged entry does not stay open in the archive when
  // the exception leaves.
  const int closed = unzCloseCurrentFile(archive);
  if (read < 0 || filled != size || beyond != 0 || closed != UNZ_OK)
    throw PackageError("The package entry \"" + name + "\" is damaged.");
}

std::string ReadCurrentEntry(unzFile archive, const std::string& name, std::uint64_t size)
{
  std::string bytes;
  // Reserves the stated size up front, so the caller must have checked that size against its
  // limits.
  bytes.reserve(static_cast<std::size_t>(size));
  InflateCurrentEntry(archive, name, size,
                      [&bytes](const char* piece, std::size_t length) { bytes.append(piece, length); });
  return bytes;
}

// An archive over bytes in memory, open while it lives.
class OpenedArchive {
public:
  explicit OpenedArchive(std::span<const std::uint8_t> bytes)
  {
    m_stream.read = bytes;
    m_functions = MemoryFunctions(m_stream);
    m_archive = unzOpen2_64("package", &m_functions);
    // A throwing constructor runs no destructor, so unzClose is not called on the null handle.
    if (!m_archive)
      throw PackageError("The file is not a zip package.");
  }
  ~OpenedArchive() { unzClose(m_archive); }
  OpenedArchive(const OpenedArchive&) = delete;
  OpenedArchive& operator=(const OpenedArchive&) = delete;

  unzFile Get() const { return m_archive; }

private:
  MemoryStream m_stream;
  zlib_filefunc64_def m_functions{};
  unzFile m_archive = nullptr;
};

}  // namespace

std::vector<ZipEntry> ReadZipEntries(std::span<const std::uint8_t> bytes, const ZipLimits& limits)
{
  // With the threshold at the largest possible value, entries within the default limits are all
  // inflated and none come back packed.
  return ReadZipContents(bytes, limits, std::numeric_limits<std::uint64_t>::max()).entries;
}

ZipContents ReadZipContents(std::span<const std::uint8_t> bytes, const ZipLimits& limits, std::uint64_t packFrom)
{
  const OpenedArchive opened(bytes);
  unzFile archive = opened.Get();
  unz_global_info64 global{};
  // Tests the count the archive itself states, folders included, before walking it; the loop
  // counts the file entries again as it meets them.
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK || global.number_entry > limits.maxEntries)
    throw PackageError("The zip package holds too many entries.");

  ZipContents contents;
  std::size_t count = 0;
  std::uint64_t total = 0;
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
    unz_file_info64 info{};
    char name[1024];
    // A name of 1024 bytes or more would not fit the buffer whole, so it is refused rather than
    // cut short.
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename >= sizeof name)
      throw PackageError("A zip entry's header is damaged.");
    const std::string entryName(name, info.size_filename);
    if (!entryName.empty() && entryName.back() == '/')
      continue;
    // The total counts packed entries too. With the default limits, a 200 MiB entry after 900 MiB
    // passes the entry limit of 256 MiB but is refused, as 1100 MiB exceeds the total of 1024.
    if (info.uncompressed_size > limits.maxEntryBytes || total + info.uncompressed_size > limits.maxTotalBytes)
      throw PackageError("The package entry \"" + entryName + "\" is too large.");
    total += info.uncompressed_size;
    if (count++ >= limits.maxEntries)
      throw PackageError("The zip package holds too many entries.");
    if (info.uncompressed_size < packFrom) {
      contents.entries.push_back({entryName, ReadCurrentEntry(archive, entryName, info.uncompressed_size)});
      continue;
    }
    unz64_file_pos place{};
    if (unzGetFilePos64(archive, &place) != UNZ_OK)
      throw PackageError("A zip entry's header is damaged.");
    // Discards the bytes but still runs the size and CRC checks, so damage shows up while reading
    // the archive and not at the first use of the part.
    InflateCurrentEntry(archive, entryName, info.uncompressed_size, [](const char*, std::size_t) {});
    contents.packed.push_back({entryName, info.uncompressed_size, place.pos_in_zip_directory, place.num_of_file});
  }
  return contents;
}

// Opens the archive anew and jumps to the recorded place without walking the directory. The place
// has meaning only for the bytes it came from, and the size is not checked against limits again.
std::string InflateZipEntry(std::span<const std::uint8_t> bytes, const PackedZipEntry& entry)
{
  const OpenedArchive opened(bytes);
  unz64_file_pos place{entry.directoryOffset, entry.number};
  if (unzGoToFilePos64(opened.Get(), &place) != UNZ_OK)
    throw PackageError("The package entry \"" + entry.name + "\" cannot be opened.");
  return ReadCurrentEntry(opened.Get(), entry.name, entry.size);
}

std::vector<std::uint8_t> WriteZipEntries(const std::vector<ZipEntry>& entries)
{
  std::vector<std::uint8_t> bytes;
  MemoryStream stream;
  stream.grown = &bytes;
  auto functions = MemoryFunctions(stream);
  zipFile archive = zipOpen2_64("package", APPEND_STATUS_CREATE, nullptr, &functions);
  if (!archive)
    throw PackageError("The package cannot be written.");
  bool written = true;
  for (const auto& entry : entries) {
    zip_fileinfo info{};
    // 1 January 1980, the earliest zip date: the same parts give the same bytes.
    info.dosDate = 0x00210000;
    const bool large = entry.bytes.size() >= 0xFFFFFFFFull;
    // The chain stops at the first failing step, and the loop then ends without trying later
    // entries.
    written = zipOpenNewFileInZip64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, large ? 1 : 0) == ZIP_OK &&
              zipWriteInFileInZip(archive, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK &&
              zipCloseFileInZip(archive) == ZIP_OK;
    if (!written)
      break;
  }
  // zipClose comes first in the condition so that it runs even after a failed entry, releasing the
  // handle. It also writes the central directory, without which the bytes are no readable archive.
  if (zipClose(archive, nullptr) != ZIP_OK || !written)
    throw PackageError("The package cannot be written.");
  return bytes;
}

}  // namespace office
