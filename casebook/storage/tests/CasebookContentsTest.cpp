/*
 * Checks that a document's contents survive the "Contents" stream of a compound file, and what
 * becomes of older, foreign and damaged content. The fixture creates real compound files in a
 * temporary folder; documents write into such a root and others read from it, and the results are
 * compared with freshly built workbooks. Content of older formats is assembled in memory part by
 * part and read through an archive, without a storage. Failures are judged by their error text and
 * by what the document still holds afterwards.
 */
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/OlefileListing.h"
#include "storage/Storage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace casebook_contents_test {
namespace {

using Bytes = std::vector<BYTE>;

const storage::OpenOptions kReadWrite{storage::Access::ReadWrite, storage::Share::Exclusive, false};

// Builds equal content on each call, so a test can give one workbook away to a document and
// compare the result with another.
std::unique_ptr<StandInWorkbook> TwoDrawings()
{
  auto workbook = std::make_unique<StandInWorkbook>();
  workbook->Add("Page 1").properties = {{82, "1"}, {17, "Vehicle form"}};
  workbook->Add("Scene 1").properties = {{82, "3"}};
  return workbook;
}

// Null when the document has no lists or lists of another type. The pointer is borrowed: the
// document keeps the ownership.
const FakeCustomLists* ListsOf(const CCasebookDoc& document)
{
  return dynamic_cast<const FakeCustomLists*>(document.GetCustomLists().get());
}

class CasebookContentsTest : public ::testing::Test {
protected:
  // A function that returns a value cannot use ASSERT, so a failure is recorded here and the
  // caller must test the root for null.
  std::unique_ptr<storage::Storage> NewRoot(const std::string& name)
  {
    std::unique_ptr<storage::Storage> root;
    EXPECT_EQ(storage::Storage::Create(m_folder / name, storage::CreateDisposition::FailIfExists, kReadWrite, root),
              storage::Status::Ok);
    return root;
  }

  // Declared as members, both outlive the documents and roots that are local to a test body.
  CasebookTestParts m_parts;
  TempFolder m_folder;
};

TEST_F(CasebookContentsTest, ContentsRoundTripWholeThroughAStorage)
{
  CCasebookDoc written(TwoDrawings());
  // The cast to a reference throws if the document's lists are of another type, so the test cannot
  // go on with a wrong object.
  dynamic_cast<FakeCustomLists&>(*written.GetCustomLists()).names = {"Evidence numbers"};
  written.SetDocValue(5);
  written.SetDocProperty(1, "Basic Diagram.brfs");
  written.SetDocProperty(22, "7");
  auto root = NewRoot("round.zqt");
  ASSERT_NE(root, nullptr);
  std::string error;
  ASSERT_TRUE(written.WriteContents(*root, error)) << error;

  CCasebookDoc read;
  // No Commit comes between: the root that wrote the contents already sees them.
  ASSERT_TRUE(read.ReadContents(*root, error)) << error;
  const auto* workbook = dynamic_cast<const StandInWorkbook*>(read.GetWorkbookObject());
  ASSERT_NE(workbook, nullptr);
  EXPECT_TRUE(SameWorkbook(*workbook, dynamic_cast<const StandInWorkbook&>(*written.GetWorkbookObject())));
  ASSERT_NE(ListsOf(read), nullptr);
  EXPECT_EQ(ListsOf(read)->names, std::vector<std::string>{"Evidence numbers"});
  const ICasebookDocument& asDocument = read;
  EXPECT_EQ(asDocument.Qry_CustomListColl().get(), ListsOf(read)) << "the document's own lists, shared";
  EXPECT_EQ(read.GetDocValue(), 5);
  const std::string version = ProgramVersionText();
  // 1 and 22 were set by the test. 23 and 24 were not; writing adds both with the program's
  // version.
  const std::map<std::uint16_t, std::string> expected{
      {1, "Basic Diagram.brfs"}, {22, "7"}, {23, version}, {24, version}};
  EXPECT_EQ(read.GetDocProperties(), expected);
  ASSERT_NE(read.GetHeader(), nullptr);
  EXPECT_EQ(read.GetHeader()->GetVersion(), 156);
}

TEST_F(CasebookContentsTest, CreatedVersionStaysAndLastSavedVersionFollowsTheProgram)
{
  CCasebookDoc document(TwoDrawings());
  document.SetDocProperty(23, "5.9.0.1");
  document.SetDocProperty(24, "5.9.0.1");
  auto root = NewRoot("versions.zqt");
  ASSERT_NE(root, nullptr);
  std::string error;
  ASSERT_TRUE(document.WriteContents(*root, error));
  // The second write shows that 23, once present, is not refreshed by later saves either, while 24
  // is set again each time.
  ASSERT_TRUE(document.WriteContents(*root, error));
  CCasebookDoc read;
  ASSERT_TRUE(read.ReadContents(*root, error)) << error;
  EXPECT_EQ(read.GetDocProperty(23), "5.9.0.1");
  EXPECT_EQ(read.GetDocProperty(24), ProgramVersionText());
}

TEST_F(CasebookContentsTest, PropertyBlockBytes)
{
  CCasebookDoc document;
  document.SetDocValue(5);
  document.SetDocProperty(22, "7");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    document.SerializeDocProperties(ar);
  }
  // Read in order: 1 and the value 5 in four bytes, low byte first; 1 and the count 1 in two
  // bytes; the id 22 (0x16) in two bytes; the text's length 1 and the character '7' (0x37).
  // Properties 23 and 24 are absent, so the block itself does not add them.
  EXPECT_EQ(Bytes(file.Data(), file.Data() + file.GetLength()),
            (Bytes{0x01, 0x05, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x16, 0x00, 0x01, 0x37}));
}

