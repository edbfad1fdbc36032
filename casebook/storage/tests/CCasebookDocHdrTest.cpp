/*
 * Pins the byte layout of the casebook header and the decisions taken from it. Headers are stored
 * through an archive into a memory file; the bytes are then compared directly, or altered, cut or
 * padded and read back. The tests build on each other's facts: the offsets fixed by the layout
 * test are those the helpers patch and the text tests inspect. The last tests go through
 * CCasebookDoc, for the message of each readability result and the version of a file on disk.
 */
#include "casebook/storage/CCasebookDocHdr.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ProgramIdentity.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace casebook_header_test {
namespace {

using Bytes = std::vector<BYTE>;

// Follows the version byte, so the magic is at offsets 1 to 3, the family bytes at 4 to 11, and
// the product name starts at 12.
const Bytes kFamily{'K', 'V', 'D', 0x77, 0xF6, 0x85, 0x3E, 0xBF, 0x6A, 0xD2, 0x11};

Bytes Written(const CCasebookDocHdr& header)
{
  CMemFile file;
  {
    // The archive lives in a block of its own, so it is destroyed and has handed its bytes to the
    // file before they are read below.
    CArchive ar(&file, CArchive::store);
    header.Write(ar);
  }
  return Bytes(file.Data(), file.Data() + file.GetLength());
}

// The first `size` bytes of a header of `version` written by this program, padded with zeros.
Bytes HeaderOf(BYTE version, std::size_t size, const char* magic = "KVD")
{
  CCasebookDocHdr header(version, "Moravel", "6.0.1.23", 127);
  Bytes bytes = Written(header);
  // Patched directly, so the byte holds `version` whatever the constructor made of it.
  bytes[0] = version;
  std::copy(magic, magic + 3, bytes.begin() + 1);
  // A full header without extra text has 93 bytes: a size of 100 adds seven zeros, 12 stops right
  // before the product name, and 11 cuts the last family byte.
  bytes.resize(size, 0);
  return bytes;
}

Bytes Concat(Bytes a, const Bytes& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CCasebookDocHdrTest, WritesTheFullLayoutOfThisProgram)
{
  CCasebookDocHdr header(156, "Moravel", "6.0.1.23", 127);
  header.SetExtraText("tmpl");
  // The offsets built here: version 0 (0x9C is 156), family 1 to 11, product 12 to 43, version
  // text 44 to 55, capabilities 56 to 59 with the low byte first (0x7F is 127), long version 60 to
  // 91, then a length byte and the extra text.
  Bytes expected = Concat({0x9C}, kFamily);
  Bytes product(32, 0);
  std::copy_n("Moravel", 7, product.begin());
  Bytes version(12, 0);
  std::copy_n("6.0.1.23", 8, version.begin());
  Bytes longVersion(32, 0);
  std::copy_n("6.0.1.23", 8, longVersion.begin());
  expected = Concat(Concat(Concat(Concat(Concat(expected, product), version), {0x7F, 0, 0, 0}), longVersion),
                    {4, 't', 'm', 'p', 'l'});
  EXPECT_EQ(Written(header), expected);
}

TEST(CCasebookDocHdrTest, WritesTheFullLayoutWhateverTheVersionHolds)
{
  CCasebookDocHdr header(156, "Moravel", "6.0.1.23", 127);
  header.SetVersion(7);
  const Bytes bytes = Written(header);
  // 1 + 11 + 32 + 12 + 4 + 32 gives 92, and the length byte of the empty extra text makes 93.
  // Version 7 is read from twelve bytes further down, but writing does not shorten for it.
  ASSERT_EQ(bytes.size(), 93u);
  EXPECT_EQ(bytes[0], 7);
}

TEST(CCasebookDocHdrTest, TypedWithVersionZeroIsTheDefaultWhateverTheTexts)
{
  // Equal bytes cover all written fields at once, so a single argument kept despite version 0
  // would show.
  EXPECT_EQ(Written(CCasebookDocHdr(0, "Moravel", "6.0.1.23", 127)), Written(CCasebookDocHdr()));
  EXPECT_EQ(CCasebookDocHdr(0, "Moravel", "6.0.1.23", 127).GetExtraText(), "");
}

TEST(CCasebookDocHdrTest, CharacterFieldsKeepATerminatingZero)
{
  const std::string product(40, 'p');
  // The product field has 32 bytes and keeps 31 of the 40 characters; the version field has 12 and
  // keeps 11 of the 12. The long version has 32, so the same text fits there whole.
  const CCasebookDocHdr header(156, product, "123456789012", 0);
  EXPECT_EQ(header.GetProductName(), std::string(31, 'p'));
  EXPECT_EQ(header.GetVersionText(), "12345678901");
  EXPECT_EQ(header.GetLongVersion(), "123456789012");
}

TEST(CCasebookDocHdrTest, ReadReturnsTheExtraTextAndReadFromFileLeavesItEmpty)
{
  CCasebookDocHdr written(156, "Moravel", "6.0.1.23", 127);
  written.SetExtraText("template identity");
  // The byte 0xEE behind the header is a marker: if Read took one byte too few or too many, the
  // next byte read from the archive would not be this one.
  const Bytes bytes = Concat(Written(written), {0xEE});

  CMemFile archiveFile(bytes.data(), bytes.size());
  CArchive ar(&archiveFile, CArchive::load);
  CCasebookDocHdr read;
  EXPECT_EQ(read.Read(ar), 156);
  EXPECT_EQ(read.GetExtraText(), "template identity");
  BYTE next = 0;
  ar >> next;
  EXPECT_EQ(next, 0xEE) << "the header ends after its extra text";

  // A second file over the same bytes, since the archive has moved the position of the first.
  CMemFile rawFile(bytes.data(), bytes.size());
  CCasebookDocHdr raw;
  EXPECT_EQ(raw.ReadFromFile(rawFile), 156);
  EXPECT_EQ(raw.GetExtraText(), "");
  // Both ways of reading must agree on the fixed fields; only the extra text differs.
  for (const CCasebookDocHdr* header : {&read, &raw}) {
    EXPECT_EQ(header->GetFamilyMagic(), "KVD");
    EXPECT_EQ(header->GetProductName(), "Moravel");
    EXPECT_EQ(header->GetVersionText(), "6.0.1.23");
    EXPECT_EQ(header->GetLongVersion(), "6.0.1.23");
    EXPECT_EQ(header->GetCapabilities(), 127u);
  }
}

TEST(CCasebookDocHdrTest, TextFieldsAreWindows1252OnDisk)
{
  const CCasebookDocHdr written(156, "Caf\xC3\xA9", "6\xE2\x82\xAC", 127);
  const Bytes bytes = Written(written);
  // The two UTF-8 bytes C3 A9 become the single byte E9 at the product's offset 12, and below E2
  // 82 AC becomes 80 at the version text's offset 44. The zero after each shows that no further
  // byte was written for the character.
  EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 17), (Bytes{'C', 'a', 'f', 0xE9, 0}));
  EXPECT_EQ(Bytes(bytes.begin() + 44, bytes.begin() + 47), (Bytes{'6', 0x80, 0}));
  CMemFile file(bytes.data(), bytes.size());
  CCasebookDocHdr read;
  ASSERT_EQ(read.ReadFromFile(file), 156);
  EXPECT_EQ(read.GetProductName(), "Caf\xC3\xA9");
  EXPECT_EQ(read.GetLongVersion(), "6\xE2\x82\xAC");
}

