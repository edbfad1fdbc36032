/*
 * Checks how a wrapped file's bytes get into the drawing, how they are written to and read from
 * its record, and how they move into a storage. The bytes are first held in memory; StoreContents
 * moves them to a stream and leaves a storage name, and from then on a document has to supply
 * them. The record tests build the expected bytes by hand and compare them with what Serialize
 * writes, so a change of the format shows up as a failure. The remaining tests cover copies and
 * the notification that renames the storage.
 */
#include "drawing/wrapped/kStrmWrapDrawing.h"

#include "afx/CRuntimeClass.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "core/tables/SerialClassTable.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/tests/MemoryStorage.h"
#include "shapes/events/kBroadcastResources.h"
#include "storage/Storage.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace strm_wrap_drawing_test {
namespace {

const kDgmScale kScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 1200);

// A wrapper's record after the drawing record: the source path, the content length and bytes, the
// storage name.
Bytes Tail(const std::string& path, const std::string& content, const std::string& storageName)
{
  // The content length takes four bytes, lowest first: the six bytes of "%PDF-1" give 06 00 00 00.
  // The path and the storage name have one length byte each, so the texts passed here must be
  // short; a longer size would be cut by the cast.
  const auto length = static_cast<std::uint32_t>(content.size());
  return Concat({{static_cast<BYTE>(path.size())},
                 Text(path),
                 {static_cast<BYTE>(length), static_cast<BYTE>(length >> 8), static_cast<BYTE>(length >> 16),
                  static_cast<BYTE>(length >> 24)},
                 Text(content),
                 {static_cast<BYTE>(storageName.size())},
                 Text(storageName)});
}

Bytes DrawingRecord(kStrmWrapDrawing& drawing)
{
  // The qualified call runs the base class's Serialize instead of the override. It gives only the
  // drawing's part of the record, which the tests then put between the schema byte and the
  // wrapper's own fields.
  return Store([&](CArchive& ar) { drawing.kDrawing::Serialize(ar); });
}

std::string StreamText(storage::Storage& storage, const std::string& name)
{
  std::unique_ptr<storage::Stream> stream;
  if (storage.OpenStream(name, storage::Access::Read, stream) != storage::Status::Ok)
    return "<none>";
  std::vector<std::uint8_t> bytes;
  stream->ReadToEnd(bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Supplies the message texts and a temporary folder for the source files. Unlike a loaded record,
// a drawing made by Wrap has really read its file.
class StrmWrapDrawing : public ::testing::Test {
protected:
  StrmWrapDrawing()
  {
    m_strings.Set(5195, "File open error: %1, %2");
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(6792, "An error occurred copying %1");
    m_strings.Set(6794, "Unable to copy %1 (file is empty)");
  }

  // A wrapper of a new file with that content.
  std::unique_ptr<kStrmWrapDrawing> Wrap(const std::string& name, const std::string& content, kResult& result)
  {
    const std::string path = (m_folder / name).string();
    WriteWholeFile(path, content);
    return std::make_unique<kStrmWrapDrawing>("Attached", path, kScale, result);
  }
  // For tests that are not about reading: the result is dropped, so a file that failed to read
  // would only show up in the later checks.
  std::unique_ptr<kStrmWrapDrawing> Wrap(const std::string& name, const std::string& content)
  {
    kResult ignored(true, 0, 0, 0);
    return Wrap(name, content, ignored);
  }

  FakeStringTable m_strings;
  TempGlobals m_globals;
  TempFolder m_folder;
};

TEST(kStrmWrapDrawing, TheClassRegistersWithItsTableSchema)
{
  // The schema of the registered class is 1, while the record starts with a schema byte of its
  // own, 2. The two numbers are separate and need not change together.
  EXPECT_EQ(kStrmWrapDrawing::GetThisClass()->Schema(), 1u);
  EXPECT_EQ(CRuntimeClass::FromName("kStrmWrapDrawing"), kStrmWrapDrawing::GetThisClass());
  // CreateObject hands over a raw pointer; the unique_ptr takes the ownership so that the object
  // is deleted at the end of the test.
  const std::unique_ptr<CObject> created(kStrmWrapDrawing::GetThisClass()->CreateObject());
  EXPECT_NE(dynamic_cast<kStrmWrapDrawing*>(created.get()), nullptr);
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(kDrawing)));
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{});
}

