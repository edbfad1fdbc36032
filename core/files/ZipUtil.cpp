#include "core/files/ZipUtil.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/predicate.hpp>
#include <climits>
#include <ctime>
#include <limits>
#include <locale>
#include <minizip/unzip.h>
#include <vector>

namespace ZipUtil {

// What a handle reads through: the open archive, the item open for reading and the last description.
struct ZipReader {
  unzFile unz = nullptr;
  std::int32_t count = 0;
  std::int32_t current = -1;  // the item the archive is positioned on; -1 when unknown
  std::int32_t openItem = -1;
  std::int32_t describedIndex = -1;
  ZipItemInfo described;
};

ZipArchive::ZipArchive() = default;
ZipArchive::~ZipArchive() = default;

namespace {

// 1601-01-01 to 1970-01-01 in 100-nanosecond steps.
constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ULL;
constexpr std::uint64_t kFileTimeStepsPerSecond = 10000000ULL;
constexpr std::uint16_t kExtendedTimeStampTag = 0x5455;  // "UT"
constexpr unsigned long kEncryptedFlag = 0x1;
constexpr unsigned kUnixFolderBit = 30;
constexpr unsigned kUnixOwnerWriteBit = 23;
// Hosts whose entries carry DOS attributes in the low byte: MS-DOS, Macintosh, NTFS, VFAT.
constexpr std::array<unsigned long, 4> kDosAttributeHosts = {0, 7, 11, 14};

std::uint32_t CheckHandle(ZipArchive* zip)
{
  if (!zip)
    return kZipBadArguments;
  if (zip->kind != ZipArchive::kReadArchive || !zip->reader || !zip->reader->unz)
    return kZipNotReadArchive;
  return kZipOk;
}

void CloseOpenItem(ZipReader& reader)
{
  if (reader.openItem < 0)
    return;
  unzCloseCurrentFile(reader.unz);
  reader.openItem = -1;
}

// Moves to item `index`: from the first item when it lies before the current one, then forward.
std::uint32_t GoToItem(ZipReader& reader, std::int32_t index)
{
  if (reader.current < 0 || index < reader.current) {
    reader.current = -1;
    if (unzGoToFirstFile(reader.unz) != UNZ_OK)
      return kZipBadEntry;
    reader.current = 0;
  }
  while (reader.current < index) {
    if (unzGoToNextFile(reader.unz) != UNZ_OK) {
      reader.current = -1;
      return kZipBadEntry;
    }
    ++reader.current;
  }
  return kZipOk;
}

// The current item's directory entry and its stored name; false when the entry cannot be read or
// its name does not fit the name field.
bool ReadEntry(ZipReader& reader, unz_file_info64& entry, std::string& name)
{
  std::array<char, kMaxItemNameField> buffer{};
  if (unzGetCurrentFileInfo64(reader.unz, &entry, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
      entry.size_filename >= kMaxItemNameField)
    return false;
  name.assign(buffer.data(), entry.size_filename);
  return true;
}

// Drops drive letters, leading separators and everything up to a parent step, until none is left.
std::string CleanItemName(std::string name)
{
  static constexpr std::array<std::string_view, 4> kParentSteps = {"\\..\\", "\\../", "/../", "/..\\"};
  for (bool changed = true; changed;) {
    changed = false;
    if (name.size() >= 2 && name[1] == ':') {
      name.erase(0, 2);
      changed = true;
    }
    if (!name.empty() && (name.front() == '\\' || name.front() == '/')) {
      name.erase(0, 1);
      changed = true;
      continue;
    }
    for (std::string_view step : kParentSteps) {
      const std::size_t at = name.find(step);
      if (at != std::string::npos) {
        name.erase(0, at + step.size());
        changed = true;
        break;
      }
    }
  }
  if (name.size() >= kMaxItemNameField)
    name.resize(kMaxItemNameField - 1);
  return name;
}

std::uint32_t Attributes(const unz_file_info64& entry)
{
  const unsigned long host = (entry.version >> 8) & 0xFF;
  const unsigned long external = entry.external_fa;
  if (std::find(kDosAttributeHosts.begin(), kDosAttributeHosts.end(), host) != kDosAttributeHosts.end())
    return static_cast<std::uint32_t>(external) &
           (kZipAttrReadOnly | kZipAttrHidden | kZipAttrSystem | kZipAttrFolder | kZipAttrArchive);
  std::uint32_t attributes = kZipAttrArchive;
  if (external & (1UL << kUnixFolderBit))
    attributes |= kZipAttrFolder;
  if (!(external & (1UL << kUnixOwnerWriteBit)))
    attributes |= kZipAttrReadOnly;
  return attributes;
}

std::uint64_t UnixSecondsToFileTime(std::int64_t seconds)
{
  return static_cast<std::uint64_t>(seconds * static_cast<std::int64_t>(kFileTimeStepsPerSecond)) +
         kUnixEpochAsFileTime;
}

// The stored DOS date and time, which is local time, as a UTC file time; 0 when it names no time.
std::uint64_t DosTimeToFileTime(const tm_unz& date)
{
  std::tm local{};
  local.tm_year = static_cast<int>(date.tm_year) - 1900;
  local.tm_mon = static_cast<int>(date.tm_mon);
  local.tm_mday = static_cast<int>(date.tm_mday);
  local.tm_hour = static_cast<int>(date.tm_hour);
  local.tm_min = static_cast<int>(date.tm_min);
  local.tm_sec = static_cast<int>(date.tm_sec);
  local.tm_isdst = -1;
  const std::time_t utc = std::mktime(&local);
  return utc == static_cast<std::time_t>(-1) ? 0 : UnixSecondsToFileTime(utc);
}

std::uint32_t ReadLittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t count)
{
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;)
    value = (value << 8) | bytes[at + i];
  return value;
}

// Applies the times of an extended time stamp block ("UT") found in a local extra field. Blocks and
// times that do not fit inside the field are ignored.
void ApplyExtendedTimes(const std::vector<unsigned char>& extra, ZipItemInfo& info)
{
  std::size_t at = 0;
  while (at + 4 <= extra.size()) {
    const std::uint32_t tag = ReadLittleEndian(extra, at, 2);
    const std::size_t length = ReadLittleEndian(extra, at + 2, 2);
    const std::size_t data = at + 4;
    if (data + length > extra.size())
      return;
    if (tag == kExtendedTimeStampTag && length >= 1) {
      const unsigned flags = extra[data];
      std::size_t next = data + 1;
      unsigned bit = 1;
      // The flag bits name the times that follow, in this order.
      for (std::uint64_t* time : {&info.modificationTime, &info.accessTime, &info.creationTime}) {
        if (flags & bit) {
          if (next + 4 > data + length)
            break;
          *time = UnixSecondsToFileTime(ReadLittleEndian(extra, next, 4));
          next += 4;
        }
        bit <<= 1;
      }
    }
    at = data + length;
  }
}

std::int32_t ClampedSize(ZPOS64_T size)
{
  return static_cast<std::int32_t>(std::min<ZPOS64_T>(size, std::numeric_limits<std::int32_t>::max()));
}

// Describes the current item, reading its local header for the extra field.
std::uint32_t DescribeCurrent(ZipReader& reader, std::int32_t index, ZipItemInfo& info)
{
  unz_file_info64 entry{};
  std::string storedName;
  if (!ReadEntry(reader, entry, storedName))
    return kZipBadEntry;

  // Raw opening checks the local header against the directory entry without unpacking anything.
  int method = 0;
  int level = 0;
  const int opened = unzOpenCurrentFile2(reader.unz, &method, &level, 1);
  if (opened != UNZ_OK)
    return opened == UNZ_ERRNO ? kZipReadFailed : kZipBadEntry;
  std::vector<unsigned char> extra;
  const int extraSize = unzGetLocalExtrafield(reader.unz, nullptr, 0);
  bool extraRead = extraSize >= 0;
  if (extraSize > 0) {
    extra.resize(static_cast<std::size_t>(extraSize));
    extraRead = unzGetLocalExtrafield(reader.unz, extra.data(), static_cast<unsigned>(extra.size())) == extraSize;
  }
  unzCloseCurrentFile(reader.unz);
  if (!extraRead)
    return kZipReadFailed;

  ZipItemInfo described;
  described.index = index;
  described.name = CleanItemName(std::move(storedName));
  described.attributes = Attributes(entry);
  described.modificationTime = DosTimeToFileTime(entry.tmu_date);
  described.accessTime = described.modificationTime;
  described.creationTime = described.modificationTime;
  ApplyExtendedTimes(extra, described);
  described.packedSize = ClampedSize(entry.compressed_size);
  described.unpackedSize = ClampedSize(entry.uncompressed_size);

  reader.describedIndex = index;
  reader.described = described;
  info = std::move(described);
  return kZipOk;
}

bool IsEncrypted(ZipReader& reader)
{
  unz_file_info64 entry{};
  return unzGetCurrentFileInfo64(reader.unz, &entry, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
         (entry.flag & kEncryptedFlag);
}

}  // namespace

ZipArchive* OpenArchive(const std::string& path)
{
  unzFile unz = unzOpen64(path.c_str());
  if (!unz)
    return nullptr;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(unz, &global) != UNZ_OK || global.number_entry > std::numeric_limits<std::int32_t>::max()) {
    unzClose(unz);
    return nullptr;
  }
  auto zip = std::make_unique<ZipArchive>();
  zip->kind = ZipArchive::kReadArchive;
  zip->reader = std::make_unique<ZipReader>();
  zip->reader->unz = unz;
  zip->reader->count = static_cast<std::int32_t>(global.number_entry);
  return zip.release();
}

