#pragma once
// A library's version record: the fixed file information (versions, flags, type) and every string
// table (name/value pairs such as "ProductVersion"). Our libraries carry the record in a version-resource
// layout block; a file or block without one leaves everything empty.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

class kVersionInfo {
public:
  struct StringTable {
    std::string key;  // eight hexadecimal digits: language, then code page
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
    std::map<std::string, std::string> strings;
  };

  // Reads the record out of a library file.
  explicit kVersionInfo(const std::filesystem::path& file);
  // Parses a record already in memory. Every length is checked against the block: a damaged record is
  // read as far as it is sound.
  explicit kVersionInfo(std::span<const std::uint8_t> block);

  // The value of `name` (compared without regard to case) in the first table that has it; empty when none has.
  std::string GetString(const std::string& name) const;
  // For the log: each table's pairs as "name = value" lines, each table behind a "Map: <key>" line when
  // there is more than one.
  std::string Dump() const;

  const std::string& GetFilePath() const { return m_filePath; }
  const std::string& GetFileVersionText() const { return m_fileVersionText; }
  const std::string& GetProductVersionText() const { return m_productVersionText; }
  const std::vector<StringTable>& GetStringTables() const { return m_tables; }

  std::uint16_t FileVersionMajor() const { return Part(kFileVersionMs, 16); }
  std::uint16_t FileVersionMinor() const { return Part(kFileVersionMs, 0); }
  std::uint16_t FileVersionBuild() const { return Part(kFileVersionLs, 16); }
  std::uint16_t FileVersionRevision() const { return Part(kFileVersionLs, 0); }
  std::uint16_t ProductVersionMajor() const { return Part(kProductVersionMs, 16); }
  std::uint16_t ProductVersionMinor() const { return Part(kProductVersionMs, 0); }
  std::uint16_t ProductVersionBuild() const { return Part(kProductVersionLs, 16); }
  std::uint16_t ProductVersionRevision() const { return Part(kProductVersionLs, 0); }

private:
  // Word offsets into the fixed file information.
  static constexpr std::size_t kFileVersionMs = 2, kFileVersionLs = 3, kProductVersionMs = 4, kProductVersionLs = 5;

  void Parse(std::span<const std::uint8_t> block);
  std::uint16_t Part(std::size_t word, int shift) const { return static_cast<std::uint16_t>(m_fixed[word] >> shift); }

  std::string m_filePath;
  std::string m_fileVersionText;
  std::string m_productVersionText;
  std::array<std::uint32_t, 13> m_fixed{};  // the 52 bytes of fixed file information
  std::vector<StringTable> m_tables;
};