// --- Reading the file ---

struct FileCase {
  // Becomes the last part of the test's name through the lambda at the instantiation, so it must
  // be unique and made of letters, digits or underscores.
  const char* name;
  std::string content;
  bool ok;
  // The number of the expected message, 0 where the file reads.
  UINT message;
  std::string sizeText;
};

class FileReading : public StrmWrapDrawing, public ::testing::WithParamInterface<FileCase> {};

// Runs for files of several sizes. An empty file counts as a failure, yet its type, date and size
// are still set, unlike those of a file that does not open.
TEST_P(FileReading, SetsTheResultTheBytesAndTheFileFacts)
{
  const FileCase& c = GetParam();
  kResult result(true, 0, 0, 0);
  const auto drawing = Wrap("notes.txt", c.content, result);
  const std::string path = (m_folder / "notes.txt").string();
  EXPECT_EQ(result.m_ok, c.ok);
  EXPECT_EQ(result.m_msgNumber, c.message);
  if (!c.ok) {
    EXPECT_NE(result.m_msgText.find(path), std::string::npos) << result.m_msgText;
  }
  EXPECT_EQ(drawing->Qry_ContentLength(), c.ok ? c.content.size() : 0u);
  EXPECT_EQ(drawing->GetName(), "Attached");
  EXPECT_EQ(drawing->Qry_SourcePath(), path);
  EXPECT_EQ(drawing->Qry_Property(kStrmWrapDrawing::kPropFileType), "TXT File");
  // The date depends on when the test runs, so it is only checked for being there.
  EXPECT_FALSE(drawing->Qry_Property(kStrmWrapDrawing::kPropFileDate).empty());
  // The expected sizes follow bytes / 1024 + 1 in whole numbers: 1023 bytes give 0 + 1 = 1 KB,
  // 1024 give 1 + 1 = 2 KB, and 1,048,576 give 1024 + 1, shown with a separator as 1,025 KB.
  EXPECT_EQ(drawing->Qry_Property(kStrmWrapDrawing::kPropFileSize), c.sizeText);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileReading,
                         ::testing::Values(FileCase{"Empty", "", false, 6794, "1 KB"},
                                           FileCase{"OneByte", "x", true, 0, "1 KB"},
                                           FileCase{"OneShortOfAKilobyte", std::string(1023, 'a'), true, 0, "1 KB"},
                                           FileCase{"AKilobyteCountsTwo", std::string(1024, 'a'), true, 0, "2 KB"},
                                           FileCase{"Grouped", std::string(1024 * 1024, 'a'), true, 0, "1,025 KB"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrmWrapDrawing, AnEmptyFileNamesThePathAndKeepsNoBytes)
{
  kResult result(true, 0, 0, 0);
  const auto drawing = Wrap("empty.doc", "", result);
  // The text joins two entries of the string table: "Error %1 - " with the message number, then
  // the message with the path. Searching at position 0 pins the start and leaves open what
  // follows.
  EXPECT_EQ(result.m_msgText.rfind(
                "Error 6794 - Unable to copy " + (m_folder / "empty.doc").string() + " (file is empty)", 0),
            0u)
      << result.m_msgText;
  EXPECT_EQ(drawing->Qry_ContentLength(), 0u);
}

TEST_F(StrmWrapDrawing, AFileThatDoesNotOpenGivesTheCauseAndSetsNoFacts)
{
  // No file is written under this name, so the open itself fails. The drawing still gets built;
  // the failure is told through the result alone.
  const std::string path = (m_folder / "missing.xls").string();
  kResult result(true, 0, 0, 0);
  kStrmWrapDrawing drawing("Attached", path, kScale, result);
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, 5195u);
  // 2 is the value of ENOENT, whose text comes after the path. The compared start ends at the
  // bracket, and the parts behind it are looked for one by one.
  EXPECT_EQ(result.m_msgText.rfind("Error 5195 - File open error: 2, 2 [", 0), 0u) << result.m_msgText;
  EXPECT_NE(result.m_msgText.find("@6-"), std::string::npos) << "the drawing sources' module";
  EXPECT_NE(result.m_msgText.find("] (" + path + ") No such file or directory"), std::string::npos) << result.m_msgText;
  EXPECT_EQ(drawing.Qry_ContentLength(), 0u);
  EXPECT_EQ(drawing.Qry_Property(kStrmWrapDrawing::kPropFileType), "");
  EXPECT_EQ(drawing.Qry_Property(kStrmWrapDrawing::kPropFileSize), "");
}

TEST_F(StrmWrapDrawing, AFolderDoesNotReadAndGivesTheCopyError)
{
  // A folder exists as a path but has no bytes to read. The test asks for some message number and
  // no content, without fixing which number it is.
  std::filesystem::create_directory(m_folder / "folder.dat");
  kResult result(true, 0, 0, 0);
  kStrmWrapDrawing drawing("Attached", (m_folder / "folder.dat").string(), kScale, result);
  EXPECT_FALSE(result.m_ok);
  EXPECT_NE(result.m_msgNumber, 0u);
  EXPECT_EQ(drawing.Qry_ContentLength(), 0u);
}

// --- The record ---

TEST_F(StrmWrapDrawing, TheRecordIsSchemaTwoTheDrawingThePathTheBytesAndTheStorageName)
{
  const auto drawing = Wrap("report.pdf", "%PDF-1");
  const std::string path = drawing->Qry_SourcePath();
  // The writing is done before any storage name exists, so the content goes into the record itself
  // and the last field is empty.
  const Bytes bytes = Store([&](CArchive& ar) { drawing->Serialize(ar); });
  EXPECT_EQ(bytes, Concat({{0x02}, DrawingRecord(*drawing), Tail(path, "%PDF-1", "")}));

  kStrmWrapDrawing loaded;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.GetName(), "Attached");
  EXPECT_EQ(loaded.Qry_SourcePath(), path);
  EXPECT_EQ(loaded.Qry_StorageName(), "");
  EXPECT_EQ(loaded.Qry_Property(kStrmWrapDrawing::kPropFileType), "PDF File");
  FakeDocument document;
  std::string text;
  ASSERT_TRUE(loaded.Qry_ContentText(document, text));
  // The text is Base64 after a line break: the six bytes of "%PDF-1" form two groups of three,
  // which become JVBE and Ri0x.
  EXPECT_EQ(text, "\r\nJVBERi0x");
  // Loading settles the drawing's scene type; the wrapper's own fields come back as they were.
  EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }),
            Concat({{0x02}, DrawingRecord(loaded), Tail(path, "%PDF-1", "")}));
}