TEST_F(CasebookContentsTest, PropertyBlockRefusesACountBeyondTheBytes)
{
  // The first byte says there is no value, the second that properties follow. FF FF announces a
  // four-byte count, here 0x7FFFFFFF, while only four bytes remain, enough for a single short
  // property.
  const Bytes bytes{0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x16, 0x00, 0x01, 0x37};
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  CCasebookDoc document;
  document.SetDocProperty(1, "kept");
  EXPECT_THROW(document.SerializeDocProperties(ar), CArchiveException);
  // The refused block must not have touched the properties the document had before.
  EXPECT_EQ(document.GetDocProperty(1), "kept");
}

// Content as this program's writer lays it out, for an older format: the header of that format,
// the workbook, then the parts the format has.
struct OlderContent {
  const char* name;
  BYTE version;
  bool customLists;
  bool attachments;
  bool properties;
};

Bytes ContentBytes(const OlderContent& content)
{
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // From 154 on the full header is written; below it just the version byte and the eleven family
    // bytes.
    if (content.version >= 154) {
      CCasebookDocHdr header(156, "Moravel", "6.0.1.23", 127);
      // Built as 156 and then changed, so only the version byte differs from a current header.
      header.SetVersion(content.version);
      header.Write(ar);
    } else {
      const BYTE family[] = {content.version, 'K', 'V', 'D', 0x77, 0xF6, 0x85, 0x3E, 0xBF, 0x6A, 0xD2, 0x11};
      ar.Write(family, sizeof family);
    }
    const auto workbook = TwoDrawings();
    // The parts carry no names, so they must be written in the order in which the reader takes
    // them: workbook, custom lists, attachments, properties.
    ar.WriteObject(workbook.get());
    if (content.customLists) {
      FakeCustomLists lists;
      lists.names = {"Lists"};
      lists.Serialize(ar);
    }
    if (content.attachments) {
      FakeAttachments attachments;
      attachments.names = {"Photo 1"};
      attachments.Serialize(ar);
    }
    if (content.properties) {
      // A scratch document serves only to produce the property block.
      CCasebookDoc document;
      document.SetDocProperty(60, "{GUID}");
      document.SerializeDocProperties(ar);
    }
  }
  return Bytes(file.Data(), file.Data() + file.GetLength());
}