TEST(CCasebookDocHdrTest, ReadGivesNothingFromAStoringArchive)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  CCasebookDocHdr header(156, "Moravel", "6.0.1.23", 127);
  EXPECT_EQ(header.Read(ar), 0);
  // A refused read leaves the header alone, unlike a read of a foreign magic, which sets the
  // version to 0.
  EXPECT_EQ(header.GetVersion(), 156);
}

// A twelve-byte header and the identity a read must derive from it. `expectedVersion` is both the
// return value and the version kept in the header, 0 for a failed read.
struct LegacyCase {
  const char* name;
  BYTE version;
  const char* magic;
  BYTE expectedVersion;
  const char* product;
  const char* versionText;
  std::uint32_t capabilities;
};

TEST(CCasebookDocHdrTest, OlderFormatsTakeTheirProductsIdentity)
{
  // A version without a listed text still gets its product and capabilities, with an empty version
  // text. In the last row the identity is filled in before the magic is refused, so the fields are
  // set although the version is 0.
  const LegacyCase cases[] = {
      {"Talmuir 3.0", 7, "KVD", 7, "Talmuir", "3.0", 3},
      {"Colvane 4.0", 107, "KVD", 107, "Colvane", "4.0", 7},
      {"Colvane version not listed", 110, "KVD", 110, "Colvane", "", 7},
      {"the other family", 105, "BRE", 105, "Brantis/Nuvax", "1.0", 127},
      {"a foreign magic takes the other family's row, then fails", 105, "XYZ", 0, "Brantis/Nuvax", "1.0", 127},
  };
  for (const LegacyCase& c : cases) {
    // Twelve bytes end before the product name, so the names, texts and capabilities expected
    // below cannot come from the file.
    const Bytes bytes = HeaderOf(c.version, 12, c.magic);
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    CCasebookDocHdr header;
    EXPECT_EQ(header.Read(ar), c.expectedVersion) << c.name;
    EXPECT_EQ(header.GetVersion(), c.expectedVersion) << c.name;
    EXPECT_EQ(header.GetProductName(), c.product) << c.name;
    EXPECT_EQ(header.GetVersionText(), c.versionText) << c.name;
    EXPECT_EQ(header.GetLongVersion(), c.versionText) << c.name;
    EXPECT_EQ(header.GetCapabilities(), c.capabilities) << c.name;
  }
}