TEST_F(StrmWrapDrawing, SchemaOneHasNoStorageName)
{
  const auto drawing = Wrap("a.txt", "abc");
  const Bytes full = Tail("C:\\docs\\a.txt", "abc", "");
  // An empty storage name takes up just its length byte, the last one of the tail. Leaving that
  // byte off and starting with 01 gives a record of the older layout, which must load without
  // reading past its end.
  const Bytes schemaOne = Concat({{0x01}, DrawingRecord(*drawing), Bytes(full.begin(), full.end() - 1)});

  kStrmWrapDrawing loaded;
  EXPECT_EQ(Load(schemaOne, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  // The path comes back as it was written, although no such file exists here: loading does not go
  // back to the source file.
  EXPECT_EQ(loaded.Qry_SourcePath(), "C:\\docs\\a.txt");
  EXPECT_EQ(loaded.Qry_StorageName(), "");
  EXPECT_EQ(loaded.Qry_ContentLength(), 3u);
}

TEST_F(StrmWrapDrawing, AStorageNameIsWrittenWithLengthZeroEvenBesideBytesInMemory)
{
  const auto drawing = Wrap("a.txt", "abc");
  // Serialize would not write such a record, so it is put together by hand: three content bytes
  // and a storage name at once.
  const Bytes both = Concat({{0x02}, DrawingRecord(*drawing), Tail("a.txt", "abc", "GUID-1")});
  kStrmWrapDrawing loaded;
  ASSERT_EQ(Load(both, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_StorageName(), "GUID-1");
  // When written again, the storage name takes precedence: the length becomes 0 and the three
  // bytes are left out, because the stream is then the place of the content.
  EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }),
            Concat({{0x02}, DrawingRecord(loaded), Tail("a.txt", "", "GUID-1")}));
}

