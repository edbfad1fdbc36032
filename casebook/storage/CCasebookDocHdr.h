#pragma once
// The header record that begins the content of every casebook, zeruriz and casebook template: the
// format version, the family magic and words, and from format 125 on the writing product, its version
// text and the capability bits a reader needs; from format 154 on the long version text and an extra
// text. Stored layout (little-endian):
//   0   1  format version                  always
//   1   3  family magic "KVD" or "BRE"     version other than 1
//   4   8  family words 0x3E85F677, 0x6ABF, 0x11D2
//   12 32  product name, zero-terminated   version 125 and later
//   44 12  version text, zero-terminated
//   56  4  capabilities
//   60 32  long version text               version 154 and later
//   92     extra text, length-prefixed
// The three text fields hold Windows-1252 bytes; the accessors speak UTF-8.

#include "afx/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CArchive;
class CFile;

// What a header says about whether its file can be read.
enum E_FileReadable : int {
  FR_Readable = 1,
  FR_FileIsLaterVersion = 3,               // format version above the newest this program reads
  FR_FileNotKvdFamily = 4,                 // shorter than 12 bytes, or magic or family words wrong
  FR_FileEmpty = 5,                        // the stream has no bytes
  FR_InsufficientProductCapabilities = 6,  // the file needs capability bits the reader lacks
};

class CCasebookDocHdr {
public:
  // The format this program writes, and the newest it reads.
  static constexpr BYTE kCurrentVersion = 156;

  // Version 0 leaves every field zero; any other version sets the family, the product name (31 bytes
  // at most), the version text into the version (11) and long version (31) fields, and the mask.
  explicit CCasebookDocHdr(BYTE version = 0, std::string_view productName = {}, std::string_view versionText = {},
                           std::uint32_t capabilities = 0);

  // Zeroes every field but the extra text.
  void Clear();

  // Writes the full layout whatever the format version holds; nothing unless the archive stores.
  void Write(CArchive& ar) const;
  // Reads a header; the format version, or 0 (also held) when it is not of the family. An archive
  // that is not loading gives 0 without reading. The end of the data inside the header throws the
  // archive's endOfFile.
  BYTE Read(CArchive& ar);
  // As Read from a raw file, never reading the extra text; a file that ends inside the header leaves
  // the fields it did not reach zero.
  BYTE ReadFromFile(CFile& file);
  // Classifies the file by its header with the reader's capability mask, logging each refusal with
  // `path`. The file's position is restored when the header was read; after an empty or too short
  // file it is at the start. Never throws for what the file holds.
  E_FileReadable CheckFileReadable(CFile& file, const std::string& path, std::uint32_t readerMask);
  // Whether the content carries a document property block: from format 8 for "Talmuir", 106 for
  // "Colvane" and 110 for any other product (names compared ignoring case).
  bool HasDocProperties() const;
  // Product, version texts and capabilities of the formats below 125, which store none; any family
  // but "KVD" takes the "BRE" identity.
  void FillLegacyIdentity(BYTE version, bool kvdFamily);

  BYTE GetVersion() const { return m_formatVersion; }
  void SetVersion(BYTE version) { m_formatVersion = version; }
  std::string GetFamilyMagic() const;
  std::string GetProductName() const;
  void SetProductName(std::string_view name);
  std::string GetVersionText() const;
  std::string GetLongVersion() const;
  void SetLongVersion(std::string_view text);
  std::uint32_t GetCapabilities() const { return m_capabilities; }
  void SetCapabilities(std::uint32_t capabilities) { m_capabilities = capabilities; }
  const std::string& GetExtraText() const { return m_extraText; }
  void SetExtraText(std::string text) { m_extraText = std::move(text); }

private:
  // Reads what follows the version byte up to the extra text through `readBlock`, which fills the
  // buffer (or leaves it zero where the data end, or throws); the format version, or 0.
  BYTE ReadBody(const std::function<void(void*, std::size_t)>& readBlock);

  BYTE m_formatVersion = 0;
  std::array<char, 3> m_familyMagic{};
  std::array<BYTE, 16> m_familyWords{};
  std::array<char, 32> m_productName{};
  std::array<char, 12> m_versionText{};
  std::uint32_t m_capabilities = 0;
  std::array<char, 32> m_longVersionText{};
  std::string m_extraText;
};
