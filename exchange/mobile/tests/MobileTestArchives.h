#pragma once
// Mobile archives as a device writes them, for the import's tests and the fuzzer's seeds: minizip's
// zip side writes them, and two changes make the damaged forms.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <minizip/zip.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace mobile_test {

struct ArchiveEntry {
  std::string name;
  std::string data;
  bool deflated = true;
};

// Casebook XML naming the zeruriz.
inline std::string CasebookXml(const std::string& zeruriz)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Case><Metadata><ZerurizName>" + zeruriz +
         "</ZerurizName></Metadata><FormGroupList/><attachmentList/></Case>\n";
}

// The device's JSON files and folders that lie beside "export.xml".
inline std::vector<ArchiveEntry> DeviceJsonEntries()
{
  return {{"casebook.json", "{\"name\":\"Case 7\"}"},
          {"zeruriz.json", "{\"name\":\"Units\"}"},
          {"forms/", ""},
          {"forms/f1.json", "{\"id\":1}"},
          {"images/", ""},
          {"images/p1.jpg", "\xFF\xD8\xFF\xE0 a picture", false}};
}

// Writes the archive; false when minizip refuses.
inline bool WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& entries)
{
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip)
    return false;
  bool written = true;
  for (const ArchiveEntry& entry : entries) {
    zip_fileinfo info{};
    written = written &&
              zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  entry.deflated ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION) == ZIP_OK &&
              zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK &&
              zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && written;
}

inline std::string ReadBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void PutUint32(std::string& bytes, std::size_t at, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Flips every byte of the first entry's data, which lies after its 30-byte local header and name.
inline void DamageFirstEntryData(const std::string& path)
{
  std::string bytes = ReadBytes(path);
  const std::size_t nameLength = static_cast<unsigned char>(bytes[26]) | static_cast<unsigned char>(bytes[27]) << 8;
  const std::size_t start = 30 + nameLength;
  std::transform(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 bytes.begin() + static_cast<std::ptrdiff_t>(std::min(start + 16, bytes.size())),
                 bytes.begin() + static_cast<std::ptrdiff_t>(start), [](char c) { return static_cast<char>(~c); });
  WriteBytes(path, bytes);
}

// Makes every entry declare that uncompressed size, in its local header and its directory record.
inline void DeclareUncompressedSize(const std::string& path, std::uint32_t size)
{
  std::string bytes = ReadBytes(path);
  for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4))
    PutUint32(bytes, at + 22, size);
  for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4))
    PutUint32(bytes, at + 24, size);
  WriteBytes(path, bytes);
}

}  // namespace mobile_test