TEST_F(StrmWrapDrawing, AContentLengthBeyondTheRemainingBytesIsATruncatedArchive)
{
  const auto drawing = Wrap("a.txt", "abc");
  Bytes record = Concat({{0x02}, DrawingRecord(*drawing), Tail("a.txt", "abc", "")});
  // The length field claims 16 MB; only a few bytes follow it.
  const std::size_t lengthAt = record.size() - 1 - 3 - 4;
  // Counting back from the end, the name's length byte, three content bytes and four length bytes
  // put the length field 8 bytes before the end. Setting its highest byte turns 3 into 0x01000003,
  // or 16,777,219.
  record[lengthAt + 3] = 0x01;
  kStrmWrapDrawing loaded;
  EXPECT_EQ(CauseOf([&] { Load(record, [&](CArchive& ar) { loaded.Serialize(ar); }); }), CArchiveException::endOfFile);
  // The wrapper's fields must stay as they were before the load, so a caller that catches the
  // exception does not hold a half-read drawing.
  EXPECT_EQ(loaded.Qry_ContentLength(), 0u);
  EXPECT_EQ(loaded.Qry_SourcePath(), "") << "nothing of a broken record is kept";
}

// --- The storage ---

TEST_F(StrmWrapDrawing, StoringTheContentsMovesTheBytesIntoTheStorage)
{
  const auto drawing = Wrap("sheet.xlsx", "PK-bytes");
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  // Moves rather than copies: the stream gets the bytes, the memory is emptied, and the given name
  // is kept as the way back to them. The record written afterwards therefore has length 0 and that
  // name.
  drawing->StoreContents(*storage, "5A3F0000-0000-0000-0000-000000000001");
  EXPECT_EQ(StreamText(*storage, "Contents"), "PK-bytes");
  EXPECT_EQ(drawing->Qry_ContentLength(), 0u);
  EXPECT_EQ(drawing->Qry_StorageName(), "5A3F0000-0000-0000-0000-000000000001");
  EXPECT_EQ(Store([&](CArchive& ar) { drawing->Serialize(ar); }),
            Concat({{0x02},
                    DrawingRecord(*drawing),
                    Tail(drawing->Qry_SourcePath(), "", "5A3F0000-0000-0000-0000-000000000001")}));
}

TEST_F(StrmWrapDrawing, AWrapperWithoutBytesStoresNothing)
{
  kStrmWrapDrawing empty;
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  // Without bytes neither a stream nor a storage name may appear; a name alone would send later
  // reads to a stream that was never written.
  empty.StoreContents(*storage, "name");
  EXPECT_EQ(StreamText(*storage, "Contents"), "<none>");
  EXPECT_EQ(empty.Qry_StorageName(), "");
}

TEST_F(StrmWrapDrawing, TheContentTextComesFromTheStreamWhileTheStorageNameIsSet)
{
  const auto drawing = Wrap("a.txt", "abc");
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  drawing->StoreContents(*storage, "G1");
  FakeDocument document;
  // The key is the storage name, a slash and the stream's name. The text xyz differs from the abc
  // of the file, so its Base64 form eHl6 proves where the bytes came from.
  document.linkedStreams["G1/Contents"] = "xyz";
  std::string text;
  ASSERT_TRUE(drawing->Qry_ContentText(document, text));
  EXPECT_EQ(text, "\r\neHl6");
  EXPECT_TRUE(drawing->Qry_StreamBase64(document, text));
  EXPECT_EQ(text, "\r\neHl6");

  // A stream that does not read leaves the memory, which is empty now.
  document.linkedStreams.clear();
  // text still holds the earlier result at this point; a failed query must clear it, not leave old
  // content behind.
  EXPECT_FALSE(drawing->Qry_ContentText(document, text));
  EXPECT_EQ(text, "");
}