std::uint32_t FindItem(ZipArchive* zip, std::string_view name, std::int32_t* index, ZipItemInfo* info)
{
  const auto notFound = [&](std::uint32_t code) {
    if (index)
      *index = -1;
    if (info) {
      *info = ZipItemInfo();
      info->index = -1;
    }
    return code;
  };
  if (const std::uint32_t code = CheckHandle(zip))
    return notFound(code);
  if (name.size() >= kMaxItemNameField)
    return notFound(kZipBadArguments);
  ZipReader& reader = *zip->reader;
  for (std::int32_t item = 0; item < reader.count; ++item) {
    unz_file_info64 entry{};
    std::string stored;
    if (GoToItem(reader, item) != kZipOk)
      break;
    if (!ReadEntry(reader, entry, stored) || !boost::algorithm::iequals(stored, name, std::locale::classic()))
      continue;
    CloseOpenItem(reader);
    if (index)
      *index = item;
    return info ? GetItemInfo(zip, item, *info) : kZipOk;
  }
  return notFound(kZipNotFound);
}

std::uint32_t GetItemInfo(ZipArchive* zip, std::int32_t index, ZipItemInfo& info)
{
  if (const std::uint32_t code = CheckHandle(zip))
    return code;
  ZipReader& reader = *zip->reader;
  CloseOpenItem(reader);
  if (index == -1) {
    info = ZipItemInfo();
    info.index = reader.count;
    return kZipOk;
  }
  if (index < -1 || index >= reader.count)
    return kZipBadArguments;
  if (index == reader.describedIndex) {
    info = reader.described;
    return kZipOk;
  }
  if (const std::uint32_t code = GoToItem(reader, index))
    return code;
  return DescribeCurrent(reader, index, info);
}