// One file content, the capability bits of the reader, and what the check must return, log and
// leave as the file position.
struct ReadableCase {
  const char* name;
  Bytes bytes;
  std::uint32_t readerMask;
  E_FileReadable expected;
  const char* logged;  // the error record's text before the path; null when nothing is logged
  ULONGLONG positionAfter;
};

TEST(CCasebookDocHdrTest, CheckFileReadableClassifiesByTheHeader)
{
  Bytes wrongWord = HeaderOf(156, 100);
  // Offset 11 is the last family byte, so the magic stays right and only the family part is wrong.
  wrongWord[11] = 0x12;
  // A reader mask of 3 has bits 0 and 1 and lacks bit 2 (value 4); the mask 0x3F used with the
  // other family has bits 0 to 5 and lacks bit 6 (value 64).
  Bytes kvd14 = HeaderOf(14, 20);
  Bytes bre110 = HeaderOf(110, 20, "BRE");
  // Version 1 with zeros where the magic belongs is still readable when the mask is 0. One byte
  // less, as in `shortOne`, and the length rejects it before the version counts.
  Bytes versionOne(12, 0);
  versionOne[0] = 1;
  Bytes shortOne(11, 0);
  shortOne[0] = 1;
  // The rows of version 157 fix the order: magic and capabilities are judged before "later
  // version". A wrong magic or family byte returns the same result as a short file but is logged
  // as FR_Unknown.
  const ReadableCase cases[] = {
      {"empty", {}, 127, FR_FileEmpty, nullptr, 0},
      {"eleven bytes", HeaderOf(156, 11), 127, FR_FileNotKvdFamily, "Unable to read file - FR_FileNotKvdFamily: ", 0},
      {"eleven bytes of version 1", shortOne, 127, FR_FileNotKvdFamily,
       "Unable to read file - FR_FileNotKvdFamily: ", 0},
      {"version 1 without capability test", versionOne, 0, FR_Readable, nullptr, 5},
      {"wrong magic", HeaderOf(156, 100, "KVX"), 127, FR_FileNotKvdFamily, "Unable to read file - FR_Unknown: ", 5},
      {"wrong family word", wrongWord, 127, FR_FileNotKvdFamily, "Unable to read file - FR_Unknown: ", 5},
      {"old format needing bit 2", kvd14, 3, FR_InsufficientProductCapabilities,
       "Unable to read file - FR_InsufficientProductCapabilities: ", 5},
      {"other family needing bit 6", bre110, 0x3F, FR_InsufficientProductCapabilities,
       "Unable to read file - FR_InsufficientProductCapabilities: ", 5},
      {"later version", HeaderOf(157, 100), 127, FR_FileIsLaterVersion,
       "Unable to read file - FR_FileIsLaterVersion: ", 5},
      {"later version short of capabilities: the capabilities are checked first", HeaderOf(157, 100), 0x3F,
       FR_InsufficientProductCapabilities, "Unable to read file - FR_InsufficientProductCapabilities: ", 5},
      {"later version of a foreign magic", HeaderOf(157, 100, "ABC"), 127, FR_FileNotKvdFamily,
       "Unable to read file - FR_Unknown: ", 5},
      {"this program's", HeaderOf(156, 100), 127, FR_Readable, nullptr, 5},
  };
  for (const ReadableCase& c : cases) {
    // A new capture for each case, so the records compared below are this case's alone.
    LogCapture log;
    CMemFile file(c.bytes.data(), c.bytes.size());
    // Starting at 5 and not at 0 shows that the position is put back; files under twelve bytes end
    // at 0 instead.
    if (!c.bytes.empty())
      file.Seek(5, CFile::begin);
    CCasebookDocHdr header;
    EXPECT_EQ(header.CheckFileReadable(file, "/cases/a.zqt", c.readerMask), c.expected) << c.name;
    EXPECT_EQ(file.GetPosition(), c.positionAfter) << c.name;
    const auto errors = LogMessages(log.Text(), "ERR ");
    // Comparing the whole list also demands that there is exactly one error record.
    if (c.logged)
      EXPECT_EQ(errors, std::vector<std::string>{std::string(c.logged) + "/cases/a.zqt"}) << c.name;
    else
      EXPECT_TRUE(errors.empty()) << c.name;
  }
}

