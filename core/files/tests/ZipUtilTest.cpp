/*
 * Packs small archives with minizip, opens them through ZipUtil and checks what finding,
 * describing and unpacking items return. Test entries go through WriteArchive into the fixture's
 * file, and the handle from OpenArchive is kept in the fixture until TearDown closes it. Damage is
 * made by overwriting bytes of the finished file at offsets counted from its record signatures.
 * Several tests depend on call order, because an archive handle remembers the item last described
 * and the position in the item being unpacked.
 */
#include "core/files/ZipUtil.h"

#include "core/files/ZipItemReading.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"

#include <boost/crc.hpp>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <utility>
#include <vector>

// A named namespace keeps the using-directive out of the sources compiled after this one.
namespace zip_util_tests {

using namespace ZipUtil;

// One item for WriteArchive to pack. The defaults give a deflated, unencrypted item with a fixed
// time, so a test sets just the fields it is about.
struct TestEntry {
  TestEntry(std::string itemName, std::string itemData, int itemMethod = Z_DEFLATED)
      : name(std::move(itemName)), data(std::move(itemData)), method(itemMethod)
  {}

  std::string name;
  std::string data;
  int method = Z_DEFLATED;
  unsigned long host = 0;  // the system the entry was made on
  // Its meaning depends on host: the DOS-like hosts are tested with attribute bits in the low
  // byte, the Unix-like ones with a file mode in the upper 16 bits.
  unsigned long externalAttributes = 0;
  // Raw bytes for the local header alone; WriteArchive passes no extra field for the central
  // directory.
  std::string localExtra;
  // Null leaves the item unencrypted.
  const char* password = nullptr;
  // The month counts from 0, so 2 is March. ZIP keeps DOS times in steps of two seconds; the even
  // 30 survives this unchanged.
  tm_zip time{30, 20, 10, 4, 2, 2021};  // 2021-03-04 10:20:30
};

// Returns void because the ASSERT macros need it. A failed one leaves just this function, and the
// caller runs on with whatever was written.
void WriteArchive(const std::filesystem::path& file, const std::vector<TestEntry>& entries)
{
  zipFile zip = zipOpen64(file.string().c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const TestEntry& entry : entries) {
    zip_fileinfo info{};
    info.tmz_date = entry.time;
    info.external_fa = entry.externalAttributes;
    boost::crc_32_type crc;
    // The checksum is worked out before the item is opened, since minizip needs it in advance to
    // write the header of an encrypted item.
    crc.process_bytes(entry.data.data(), entry.data.size());
    // The host goes into the high byte of the "made by" field: host 3 gives (3 << 8) | 20 = 788.
    // Negative window bits ask for a bare deflate stream without a zlib header, as ZIP requires.
    ASSERT_EQ(zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, entry.localExtra.data(),
                                   static_cast<uInt>(entry.localExtra.size()), nullptr, 0, nullptr, entry.method,
                                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                   entry.password, crc.checksum(), (entry.host << 8) | 20, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  // Closing writes the central directory, without which the file could not be opened as an
  // archive.
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// A text that deflates, long enough to need several reads.
std::string SampleText(std::size_t size)
{
  std::string text;
  // The multiplier varies the numbers (0, 919, 838, ...), so the text shrinks when deflated
  // without being one short repeated pattern. The loop may overshoot by part of a line, which the
  // resize cuts off.
  for (std::size_t i = 0; text.size() < size; ++i)
    text += "line " + std::to_string(i * 7919 % 1000) + " of the sample\n";
  text.resize(size);
  return text;
}

// Overwrites bytes of a file in place.
void PatchFile(const std::filesystem::path& file, std::size_t at, const std::string& bytes)
{
  // Opening for both reading and writing keeps the existing content; writing alone would truncate
  // the file.
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  stream.seekp(static_cast<std::streamoff>(at));
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Where the local header of the n-th item starts.
std::size_t LocalHeaderOffset(const std::filesystem::path& file, int n)
{
  const std::string bytes = ReadWholeFile(file);
  // Counts signatures from n = 0 for the first item. This works because the test data holds no
  // such byte sequence itself; n must be below the number of items.
  std::size_t at = bytes.find("PK\x03\x04");
  while (n-- > 0)
    at = bytes.find("PK\x03\x04", at + 4);
  return at;
}

// Lowest byte first: LittleEndian(0x1234, 2) gives the bytes 34 12. At most 4 bytes may be asked
// for, as a larger shift would exceed the width of the value.
std::string LittleEndian(std::uint32_t value, int bytes)
{
  std::string text;
  for (int i = 0; i < bytes; ++i)
    text += static_cast<char>((value >> (8 * i)) & 0xFF);
  return text;
}

// An extended time stamp block with the given flags and times.
std::string TimeStampBlock(unsigned flags, const std::vector<std::uint32_t>& times)
{
  // The size covers the flag byte and the times: one time gives 1 + 4 = 5, in a block of 9 bytes.
  // Flags and times are not compared, so a test can announce more times than it supplies.
  std::string data(1, static_cast<char>(flags));
  for (std::uint32_t time : times)
    data += LittleEndian(time, 4);
  return "UT" + LittleEndian(static_cast<std::uint32_t>(data.size()), 2) + data;
}

// Turns seconds since 1970 into 100-nanosecond steps since 1601, the Windows FILETIME scale;
// FileTime(0) is the added constant itself.
constexpr std::uint64_t FileTime(std::int64_t unixSeconds)
{
  return static_cast<std::uint64_t>(unixSeconds) * 10000000ULL + 116444736000000000ULL;
}

// Owns the temporary folder and at most one open archive. A test that closes m_zip itself must set
// it to null, or TearDown would close it a second time.
class ZipUtilTest : public ::testing::Test {
protected:
  // Runs after a failed ASSERT too, and before the members are destroyed, so the archive is closed
  // while its folder still exists.
  void TearDown() override
  {
    if (m_zip)
      CloseArchive(m_zip);
  }

  // Replaces m_zip without closing an earlier handle, so a test that opens several archives has to
  // close each one first.
  ZipArchive* Open(const std::vector<TestEntry>& entries)
  {
    WriteArchive(m_file, entries);
    m_zip = OpenArchive(m_file.string());
    return m_zip;
  }

  // Opens an archive of one "x" item per case, each made by `make`, and describes every item.
  template <class Case, class Make>
  std::vector<ZipItemInfo> DescribeItems(const std::vector<Case>& cases, Make make)
  {
    std::vector<TestEntry> entries;
    for (const Case& c : cases) {
      // The name is built before the item is added, so the items are called item0, item1 and so
      // on, matching the indices of their cases.
      entries.emplace_back("item" + std::to_string(entries.size()), "x");
      make(c, entries.back());
    }
    // Sized up front, so callers can index one result per case even when the archive failed to
    // open.
    std::vector<ZipItemInfo> described(cases.size());
    if (!Open(entries))
      ADD_FAILURE() << "archive not opened";
    else
      for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(GetItemInfo(m_zip, static_cast<std::int32_t>(i), described[i]), kZipOk) << i;
    return described;
  }

  TempFolder m_folder;
  // Must stay declared after m_folder, because its initializer uses the folder's path.
  std::filesystem::path m_file = m_folder.Path() / "test.zip";
  ZipArchive* m_zip = nullptr;
};

TEST_F(ZipUtilTest, FindItemIgnoresCaseAndReportsMissingItems)
{
  ASSERT_NE(Open({{"docs/readme.txt", "r"}, {"export.xml", "<x/>"}, {"b.bin", "b"}, {"caf\xC3\xA9.txt", "c"}}),
            nullptr);
  // A value that no item has, so the check below proves that the index was written.
  std::int32_t index = 99;
  ZipItemInfo info;
  EXPECT_EQ(FindItem(m_zip, "EXPORT.XML", &index, &info), kZipOk);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(info.index, 1);
  EXPECT_EQ(info.name, "export.xml");
  EXPECT_EQ(info.unpackedSize, 4);
  EXPECT_EQ(FindItem(m_zip, "Docs/ReadMe.TXT", &index, nullptr), kZipOk);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(FindItem(m_zip, "CAF\xC3\xA9.TXT", &index, nullptr), kZipOk);
  EXPECT_EQ(index, 3);

  // Only ASCII letters match without regard to case.
  struct Miss {
    std::string name;
    // A name of kMaxItemNameField characters is a bad argument, not a miss; one character less is
    // still searched for. The accented capital differs from the stored letter in its second byte,
    // 89 against A9, and is not folded.
    std::uint32_t code;
  } misses[] = {{"missing.xml", kZipNotFound},
                {"export", kZipNotFound},
                {"", kZipNotFound},
                {"CAF\xC3\x89.TXT", kZipNotFound},
                {std::string(kMaxItemNameField, 'a'), kZipBadArguments}};
  for (const Miss& miss : misses) {
    // Stale values go in so that a failed search is seen to reset both outputs: the index becomes
    // -1 and the description goes back to its defaults, apart from its own index of -1.
    index = 5;
    info.name = "stale";
    info.unpackedSize = 9;
    EXPECT_EQ(FindItem(m_zip, miss.name, &index, &info), miss.code) << miss.name;
    EXPECT_EQ(index, -1);
    ZipItemInfo cleared;
    cleared.index = -1;
    EXPECT_EQ(info, cleared);
  }
}

TEST_F(ZipUtilTest, ItemInfoOfIndexMinusOneCountsItemsAndOtherIndicesAreChecked)
{
  const std::string text = SampleText(5000);
  // The last item's method 0 stores it unpacked, so its packed size must equal its full size.
  ASSERT_NE(Open({{"a", "1"}, {"b", text}, {"c", text, 0}}), nullptr);
  ZipItemInfo info;
  info.name = "stale";
  EXPECT_EQ(GetItemInfo(m_zip, -1, info), kZipOk);
  // For index -1 the number of items comes back in the index field and the other fields are reset,
  // so the stale name must be gone.
  ZipItemInfo count;
  count.index = 3;
  EXPECT_EQ(info, count);
  // With three items, 3 is the first index past the end and -2 the first below the special -1.
  for (std::int32_t bad : {-2, 3, 1000})
    EXPECT_EQ(GetItemInfo(m_zip, bad, info), kZipBadArguments) << bad;

  ASSERT_EQ(GetItemInfo(m_zip, 1, info), kZipOk);
  EXPECT_EQ(info.unpackedSize, 5000);
  EXPECT_LT(info.packedSize, 5000) << "deflated";
  ASSERT_EQ(GetItemInfo(m_zip, 2, info), kZipOk);
  EXPECT_EQ(info.packedSize, 5000) << "stored";
}

TEST_F(ZipUtilTest, NamesLoseDrivesLeadingSeparatorsAndParentSteps)
{
  struct Case {
    std::string stored;
    // Parent steps are recognised with either separator on either side: "sub\../up" becomes "up".
    // A leading ".." with no separator before it stays, as "..\kept" shows. Drives are removed
    // repeatedly, which turns "D:/C:/deep" into "deep".
    std::string described;
  } cases[] = {
      {"C:\\..\\..\\data\\a.txt", "data\\a.txt"},
      {"/top/file", "top/file"},
      {"plain.txt", "plain.txt"},
      {"a/../b", "b"},
      {"x/..\\y\\..\\z", "z"},
      {"\\\\server\\share\\f", "server\\share\\f"},
      {"D:/C:/deep", "deep"},
      {"sub\\../up", "up"},
      {"..\\kept", "..\\kept"},
      {std::string(kMaxItemNameField - 1, 'n'), std::string(kMaxItemNameField - 1, 'n')},
  };
  std::vector<TestEntry> entries;
  for (const Case& c : cases)
    entries.push_back({c.stored, "x"});
  ASSERT_NE(Open(entries), nullptr);
  // Backwards, so every step restarts positioning from the first item.
  for (int i = static_cast<int>(std::size(cases)) - 1; i >= 0; --i) {
    ZipItemInfo info;
    ASSERT_EQ(GetItemInfo(m_zip, i, info), kZipOk) << cases[i].stored;
    EXPECT_EQ(info.index, i);
    EXPECT_EQ(info.name, cases[i].described) << cases[i].stored;
  }
  std::int32_t index = -1;
  // The longest name that fits the field, kMaxItemNameField - 1 characters, can still be searched
  // for.
  EXPECT_EQ(FindItem(m_zip, cases[std::size(cases) - 1].stored, &index, nullptr), kZipOk);
}

TEST_F(ZipUtilTest, StoredNamesTooLongForTheNameFieldAreRefused)
{
  // One character more than the name field can hold.
  const std::string longName(kMaxItemNameField, 'L');
  ASSERT_NE(Open({{longName, "x"}, {"after", "y"}}), nullptr);
  ZipItemInfo info;
  EXPECT_EQ(GetItemInfo(m_zip, 0, info), kZipBadEntry);
  std::int32_t index = 0;
  EXPECT_EQ(FindItem(m_zip, std::string(kMaxItemNameField - 1, 'L'), &index, nullptr), kZipNotFound)
      << "never matched by a shortened name";
  // The search passes over the refused item instead of stopping at it.
  EXPECT_EQ(FindItem(m_zip, "AFTER", &index, &info), kZipOk);
  EXPECT_EQ(index, 1);
}

TEST_F(ZipUtilTest, UnzipFillsTheBufferAndContinuesWithTheSameIndex)
{
  const std::string text = SampleText(20000);
  ASSERT_NE(Open({{"big.txt", text}, {"small.txt", "small"}, {"empty", ""}, {"stored", text, 0}}), nullptr);
  // Items 0 and 3 hold the same text, once deflated and once stored; both must be readable in
  // pieces.
  for (std::int32_t item : {0, 3}) {
    // One byte short: the first call delivers 19999 of the 20000 bytes and reports more data. The
    // next call with the same index delivers the last byte and kZipOk, which ends the pass, so a
    // further call begins at the first byte again.
    std::string buffer(text.size() - 1, '\0');
    ASSERT_EQ(UnzipItemToMemory(m_zip, item, buffer.data(), buffer.size()), kZipMoreData);
    char last = 0;
    ASSERT_EQ(UnzipItemToMemory(m_zip, item, &last, 1), kZipOk);
    EXPECT_EQ(buffer + last, text);
    std::string whole(text.size(), '\0');
    ASSERT_EQ(UnzipItemToMemory(m_zip, item, whole.data(), whole.size()), kZipOk) << "starts again";
    EXPECT_EQ(whole, text);
  }
  char spare[8] = {};
  EXPECT_EQ(UnzipItemToMemory(m_zip, 2, spare, sizeof spare), kZipOk) << "an empty item";
  // A buffer larger than the item is no error; just the first 5 of its 8 bytes are compared.
  EXPECT_EQ(UnzipItemToMemory(m_zip, 1, spare, sizeof spare), kZipOk);
  EXPECT_EQ(std::string(spare, 5), "small");
  for (std::int32_t bad : {-1, 4})
    EXPECT_EQ(UnzipItemToMemory(m_zip, bad, spare, sizeof spare), kZipBadArguments) << bad;
  EXPECT_EQ(UnzipItemToMemory(m_zip, 1, nullptr, 5), kZipBadArguments);
}

TEST_F(ZipUtilTest, DescribingOrFindingClosesTheItemOpenForReading)
{
  const std::string text = SampleText(3000);
  ASSERT_NE(Open({{"a.txt", text}, {"b.txt", "b"}}), nullptr);
  std::string head(100, '\0');
  ASSERT_EQ(UnzipItemToMemory(m_zip, 0, head.data(), head.size()), kZipMoreData);
  ZipItemInfo info;
  // Describing item 1 gives up the position reached in item 0, so the next read of item 0 returns
  // bytes 0 to 99 again, not 100 to 199.
  ASSERT_EQ(GetItemInfo(m_zip, 1, info), kZipOk);
  ASSERT_EQ(UnzipItemToMemory(m_zip, 0, head.data(), head.size()), kZipMoreData);
  EXPECT_EQ(head, text.substr(0, 100)) << "read from the start again";
  // Both outputs may be null when just the return code matters.
  ASSERT_EQ(FindItem(m_zip, "B.TXT", nullptr, nullptr), kZipOk);
  ASSERT_EQ(UnzipItemToMemory(m_zip, 0, head.data(), head.size()), kZipMoreData);
  EXPECT_EQ(head, text.substr(0, 100));
  // Unlike a successful search, a miss keeps the read position: the call before it delivered bytes
  // 0 to 99, so the one after it must deliver 100 to 199.
  EXPECT_EQ(FindItem(m_zip, "none", nullptr, nullptr), kZipNotFound);
  ASSERT_EQ(UnzipItemToMemory(m_zip, 0, head.data(), head.size()), kZipMoreData);
  EXPECT_EQ(head, text.substr(100, 100)) << "a search that found nothing leaves the open item alone";
}

TEST_F(ZipUtilTest, EncryptedItemsNeedAPassword)
{
  TestEntry deflated{"secret.txt", SampleText(500)};
  deflated.password = "pw";
  TestEntry stored{"secret.bin", "plain bytes", 0};
  stored.password = "pw";
  ASSERT_NE(Open({deflated, stored, {"open.txt", "open"}}), nullptr);
  // Larger than either encrypted item, so a buffer that is too small can't be the reason for the
  // code.
  std::string buffer(600, '\0');
  EXPECT_EQ(UnzipItemToMemory(m_zip, 0, buffer.data(), buffer.size()), kZipPasswordNeeded);
  EXPECT_EQ(UnzipItemToMemory(m_zip, 1, buffer.data(), buffer.size()), kZipPasswordNeeded);
  ZipItemInfo info;
  EXPECT_EQ(GetItemInfo(m_zip, 0, info), kZipOk) << "described without unpacking";
  // An unencrypted item stays readable next to encrypted ones, and a buffer of exactly its 4 bytes
  // is enough for kZipOk.
  EXPECT_EQ(UnzipItemToMemory(m_zip, 2, buffer.data(), 4), kZipOk);
}

TEST_F(ZipUtilTest, FilesThatAreNoArchivesGiveNoHandle)
{
  const auto text = m_folder.Path() / "text.zip";
  WriteWholeFile(text, "this is not an archive");
  const auto empty = m_folder.Path() / "empty.zip";
  WriteWholeFile(empty, "");
  // The last path is the folder itself, which must be refused like a missing file.
  for (const auto& path : {text, empty, m_folder.Path() / "missing.zip", m_folder.Path()})
    EXPECT_EQ(OpenArchive(path.string()), nullptr) << path;
}

TEST_F(ZipUtilTest, HandlesAreCheckedBeforeUse)
{
  // Two handles built by hand: one of another kind, and one of the right kind with no archive
  // opened behind it. Both must give the same code.
  ZipArchive otherKind;
  otherKind.kind = 2;
  ZipArchive unopened;
  unopened.kind = ZipArchive::kReadArchive;
  struct Case {
    ZipArchive* zip;
    std::uint32_t code;
  } cases[] = {{nullptr, kZipBadArguments}, {&otherKind, kZipNotReadArchive}, {&unopened, kZipNotReadArchive}};
  for (const Case& c : cases) {
    ZipItemInfo info;
    char byte = 0;
    std::int32_t index = 7;
    EXPECT_EQ(FindItem(c.zip, "a", &index, &info), c.code);
    // The index is reset even when the handle is refused before any search.
    EXPECT_EQ(index, -1);
    // Index -1 is valid for an open archive, so the code here can come from nothing but the
    // handle.
    EXPECT_EQ(GetItemInfo(c.zip, -1, info), c.code);
    EXPECT_EQ(UnzipItemToMemory(c.zip, 0, &byte, 1), c.code);
    EXPECT_EQ(CloseArchive(c.zip), c.code);
  }
  ZipArchive* zip = Open({{"a", "1"}});
  ASSERT_NE(zip, nullptr);
  // Cleared before the test closes the archive itself, so TearDown doesn't close it again.
  m_zip = nullptr;
  EXPECT_EQ(CloseArchive(zip), kZipOk);
}

TEST_F(ZipUtilTest, AttributesFollowTheHostThatMadeTheEntry)
{
  constexpr unsigned long kDos = 0, kUnix = 3, kMac = 7, kNtfs = 11, kVfat = 14, kOsx = 19;
  struct Case {
    unsigned long host;
    unsigned long external;
    std::uint32_t attributes;
  };
  // On DOS-like hosts the low bits count: 0x21 gives read-only and archive, and the upper half of
  // the NTFS value is ignored. On Unix-like hosts the mode in the upper half counts: 0444 and 0555
  // have no write permission and give read-only, 0644 and 0755 do not, and the archive bit is set
  // in each case.
  const std::vector<Case> cases = {
      {kDos, 0x21, kZipAttrReadOnly | kZipAttrArchive},
      {kDos, 0x16, kZipAttrHidden | kZipAttrSystem | kZipAttrFolder},
      {kNtfs, 0xFFFF0000 | 0x01, kZipAttrReadOnly},
      {kMac, 0xC8, 0},
      {kVfat, 0x20, kZipAttrArchive},
      {kUnix, 0100644UL << 16, kZipAttrArchive},
      {kUnix, 0100444UL << 16, kZipAttrReadOnly | kZipAttrArchive},
      {kUnix, 040755UL << 16, kZipAttrFolder | kZipAttrArchive},
      {kOsx, (040555UL << 16) | 0x10, kZipAttrFolder | kZipAttrReadOnly | kZipAttrArchive},
  };
  const auto described = DescribeItems(cases, [](const Case& c, TestEntry& entry) {
    entry.host = c.host;
    entry.externalAttributes = c.external;
  });
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(described[i].attributes, cases[i].attributes)
        << "host " << cases[i].host << " attributes " << std::hex << cases[i].external;
}

TEST_F(ZipUtilTest, TimesComeFromTheLocalDosTimeAndTheExtendedTimeStamp)
{
  // DOS times carry no zone, so the test fixes one, with its daylight saving rules, to get the
  // same results on every machine.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  constexpr std::uint64_t kWinterDos = FileTime(1614849630);  // 2021-03-04 10:20:30 CET = 09:20:30 UTC
  constexpr std::uint64_t kMod = FileTime(1600000000), kAccess = FileTime(1500000000), kCreate = FileTime(1400000000);
  struct Case {
    tm_zip time;
    std::string extra;
    std::uint64_t modification, access, creation;
  };
  // Flag 1 announces a modification time, 2 an access time and 4 a creation time, stored in this
  // order; a time that isn't there falls back to the DOS time. So flags 6 leave the modification
  // time at kWinterDos. The July case is two hours ahead of UTC: 16:20:30 becomes 14:20:30. The
  // foreign block is built with its length of 6 because it contains a NUL.
  const std::vector<Case> cases = {
      {{30, 20, 10, 4, 2, 2021}, "", kWinterDos, kWinterDos, kWinterDos},
      {{30, 20, 16, 4, 6, 2021}, "", FileTime(1625408430), FileTime(1625408430), FileTime(1625408430)},  // CEST
      {{30, 20, 10, 4, 2, 2021}, TimeStampBlock(7, {1600000000, 1500000000, 1400000000}), kMod, kAccess, kCreate},
      {{30, 20, 10, 4, 2, 2021}, TimeStampBlock(1, {1600000000}), kMod, kWinterDos, kWinterDos},
      {{30, 20, 10, 4, 2, 2021}, TimeStampBlock(6, {1500000000, 1400000000}), kWinterDos, kAccess, kCreate},
      // A block that announces more times than it holds keeps those it holds.
      {{30, 20, 10, 4, 2, 2021}, TimeStampBlock(7, {1600000000}), kMod, kWinterDos, kWinterDos},
      // Another block first, then the time stamp.
      {{30, 20, 10, 4, 2, 2021},
       std::string("\x01\xCA\x02\x00zz", 6) + TimeStampBlock(1, {1600000000}),
       kMod,
       kWinterDos,
       kWinterDos},
  };
  const auto described = DescribeItems(cases, [](const Case& c, TestEntry& entry) {
    entry.time = c.time;
    entry.localExtra = c.extra;
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(described[i].modificationTime, cases[i].modification) << i;
    EXPECT_EQ(described[i].accessTime, cases[i].access) << i;
    EXPECT_EQ(described[i].creationTime, cases[i].creation) << i;
  }
}

TEST_F(ZipUtilTest, DosTimeIsReadInTheLocalTimeZone)
{
  // The same stored time as the winter case above, now read five hours behind UTC instead of one
  // ahead: the result is 6 * 3600 = 21600 seconds later.
  ScopedTimeZone zone("EST5");
  ASSERT_NE(Open({{"a", "x"}}), nullptr);
  ZipItemInfo info;
  ASSERT_EQ(GetItemInfo(m_zip, 0, info), kZipOk);
  EXPECT_EQ(info.modificationTime, FileTime(1614871230));  // 2021-03-04 10:20:30 EST = 15:20:30 UTC
}

TEST_F(ZipUtilTest, DamagedArchivesGiveTheirCodes)
{
  const std::string text = SampleText(4000);
  WriteArchive(m_file, {{"ok", "fine"}, {"deflated", text}, {"stored", text, 0}, {"last", "z"}});
  // Patching overwrites in place and moves nothing, so offsets taken once stay valid for the whole
  // test.
  const std::size_t deflated = LocalHeaderOffset(m_file, 1);
  const std::size_t stored = LocalHeaderOffset(m_file, 2);
  const std::size_t last = LocalHeaderOffset(m_file, 3);
  // Positions within a local header, which is 30 bytes long and followed by the name, the extra
  // field and the data.
  constexpr std::size_t kMethod = 8, kExtraLength = 28, kHeaderSize = 30;

  m_zip = OpenArchive(m_file.string());
  ASSERT_NE(m_zip, nullptr);
  ZipItemInfo info;
  // Makes item 3 the remembered one before its header is damaged.
  ASSERT_EQ(GetItemInfo(m_zip, 3, info), kZipOk);
  // Damage on disk below the open handle.
  PatchFile(m_file, last + kMethod, LittleEndian(0, 2));
  EXPECT_EQ(GetItemInfo(m_zip, 3, info), kZipOk) << "the remembered description";
  EXPECT_EQ(info.name, "last");
  // Describing another item replaces the remembered description, so the next call has to read item
  // 3's header from the file again.
  ASSERT_EQ(GetItemInfo(m_zip, 0, info), kZipOk);
  EXPECT_EQ(GetItemInfo(m_zip, 3, info), kZipBadEntry) << "local header disagrees with the directory";
  char byte = 0;
  EXPECT_EQ(UnzipItemToMemory(m_zip, 3, &byte, 1), kZipBadEntry);

  // Skips the header and the 8 letters of "deflated", then goes 100 bytes into the packed data.
  PatchFile(m_file, deflated + kHeaderSize + 8 + 100, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
  // Skips the 6 letters of "stored" likewise. The sample text has no '#', so the byte is sure to
  // change; stored data has no structure to break, which leaves the checksum to reveal it.
  PatchFile(m_file, stored + kHeaderSize + 6 + 100, "#");
  // Has room for the whole item, so the read gets to the end, where the checksum can be compared.
  std::string buffer(text.size(), '\0');
  EXPECT_EQ(UnzipItemToMemory(m_zip, 1, buffer.data(), buffer.size()), kZipInflateFailed);
  EXPECT_EQ(UnzipItemToMemory(m_zip, 2, buffer.data(), buffer.size()), kZipInflateFailed) << "checksum";
  EXPECT_EQ(UnzipItemToMemory(m_zip, 0, buffer.data(), 4), kZipOk);

  // A local extra field that runs past the end of the file.
  PatchFile(m_file, last + kMethod, LittleEndian(Z_DEFLATED, 2));
  PatchFile(m_file, last + kExtraLength, LittleEndian(0xFFFF, 2));
  ASSERT_EQ(GetItemInfo(m_zip, 0, info), kZipOk);
  EXPECT_EQ(GetItemInfo(m_zip, 3, info), kZipReadFailed);
}

// Every entry's declared uncompressed size, in its local header and its directory record.
void DeclareSize(const std::filesystem::path& file, std::uint32_t size)
{
  // Searches a copy taken before the first change, so the sizes being written can't affect where
  // records are found. Both places get the same value, so header and directory still agree.
  const std::string bytes = ReadWholeFile(file);
  for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4))
    PatchFile(file, at + 22, LittleEndian(size, 4));
  for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4))
    PatchFile(file, at + 24, LittleEndian(size, 4));
}

TEST_F(ZipUtilTest, AWholeItemIsReadOnlyWhenItsDeclaredSizeIsPlausible)
{
  const std::string text = SampleText(5000);
  enum class Damage { kNone, kData, kHugeSize, kShortSize };
  // Each case gets a fresh archive with the single item Export.xml of 5000 bytes. The limit is
  // inclusive: 5000 passes and 4999 is refused. The huge size comes with the largest possible
  // limit, so it must be refused for being out of proportion to the packed bytes.
  const struct {
    const char* name;
    const char* asked;
    std::uint64_t limit;
    Damage damage;
    ItemReadResult expected;
  } cases[] = {
      {"the stored name", "Export.xml", 1 << 20, Damage::kNone, ItemReadResult::kRead},
      {"another letter case", "EXPORT.XML", 1 << 20, Damage::kNone, ItemReadResult::kRead},
      {"exactly at the limit", "export.xml", 5000, Damage::kNone, ItemReadResult::kRead},
      {"no such item", "data/export.xml", 1 << 20, Damage::kNone, ItemReadResult::kNotFound},
      {"one byte above the limit", "export.xml", 4999, Damage::kNone, ItemReadResult::kSizeRefused},
      {"a size the packed bytes cannot hold", "export.xml", UINT64_MAX, Damage::kHugeSize,
       ItemReadResult::kSizeRefused},
      {"damaged data", "export.xml", 1 << 20, Damage::kData, ItemReadResult::kUnzipFailed},
      {"longer than declared", "export.xml", 1 << 20, Damage::kShortSize, ItemReadResult::kUnzipFailed},
  };
  for (const auto& c : cases) {
    // The old archive is closed before its file is removed, and the handle is nulled in the same
    // step, so TearDown can't close it twice if a later ASSERT ends the test.
    if (m_zip)
      CloseArchive(std::exchange(m_zip, nullptr));
    std::filesystem::remove(m_file);
    WriteArchive(m_file, {{"Export.xml", text}});
    switch (c.damage) {
    case Damage::kNone:
      break;
    case Damage::kData:
      // 30 bytes of header and 10 of name, then 40 bytes into the packed data.
      PatchFile(m_file, LocalHeaderOffset(m_file, 0) + 30 + 10 + 40, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
      break;
    case Damage::kHugeSize:
      // Just below 0xFFFFFFFF, which in ZIP would point to a 64-bit size kept elsewhere.
      DeclareSize(m_file, 0xFFFFFFF0U);
      break;
    case Damage::kShortSize:
      // The data still unpacks to 5000 bytes, so the mismatch shows up during unpacking, not in
      // the size check before it.
      DeclareSize(m_file, 100);
      break;
    }
    m_zip = OpenArchive(m_file.string());
    ASSERT_NE(m_zip, nullptr) << c.name;
    // Filled beforehand, so a failing read is seen to empty the vector rather than merely leave it
    // alone.
    std::vector<std::uint8_t> bytes{1, 2, 3};

    EXPECT_EQ(ReadWholeItem(m_zip, m_file.string(), c.asked, bytes, c.limit), c.expected) << c.name;

    if (c.expected == ItemReadResult::kRead)
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text) << c.name;
    else
      EXPECT_TRUE(bytes.empty()) << c.name;
  }
}

}  // namespace zip_util_tests