std::uint32_t UnzipItemToMemory(ZipArchive* zip, std::int32_t index, void* buffer, std::size_t size)
{
  if (const std::uint32_t code = CheckHandle(zip))
    return code;
  if (!buffer && size > 0)
    return kZipBadArguments;
  ZipReader& reader = *zip->reader;
  if (reader.openItem < 0 || index != reader.openItem) {
    CloseOpenItem(reader);
    if (index < 0 || index >= reader.count)
      return kZipBadArguments;
    if (const std::uint32_t code = GoToItem(reader, index))
      return code;
    // Without a password an encrypted item would unpack into noise, or, when stored, into the
    // encrypted bytes themselves.
    if (IsEncrypted(reader))
      return kZipPasswordNeeded;
    const int opened = unzOpenCurrentFile(reader.unz);
    if (opened != UNZ_OK)
      return opened == UNZ_ERRNO ? kZipReadFailed : kZipBadEntry;
    reader.openItem = index;
  }

  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t filled = 0;
  while (filled < size) {
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size - filled, INT_MAX));
    const int read = unzReadCurrentFile(reader.unz, bytes + filled, chunk);
    if (read < 0) {
      CloseOpenItem(reader);
      return kZipInflateFailed;
    }
    if (read == 0)
      break;
    filled += static_cast<std::size_t>(read);
  }
  if (unzeof(reader.unz) == 1) {
    // Closing checks the unpacked data against the item's checksum.
    const int closed = unzCloseCurrentFile(reader.unz);
    reader.openItem = -1;
    return closed == UNZ_OK ? kZipOk : kZipInflateFailed;
  }
  if (filled < size) {
    CloseOpenItem(reader);
    return kZipInflateFailed;
  }
  return kZipMoreData;
}

std::uint32_t CloseArchive(ZipArchive* zip)
{
  if (const std::uint32_t code = CheckHandle(zip))
    return code;
  CloseOpenItem(*zip->reader);
  unzClose(zip->reader->unz);
  delete zip;
  return kZipOk;
}

}  // namespace ZipUtil