// --- Copies and notifications ---

TEST_F(StrmWrapDrawing, ACopyTakesTheBytesInMemoryButNotTheStorageName)
{
  const auto inMemory = Wrap("a.txt", "abc");
  // Clone returns the base type and the ownership; copy is only a borrowed view of the same
  // object, used to reach the wrapper's own queries.
  const std::unique_ptr<kShape> clone = inMemory->Clone();
  auto* copy = dynamic_cast<kStrmWrapDrawing*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Attached");
  EXPECT_EQ(copy->Qry_SourcePath(), inMemory->Qry_SourcePath());
  EXPECT_EQ(copy->Qry_Property(kStrmWrapDrawing::kPropFileType), "TXT File");
  FakeDocument document;
  std::string text;
  ASSERT_TRUE(copy->Qry_ContentText(document, text));
  EXPECT_EQ(text, "\r\nYWJj");

  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  inMemory->StoreContents(*storage, "G1");
  // After the storing, the copy has neither bytes nor a storage name. Two drawings thus do not
  // share one stream, but a stored wrapper has to get its content back before a copy can carry it.
  const kStrmWrapDrawing stored(*inMemory);
  EXPECT_EQ(stored.Qry_StorageName(), "");
  EXPECT_EQ(stored.Qry_ContentLength(), 0u);
}

// One replacement map, with the storage name before and after the notification.
struct RenameCase {
  const char* name;
  std::string storageName;
  std::map<std::string, std::string> map;
  std::string expected;
};

class AttachReplaced : public StrmWrapDrawing, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(AttachReplaced, RenamesTheStorageFromTheMap)
{
  const RenameCase& c = GetParam();
  const auto drawing = Wrap("a.txt", "abc");
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  // The NoStorage row skips this step, so the drawing keeps its bytes in memory and the
  // notification must not give it a storage name.
  if (!c.storageName.empty())
    drawing->StoreContents(*storage, c.storageName);
  std::map<std::string, std::string> map = c.map;
  kBroadcastResources resources;
  // The resources only point to the map, so the local copy must live until the notification has
  // returned.
  resources.replacementMap = &map;
  drawing->Ntfy_broadcast("GUIDS_ATTACH_REPLACED", {}, resources);
  EXPECT_EQ(drawing->Qry_StorageName(), c.expected);
}

// Found has a second entry, which must not be taken. Missing keeps the old name. OtherCase shows
// that the lookup ignores case: old-a is replaced through the key OLD-A.
INSTANTIATE_TEST_SUITE_P(
    Maps, AttachReplaced,
    ::testing::Values(RenameCase{"Found", "OLD-A", {{"OLD-B", "NEW-B"}, {"OLD-A", "NEW-A"}}, "NEW-A"},
                      RenameCase{"Missing", "OLD-A", {{"OLD-B", "NEW-B"}}, "OLD-A"},
                      RenameCase{"OtherCase", "old-a", {{"OLD-A", "NEW-A"}}, "NEW-A"},
                      RenameCase{"NoStorage", "", {{"", "NEW"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrmWrapDrawing, OtherNotificationsLeaveTheStorageName)
{
  const auto drawing = Wrap("a.txt", "abc");
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  drawing->StoreContents(*storage, "OLD");
  std::map<std::string, std::string> map{{"OLD", "NEW"}};
  kBroadcastResources resources;
  resources.replacementMap = &map;
  // The map has a fitting entry in both calls, so only the notification's name can hold the change
  // back. That name is compared with its case, unlike the keys of the map.
  drawing->Ntfy_broadcast("GUIDS_NOW_REPLACE", {}, resources);
  drawing->Ntfy_broadcast("guids_attach_replaced", {}, resources);
  EXPECT_EQ(drawing->Qry_StorageName(), "OLD");
}

}  // namespace
}  // namespace strm_wrap_drawing_test