TEST_F(CasebookContentsTest, OlderContentReadsThePartsItsFormatHas)
{
  const OlderContent cases[] = {
      {"format 154 has no custom lists", 154, false, false, true},
      {"format 155 has custom lists", 155, true, false, true},
      {"format 114 keeps its attachments inside", 114, false, true, true},
      {"format 105 of Colvane has no property block", 105, false, true, false},
  };
  for (const OlderContent& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = ContentBytes(c);
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    CCasebookDoc document;
    EXPECT_EQ(document.SerializeContents(ar), c.version) << c.name;
    // Nothing left over proves that each part present was read; a skipped part would leave its
    // bytes behind.
    EXPECT_EQ(ar.BytesRemaining(), 0u) << c.name;
    EXPECT_TRUE(SameWorkbook(dynamic_cast<const StandInWorkbook&>(*document.GetWorkbookObject()), *TwoDrawings()))
        << c.name;
    // Missing lists and empty lists count as the same here, since ListsOf may return null.
    EXPECT_EQ(ListsOf(document) ? ListsOf(document)->names : std::vector<std::string>(),
              c.customLists ? std::vector<std::string>{"Lists"} : std::vector<std::string>())
        << c.name;
    // The attachment collection must exist in all cases, also when the format has none inside; it
    // is empty then.
    const auto& attachments = dynamic_cast<const FakeAttachments&>(*document.GetAttachColl());
    EXPECT_EQ(attachments.names, c.attachments ? std::vector<std::string>{"Photo 1"} : std::vector<std::string>())
        << c.name;
    EXPECT_EQ(document.GetDocProperty(60), c.properties ? "{GUID}" : "") << c.name;
  }
}

TEST_F(CasebookContentsTest, ContentNotOfTheFamilyIsAFailedRead)
{
  auto root = NewRoot("foreign.zqt");
  ASSERT_NE(root, nullptr);
  std::unique_ptr<storage::Stream> stream;
  ASSERT_EQ(root->CreateStream("Contents", storage::CreateDisposition::FailIfExists, stream), storage::Status::Ok);
  // Version and family bytes are right and only the magic is foreign. Padding to 100 bytes rules
  // out the length as the reason for the failure.
  Bytes foreign{156, 'X', 'Y', 'Z', 0x77, 0xF6, 0x85, 0x3E, 0xBF, 0x6A, 0xD2, 0x11};
  foreign.resize(100, 0);
  ASSERT_EQ(stream->Write(foreign.data(), foreign.size()), storage::Status::Ok);
  // Releases the stream before ReadContents opens it by name.
  stream.reset();
  // Filled beforehand, so the checks below show that a failed read drops the old workbook and
  // properties and does not keep them.
  CCasebookDoc document(TwoDrawings());
  document.SetDocProperty(22, "7");
  std::string error;
  EXPECT_FALSE(document.ReadContents(*root, error));
  EXPECT_EQ(error, "Failed to read from the workbook contents stream (" + (m_folder / "foreign.zqt").string() + ")");
  EXPECT_EQ(document.GetWorkbookObject(), nullptr);
  EXPECT_TRUE(document.GetDocProperties().empty());
  EXPECT_EQ(document.GetHeader()->GetVersion(), 0);
}

TEST_F(CasebookContentsTest, ReadFailuresNameTheStorage)
{
  auto root = NewRoot("broken.zqt");
  ASSERT_NE(root, nullptr);
  const std::string name = (m_folder / "broken.zqt").string();
  CCasebookDoc document;
  std::string error;
  // The root is still empty, so opening the stream fails; the second half, with a stream that
  // opens but ends early, must give the other text.
  EXPECT_FALSE(document.ReadContents(*root, error));
  EXPECT_EQ(error, "Unable to open the workbook contents stream (" + name + ")");

  std::unique_ptr<storage::Stream> stream;
  ASSERT_EQ(root->CreateStream("Contents", storage::CreateDisposition::FailIfExists, stream), storage::Status::Ok);
  const Bytes cut = Bytes(ContentBytes({"cut", 156, true, false, true}));
  // The content ends with the text "{GUID}", so leaving out three bytes breaks off inside that
  // last property, after all other parts were complete.
  ASSERT_EQ(stream->Write(cut.data(), cut.size() - 3), storage::Status::Ok);
  stream.reset();
  EXPECT_FALSE(document.ReadContents(*root, error));
  EXPECT_EQ(error, "Failed to read from the workbook contents stream (" + name + ")");
}