struct PropertiesCase {
  const char* product;
  BYTE version;
  bool expected;
};

TEST(CCasebookDocHdrTest, PropertyBlockFollowsFromTheProductsFormat)
{
  // The pairs sit on both sides of each product's limit: 8 for Talmuir, 106 for Colvane, 110 for
  // Brantis/Nuvax. The lower-case row shows that the product's case does not matter.
  const PropertiesCase cases[] = {
      {"Talmuir", 7, false},  {"Talmuir", 8, true},          {"Colvane", 105, false},      {"Colvane", 106, true},
      {"colvane", 106, true}, {"Brantis/Nuvax", 109, false}, {"Brantis/Nuvax", 110, true}, {"Moravel", 156, true},
  };
  for (const PropertiesCase& c : cases)
    EXPECT_EQ(CCasebookDocHdr(c.version, c.product, "", 0).HasDocProperties(), c.expected)
        << c.product << " " << int(c.version);
}

// Sets short texts under the message numbers, each worded differently, so an expected sentence
// shows which message was chosen and which argument filled which place.
class ReadabilityMessageTest : public ::testing::Test {
protected:
  ReadabilityMessageTest()
  {
    m_strings.Set(5880, "%1 cannot open %2: needs %3 %4");
    m_strings.Set(5881, "%1 cannot open %2: later %3 %4");
    m_strings.Set(5882, "not compatible %1 with %2 %3");
    m_strings.Set(5884, "%1 format error %2");
    m_strings.Set(5887, "%1 empty %2");
  }
  FakeStringTable m_strings;
};

TEST_F(ReadabilityMessageTest, EachResultHasItsText)
{
  CCasebookDocHdr header(157, "Nuvax", "9.1.0.0", 127);
  // Made different from the version text, so the expected sentences prove that the long version is
  // the one shown.
  header.SetLongVersion("9.1.0.0 long");
  const std::string version = ProgramVersionText();
  EXPECT_EQ(CCasebookDoc::GetReadabilityMessage(FR_Readable, "p", header), "");
  EXPECT_EQ(CCasebookDoc::GetReadabilityMessage(FR_FileIsLaterVersion, "p", header),
            "Moravel cannot open p: later Nuvax 9.1.0.0 long");
  EXPECT_EQ(CCasebookDoc::GetReadabilityMessage(FR_InsufficientProductCapabilities, "p", header),
            "Moravel cannot open p: needs Nuvax 9.1.0.0 long");
  // Here the product and version are the running program's and not those of the header.
  EXPECT_EQ(CCasebookDoc::GetReadabilityMessage(FR_FileNotKvdFamily, "p", header),
            "not compatible p with Moravel " + version);
  EXPECT_EQ(CCasebookDoc::GetReadabilityMessage(FR_FileEmpty, "p", header), "Moravel empty p");
  // A result without a text of its own falls back to the format error message.
  EXPECT_EQ(CCasebookDoc::GetReadabilityMessage(static_cast<E_FileReadable>(2), "p", header), "Moravel format error p");
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
  // The stream is a temporary, so the file is closed at the end of this statement and complete for
  // the reader that follows.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(CCasebookDocHdrTest, DocVersionOfReadableFilesOnly)
{
  const TempFolder folder;
  const std::string good = (folder / "good.zqt").string();
  const std::string later = (folder / "later.zqt").string();
  const std::string missing = (folder / "missing.zqt").string();
  WriteFile(good, HeaderOf(156, 100));
  WriteFile(later, HeaderOf(157, 100));
  LogCapture log;
  EXPECT_EQ(CCasebookDoc::GetDocVersion(good), 156);
  // Both failures return 0; only the log tells a file that was refused from one that could not be
  // read.
  EXPECT_EQ(CCasebookDoc::GetDocVersion(later), 0);
  EXPECT_EQ(CCasebookDoc::GetDocVersion(missing), 0);
  const auto errors = LogMessages(log.Text(), "ERR ");
  // Searched for and not compared as a whole list, so further error records do not matter.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "File not a valid template: " + later), errors.end());
  EXPECT_NE(std::find(errors.begin(), errors.end(), "File not readable: " + missing), errors.end());
}

}  // namespace
}  // namespace casebook_header_test
