/*
 * Builds, stores and reads back the header record at the start of a casebook, and judges from it
 * whether a reader can open the file. Archive and raw-file loading share ReadBody, which takes its
 * bytes through a callback and expects the version byte to be in m_formatVersion already. Formats
 * below 125 store no product data, so their identity is filled in from a table. A family mismatch
 * sets the version to 0, and callers take that value as a failed read.
 */
#include "casebook/storage/CCasebookDocHdr.h"

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/Codepage.h"
#include "core/base/Log.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <cstring>

namespace {

constexpr char kKvdMagic[] = "KVD";
constexpr char kBreMagic[] = "BRE";
// The family GUID {3E85F677-6ABF-11D2-809F-000000000000} in memory order; files hold its first 8 bytes.
constexpr std::array<BYTE, 16> kFamilyGuid{0x77, 0xF6, 0x85, 0x3E, 0xBF, 0x6A, 0xD2, 0x11,
                                           0x80, 0x9F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// A count of bytes, not of words. The other 8 bytes of the GUID are neither stored nor compared.
constexpr std::size_t kStoredFamilyWords = 8;
constexpr BYTE kFirstProductFormat = 125;
constexpr BYTE kFirstLongVersionFormat = 154;
// One version byte, 3 magic bytes and 8 family bytes: 1 + 3 + 8 = 12.
constexpr std::size_t kMinimumHeaderBytes = 12;

// Copies the Windows-1252 form of `text` into a zero-terminated field, cut to leave the terminator.
template <std::size_t N>
void CopyField(std::array<char, N>& field, std::string_view text)
{
  // Zeroing first removes the tail of a longer earlier text and supplies the terminator. With N =
  // 12 at most 11 bytes are copied, so the last one stays zero.
  field.fill(0);
  const std::string bytes = Utf8ToCp1252(text);
  std::memcpy(field.data(), bytes.data(), std::min(bytes.size(), N - 1));
}

template <std::size_t N>
std::string FieldText(const std::array<char, N>& field)
{
  // The length is bounded by N because a field read from a file may fill all its bytes without a
  // terminator.
  return Cp1252ToUtf8(std::string_view(field.data(), strnlen(field.data(), N)));
}

struct LegacyVersionText {
  bool kvd;
  BYTE first;
  BYTE last;
  const char* text;
};

// Ranges include both ends and do not overlap within a family, so at most one row matches. Format
// 105 shows why the family matters: "2.0" for KVD, "1.0" otherwise. A format with no row, such as
// KVD 50, gets an empty version text.
constexpr LegacyVersionText kLegacyVersionTexts[] = {
    {true, 1, 1, "1.0"},      {true, 2, 2, "1.1"},     {true, 3, 3, "1.5"},      {true, 4, 4, "1.5.1"},
    {true, 5, 5, "2.0"},      {true, 6, 6, "2.1"},     {true, 7, 7, "3.0"},      {true, 8, 13, "4.0"},
    {true, 105, 105, "2.0"},  {true, 106, 109, "4.0"}, {false, 105, 105, "1.0"}, {false, 106, 109, "2.0"},
    {false, 110, 116, "4.0"},
};

}  // namespace

CCasebookDocHdr::CCasebookDocHdr(BYTE version, std::string_view productName, std::string_view versionText,
                                 std::uint32_t capabilities)
{
  if (version == 0)
    return;
  m_formatVersion = version;
  // Copies three characters without the terminator, since the array has no room for it.
  std::memcpy(m_familyMagic.data(), kKvdMagic, m_familyMagic.size());
  m_familyWords = kFamilyGuid;
  CopyField(m_productName, productName);
  CopyField(m_versionText, versionText);
  CopyField(m_longVersionText, versionText);
  m_capabilities = capabilities;
}

void CCasebookDocHdr::Clear()
{
  m_formatVersion = 0;
  m_familyMagic.fill(0);
  m_familyWords.fill(0);
  m_productName.fill(0);
  m_versionText.fill(0);
  m_capabilities = 0;
  m_longVersionText.fill(0);
}

void CCasebookDocHdr::Write(CArchive& ar) const
{
  if (!ar.IsStoring())
    return;
  // The order and sizes here are the stored layout and must match ReadBody: 1 + 3 + 8 + 32 + 12 +
  // 4 + 32 = 92 bytes before the extra text.
  ar << m_formatVersion;
  ar.Write(m_familyMagic.data(), m_familyMagic.size());
  ar.Write(m_familyWords.data(), kStoredFamilyWords);
  ar.Write(m_productName.data(), m_productName.size());
  ar.Write(m_versionText.data(), m_versionText.size());
  ar << m_capabilities;
  ar.Write(m_longVersionText.data(), m_longVersionText.size());
  ar.WriteCString(m_extraText);
}

BYTE CCasebookDocHdr::ReadBody(const std::function<void(void*, std::size_t)>& readBlock)
{
  // Format 1 stores nothing but its version byte in the header, so the family is supplied here to
  // pass the check further down.
  if (m_formatVersion == 1) {
    std::memcpy(m_familyMagic.data(), kKvdMagic, m_familyMagic.size());
    m_familyWords = kFamilyGuid;
  } else {
    // Magic and family words in one read.
    BYTE family[3 + kStoredFamilyWords] = {};
    readBlock(family, sizeof family);
    std::memcpy(m_familyMagic.data(), family, m_familyMagic.size());
    std::memcpy(m_familyWords.data(), family + m_familyMagic.size(), kStoredFamilyWords);
  }
  const std::string_view magic(m_familyMagic.data(), m_familyMagic.size());
  // Any magic but KVD takes the other legacy identity for now. An unknown magic is refused only at
  // the family test below.
  const bool kvd = magic == kKvdMagic;
  if (m_formatVersion < kFirstProductFormat) {
    FillLegacyIdentity(m_formatVersion, kvd);
  } else {
    readBlock(m_productName.data(), m_productName.size());
    readBlock(m_versionText.data(), m_versionText.size());
    BYTE capabilities[4] = {};
    readBlock(capabilities, sizeof capabilities);
    // Each byte is widened to 32 bits unsigned before its shift, so the top byte cannot run into a
    // sign bit. Stored bytes 07 00 00 00 give 7.
    m_capabilities = static_cast<std::uint32_t>(capabilities[0]) | static_cast<std::uint32_t>(capabilities[1]) << 8 |
                     static_cast<std::uint32_t>(capabilities[2]) << 16 |
                     static_cast<std::uint32_t>(capabilities[3]) << 24;
  }
  const bool family = kvd || magic == kBreMagic;
  if (!family || !std::equal(m_familyWords.begin(), m_familyWords.begin() + kStoredFamilyWords, kFamilyGuid.begin())) {
    // Only the version is reset. The other fields keep what was read, so they mean nothing once 0
    // is returned.
    m_formatVersion = 0;
    return 0;
  }
  // Formats 125 to 153 leave the long version text empty, while older ones received a copy of
  // their short text from FillLegacyIdentity.
  if (m_formatVersion >= kFirstLongVersionFormat) {
    readBlock(m_longVersionText.data(), m_longVersionText.size());
  }
  return m_formatVersion;
}

BYTE CCasebookDocHdr::Read(CArchive& ar)
{
  if (!ar.IsLoading())
    return 0;
  Clear();
  ar >> m_formatVersion;
  if (ReadBody([&ar](void* buffer, std::size_t count) { ar.ReadExact(buffer, count); }) == 0)
    return 0;
  // The extra text is length-prefixed, so it is read through the archive's own string call and not
  // through ReadBody.
  if (m_formatVersion >= kFirstLongVersionFormat)
    m_extraText = ar.ReadCString();
  return m_formatVersion;
}

BYTE CCasebookDocHdr::ReadFromFile(CFile& file)
{
  Clear();
  if (file.Read(&m_formatVersion, 1) != 1)
    return 0;
  return ReadBody([&file](void* buffer, std::size_t count) {
    // A file that ends early leaves the rest of the field as it was: zero.
    auto* bytes = static_cast<BYTE*>(buffer);
    std::size_t got = 0;
    // One call may deliver fewer bytes than asked, so reading goes on until the field is full or a
    // call gives 0. With 10 bytes left for a 32-byte field, the other 22 stay zero.
    while (got < count) {
      const UINT read = file.Read(bytes + got, static_cast<UINT>(count - got));
      if (read == 0)
        break;
      got += read;
    }
  });
}

E_FileReadable CCasebookDocHdr::CheckFileReadable(CFile& file, const std::string& path, std::uint32_t readerMask)
{
  Clear();
  const ULONGLONG position = file.GetPosition();
  if (position != 0)
    file.SeekToBegin();
  const ULONGLONG length = file.GetLength();
  if (length == 0)
    return FR_FileEmpty;
  if (length < kMinimumHeaderBytes) {
    QLOG(kLogError) << "Unable to read file - FR_FileNotKvdFamily: " << path;
    return FR_FileNotKvdFamily;
  }
  ReadFromFile(file);
  // The position is put back before the header is judged, so all the results below leave the file
  // where the caller had it.
  file.Seek(static_cast<LONGLONG>(position), CFile::begin);
  if (m_formatVersion == 0) {
    QLOG(kLogError) << "Unable to read file - FR_Unknown: " << path;
    return FR_FileNotKvdFamily;
  }
  // Format 1 is accepted before the capability test, whatever mask the reader brings.
  if (m_formatVersion == 1)
    return FR_Readable;
  // Every bit the file needs must be in the reader's mask. A file with 7 and a reader with 3 gives
  // 7 & 3 = 3, not 7, and is refused; a file with 3 passes a reader with 7. This test comes before
  // the version test, so a file failing both reports the capabilities.
  if ((m_capabilities & readerMask) != m_capabilities) {
    QLOG(kLogError) << "Unable to read file - FR_InsufficientProductCapabilities: " << path;
    return FR_InsufficientProductCapabilities;
  }
  if (m_formatVersion > kCurrentVersion) {
    QLOG(kLogError) << "Unable to read file - FR_FileIsLaterVersion: " << path;
    return FR_FileIsLaterVersion;
  }
  return FR_Readable;
}

bool CCasebookDocHdr::HasDocProperties() const
{
  // For formats below 125 the name comes from FillLegacyIdentity, so the header must have been
  // read first. Format 106 has the block under KVD ("Colvane") but not under BRE, which falls to
  // the limit of 110.
  const std::string product = GetProductName();
  if (boost::algorithm::iequals(product, "Talmuir"))
    return m_formatVersion >= 8;
  if (boost::algorithm::iequals(product, "Colvane"))
    return m_formatVersion >= 106;
  return m_formatVersion >= 110;
}

void CCasebookDocHdr::FillLegacyIdentity(BYTE version, bool kvdFamily)
{
  if (!kvdFamily) {
    CopyField(m_productName, "Brantis/Nuvax");
    m_capabilities = 127;
  } else if (version <= 13) {
    CopyField(m_productName, "Talmuir");
    m_capabilities = 3;
  } else {
    CopyField(m_productName, "Colvane");
    m_capabilities = 7;
  }
  // Cleared first so that a format without a table row ends with an empty text and not an earlier
  // one.
  m_versionText.fill(0);
  for (const LegacyVersionText& row : kLegacyVersionTexts)
    if (row.kvd == kvdFamily && version >= row.first && version <= row.last)
      CopyField(m_versionText, row.text);
  m_longVersionText.fill(0);
  // The 12 bytes land in a zeroed field of 32, so the text stays terminated.
  std::copy(m_versionText.begin(), m_versionText.end(), m_longVersionText.begin());
}

std::string CCasebookDocHdr::GetFamilyMagic() const
{
  // Three magic characters fill the array without a terminator, hence the bounded length; a
  // cleared header gives an empty string.
  return std::string(m_familyMagic.data(), strnlen(m_familyMagic.data(), m_familyMagic.size()));
}

std::string CCasebookDocHdr::GetProductName() const
{
  return FieldText(m_productName);
}

void CCasebookDocHdr::SetProductName(std::string_view name)
{
  CopyField(m_productName, name);
}

std::string CCasebookDocHdr::GetVersionText() const
{
  return FieldText(m_versionText);
}

std::string CCasebookDocHdr::GetLongVersion() const
{
  return FieldText(m_longVersionText);
}

void CCasebookDocHdr::SetLongVersion(std::string_view text)
{
  CopyField(m_longVersionText, text);
}
