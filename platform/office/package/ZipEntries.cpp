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
  std::vector<std::uint8_t>* grown = nullptr;
  std::span<const std::uint8_t> read;
  std::uint64_t position = 0;

  std::uint64_t Size() const { return grown ? grown->size() : read.size(); }
  const std::uint8_t* Data() const { return grown ? grown->data() : read.data(); }
};

voidpf OpenStream(voidpf opaque, const void*, int)
{
  return opaque;
}

uLong ReadStream(voidpf, voidpf stream, void* buffer, uLong size)
{
  auto& memory = *static_cast<MemoryStream*>(stream);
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

int CloseStream(voidpf, voidpf)
{
  return 0;
}
int StreamError(voidpf, voidpf)
{
  return 0;
}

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

std::string ReadCurrentEntry(unzFile archive, const std::string& name, std::uint64_t size)
{
  if (unzOpenCurrentFile(archive) != UNZ_OK)
    throw PackageError("The package entry \"" + name + "\" cannot be opened.");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t filled = 0;
  int read = 0;
  // Inflate exactly the stated size; one more byte means the header lied.
  while (filled < bytes.size()) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - filled, 1u << 20));
    read = unzReadCurrentFile(archive, bytes.data() + filled, chunk);
    if (read <= 0)
      break;
    filled += static_cast<std::size_t>(read);
  }
  char extra = 0;
  const int beyond = read < 0 ? read : unzReadCurrentFile(archive, &extra, 1);
  const int closed = unzCloseCurrentFile(archive);
  if (read < 0 || filled != bytes.size() || beyond != 0 || closed != UNZ_OK)
    throw PackageError("The package entry \"" + name + "\" is damaged.");
  return bytes;
}

}  // namespace

std::vector<ZipEntry> ReadZipEntries(std::span<const std::uint8_t> bytes, const ZipLimits& limits)
{
  MemoryStream stream;
  stream.read = bytes;
  auto functions = MemoryFunctions(stream);
  unzFile archive = unzOpen2_64("package", &functions);
  if (!archive)
    throw PackageError("The file is not a zip package.");
  struct Closer {
    unzFile archive;
    ~Closer() { unzClose(archive); }
  } closer{archive};

  unz_global_info64 global{};
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK || global.number_entry > limits.maxEntries)
    throw PackageError("The zip package holds too many entries.");

  std::vector<ZipEntry> entries;
  std::uint64_t total = 0;
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename >= sizeof name)
      throw PackageError("A zip entry's header is damaged.");
    const std::string entryName(name, info.size_filename);
    if (!entryName.empty() && entryName.back() == '/')
      continue;
    if (info.uncompressed_size > limits.maxEntryBytes || total + info.uncompressed_size > limits.maxTotalBytes)
      throw PackageError("The package entry \"" + entryName + "\" is too large.");
    total += info.uncompressed_size;
    if (entries.size() >= limits.maxEntries)
      throw PackageError("The zip package holds too many entries.");
    entries.push_back({entryName, ReadCurrentEntry(archive, entryName, info.uncompressed_size)});
  }
  return entries;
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
    written = zipOpenNewFileInZip64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, large ? 1 : 0) == ZIP_OK &&
              zipWriteInFileInZip(archive, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK &&
              zipCloseFileInZip(archive) == ZIP_OK;
    if (!written)
      break;
  }
  if (zipClose(archive, nullptr) != ZIP_OK || !written)
    throw PackageError("The package cannot be written.");
  return bytes;
}

}  // namespace office