// The bytes of the "Contents" stream of the root.
Bytes ContentsOf(storage::Storage& root)
{
  std::unique_ptr<storage::Stream> stream;
  EXPECT_EQ(root.OpenStream("Contents", storage::Access::Read, stream), storage::Status::Ok);
  Bytes bytes;
  // If the stream did not open, the failure is already recorded and the bytes stay empty.
  if (stream) {
    EXPECT_EQ(stream->ReadToEnd(bytes), storage::Status::Ok);
  }
  return bytes;
}

TEST_F(CasebookContentsTest, ShorterContentReplacesTheStreamWhole)
{
  auto longer = std::make_unique<StandInWorkbook>();
  // Forty drawings with 200 characters each make at least 8000 bytes, far more than the two
  // drawings written after them.
  for (int i = 1; i <= 40; ++i)
    longer->Add("Scene " + std::to_string(i)).properties = {{82, "3"}, {3, std::string(200, 'x')}};
  CCasebookDoc before(std::move(longer));
  CCasebookDoc after(TwoDrawings());
  auto root = NewRoot("rewritten.zqt");
  ASSERT_NE(root, nullptr);
  auto fresh = NewRoot("fresh.zqt");
  ASSERT_NE(fresh, nullptr);
  std::string error;
  ASSERT_TRUE(before.WriteContents(*root, error)) << error;
  // Committed first, so the shorter content replaces one that is already in the file.
  ASSERT_EQ(root->Commit(), storage::Status::Ok);
  const std::size_t longerSize = ContentsOf(*root).size();
  ASSERT_TRUE(after.WriteContents(*root, error)) << error;
  ASSERT_EQ(root->Commit(), storage::Status::Ok);
  ASSERT_TRUE(after.WriteContents(*fresh, error)) << error;

  const Bytes expected = ContentsOf(*fresh);
  // Guards the test itself: if the new content were not shorter, no old bytes could be left behind
  // and the comparison would prove nothing.
  ASSERT_LT(expected.size(), longerSize);
  EXPECT_EQ(ContentsOf(*root), expected) << "no bytes of the longer content stay behind the new one";
  CCasebookDoc read;
  ASSERT_TRUE(read.ReadContents(*root, error)) << error;
  EXPECT_TRUE(SameWorkbook(dynamic_cast<const StandInWorkbook&>(*read.GetWorkbookObject()), *TwoDrawings()));
}

TEST_F(CasebookContentsTest, AnIndependentReaderFindsTheContentsStream)
{
  const std::filesystem::path path = m_folder / "olefile.zqt";
  {
    // The root was opened exclusively, so it lives in this block and is closed before the listing
    // opens the file.
    auto root = NewRoot("olefile.zqt");
    ASSERT_NE(root, nullptr);
    CCasebookDoc document(TwoDrawings());
    std::string error;
    ASSERT_TRUE(document.WriteContents(*root, error)) << error;
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  const std::vector<std::string> listing = OlefileListing(path);
  ASSERT_EQ(listing.size(), 1u);
  // "f Contents " has eleven characters; together with the size of 1 it shows that the stream is
  // the only element.
  EXPECT_EQ(listing[0].substr(0, 11), "f Contents ");
  // Twelve bytes in hex with eleven spaces between them take 24 + 11 = 35 characters: 9C is
  // version 156, followed by the family bytes.
  EXPECT_EQ(listing[0].substr(listing[0].size() - 35), "9C 4B 56 44 77 F6 85 3E BF 6A D2 11");
}

}  // namespace
}  // namespace casebook_contents_test
