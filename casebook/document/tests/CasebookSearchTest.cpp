/*
 * Checks what CCasebookDoc::SearchCasebookFile returns and reports for files of different kinds.
 * Each test writes a file into the fixture's folder and hands its path to SearchOnThread, which
 * runs the search on a new thread, joins it and returns the flag, the error text and the hits as
 * one Outcome. Three endings are told apart: searched, with or without hits; refused with a text,
 * when the file is held, its storage does not open or the loader rejects it; and skipped with an
 * empty text, when a storage opens but holds no readable casebook.
 */
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/StorageHelpers.h"
#include "casebook/tests/CasebookFixture.h"
#include "core/seams/casebook/ISearchData.h"

#include <fstream>
#include <thread>

namespace casebook_search_test {
namespace {

constexpr char kAccessDenied[] =
    "Unable to search casebook, (%1),  access was denied either because the file is currently open or you do not "
    "have enough permissions to open it.";

// Hits are kept in the order in which the search adds them, and the tests compare the whole list,
// so a change of order fails them too.
class FakeSearch : public ISearchData {
public:
  FakeSearch(std::string path, std::string text) : m_path(std::move(path)), m_text(std::move(text)) {}
  std::string Qry_Path() const override { return m_path; }
  std::string Qry_SearchText() const override { return m_text; }
  void AddResult(const std::string& result) override { results.push_back(result); }

  std::vector<std::string> results;

private:
  std::string m_path;
  std::string m_text;
};

struct Outcome {
  bool searched = false;
  std::string error;
  std::vector<std::string> results;
};

// Searches the file as the casebook search thread does: on a thread of its own, with a document that
// only that thread uses.
Outcome SearchOnThread(const std::string& path, const std::string& text)
{
  Outcome outcome;
  // The lambda captures by reference, which works because join() runs before those locals go out
  // of scope. The request dies at the end of the lambda, so its results are copied into the
  // outcome first.
  std::thread search([&] {
    FakeSearch request(path, text);
    CCasebookDoc document;
    // The text set here shows that the search clears it: a test that expects "" would fail if the
    // search left the argument untouched.
    outcome.error = "earlier";
    // The title is the fixed "case.zqt" whatever the path is, so hits start with that name even
    // when the file searched is flat.kvd.
    outcome.searched = document.SearchCasebookFile(request, "case.zqt", outcome.error);
    outcome.results = request.results;
  });
  search.join();
  return outcome;
}

class CasebookSearchTest : public CasebookFixture {
protected:
  CasebookSearchTest() { m_strings.Set(135, kAccessDenied); }

  // A root storage holding a "Contents" stream with `bytes`.
  std::string WriteContents(const std::string& name, const std::vector<BYTE>& bytes)
  {
    const std::string path = (m_folder / name).string();
    // ASSERT_ macros return from the enclosing function without a value, which a function
    // returning a string cannot do. The void lambda gives them something to leave; after a failure
    // the path is still returned, but the test is already marked as failed.
    [&] {
      std::unique_ptr<storage::Storage> root;
      const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
      ASSERT_EQ(storage::Storage::Create(path, storage::CreateDisposition::Replace, options, root),
                storage::Status::Ok);
      std::unique_ptr<storage::Stream> stream;
      ASSERT_EQ(root->CreateStream("Contents", storage::CreateDisposition::FailIfExists, stream), storage::Status::Ok);
      ASSERT_EQ(stream->Write(bytes.data(), bytes.size()), storage::Status::Ok);
      // The stream is closed before the root is committed, so no stream is open on the storage at
      // that point.
      stream.reset();
      ASSERT_EQ(root->Commit(), storage::Status::Ok);
    }();
    return path;
  }
};

// Format 114 keeps the attachments inside "Contents": a form page with a vehicle item and two
// attachments.
std::vector<BYTE> Format114Contents()
{
  CMemFile file;
  {
    // The archive lives in an inner scope, so it is finished and has passed on what it buffered
    // before the file's bytes are copied below.
    CArchive ar(&file, CArchive::store);
    const BYTE family[] = {114, 'K', 'V', 'D', 0x77, 0xF6, 0x85, 0x3E, 0xBF, 0x6A, 0xD2, 0x11};
    ar.Write(family, sizeof family);
    StandInWorkbook workbook;
    FakeDrawing& page = workbook.Add("Page 1");
    page.properties = {{82, "1"}};
    // Vehicle and the second attachment contain "red"; Driver and "Blue van" are there to be
    // passed over.
    page.itemValues = {{"Vehicle", "Red car"}, {"Driver", "J. Smith"}};
    ar.WriteObject(&workbook);
    FakeAttachments attachments;
    attachments.names = {"Blue van", "Red car, front"};
    attachments.Serialize(ar);
    CCasebookDoc properties;
    properties.SetDocProperty(22, "7");
    properties.SerializeDocProperties(ar);
  }
  return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

TEST_F(CasebookSearchTest, HitsInFormsAndAttachmentsCarryTheirLocation)
{
  const std::string path = WriteContents("case.zqt", Format114Contents());
  const Outcome outcome = SearchOnThread(path, "red");
  EXPECT_TRUE(outcome.searched);
  EXPECT_EQ(outcome.error, "");
  // "red" finds "Red car", so letter case is ignored. A form hit is title, "Forms", item name and
  // value; an attachment hit is title, "Attachments", attachment name, field and text. Form hits
  // come first.
  EXPECT_EQ(outcome.results, (std::vector<std::string>{"case.zqt|Forms|Vehicle|Red car",
                                                       "case.zqt|Attachments|Red car, front|Name|Red car, front"}));
}

TEST_F(CasebookSearchTest, ACurrentCasebookIsSearchedInItsForms)
{
  const std::string path = WriteCasebook(m_folder / "current.zqt");
  const Outcome outcome = SearchOnThread(path, "page");
  EXPECT_TRUE(outcome.searched);
  // A search without hits still returns true, so the flag tells whether the file could be
  // searched, not whether something was found.
  EXPECT_TRUE(outcome.results.empty()) << "its drawings hold no items";
}

TEST_F(CasebookSearchTest, AFileAnotherProcessHoldsIsReportedWithItsPath)
{
  const std::string path = WriteContents("held.zqt", Format114Contents());
  Outcome outcome;
  {
    // The holder lives for this block only: it must have the file before the search starts, and it
    // lets go before the results are checked.
    const HeldByAnotherProcess holder(path);
    ASSERT_TRUE(holder.Held());
    outcome = SearchOnThread(path, "red");
  }
  EXPECT_FALSE(outcome.searched);
  EXPECT_EQ(outcome.error, "Unable to search casebook, (" + path +
                               "),  access was denied either because the file is currently open or you do not have "
                               "enough permissions to open it.");
  EXPECT_TRUE(outcome.results.empty());
}

TEST_F(CasebookSearchTest, AStorageThatDoesNotOpenGivesTheStorageErrorText)
{
  const std::string path = (m_folder / "broken.zqt").string();
  {
    std::ofstream broken(path, std::ios::binary);
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    broken.write(reinterpret_cast<const char*>(signature), sizeof signature);
    // The filler after the signature makes the open itself fail; a file without the signature
    // would take the loader's path, as in the last test.
    broken << std::string(600, '\x7F');
  }
  const Outcome outcome = SearchOnThread(path, "red");
  EXPECT_FALSE(outcome.searched);
  // rfind with position 0 can match only at the start, so this is a prefix test. What follows the
  // line break is left open.
  EXPECT_EQ(outcome.error.rfind("Error 6795 - StgOpenStorage activity failed in storage object " + path + "\n", 0), 0u)
      << outcome.error;
}

struct UnreadableCase {
  const char* name;
  std::vector<BYTE> contents;  // empty: no "Contents" stream
};

TEST_F(CasebookSearchTest, AFileThatIsNotAReadableCasebookIsSkippedWithoutText)
{
  CMemFile later;
  {
    CArchive ar(&later, CArchive::store);
    CCasebookDocHdr header(CCasebookDocHdr::kCurrentVersion, "Moravel", "6.0.1.23", 127);
    // The header is complete and ordinary except for its version, so the version alone is what
    // makes this file unreadable.
    header.SetVersion(157);
    header.Write(ar);
  }
  const UnreadableCase cases[] = {
      {"a later format version", std::vector<BYTE>(later.Data(), later.Data() + later.GetLength())},
      {"another family", {156, 'X', 'Y', 'Z', 0x77, 0xF6, 0x85, 0x3E, 0xBF, 0x6A, 0xD2, 0x11}},
      {"no Contents stream", {}},
  };
  int number = 0;
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "unreadable" + std::to_string(++number) + ".zqt";
    // Empty contents choose a storage without the stream, not one with an empty stream. The
    // running number gives each case a file of its own, unreadable1.zqt to unreadable3.zqt.
    const std::string path = c.contents.empty() ? WriteBareStorage(m_folder / name) : WriteContents(name, c.contents);
    Outcome outcome = SearchOnThread(path, "red");
    EXPECT_FALSE(outcome.searched);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.results.empty());
  }
}

TEST_F(CasebookSearchTest, AFileThatIsNotACompoundFileIsLoadedFromItsPath)
{
  auto workbook = std::make_unique<StandInWorkbook>();
  FakeDrawing& page = workbook->Add("Page 1");
  page.properties = {{82, "1"}};
  page.itemValues = {{"Vehicle", "Red car"}};
  CCasebookDoc written(std::move(workbook));
  const std::string path = (m_folder / "flat.kvd").string();
  std::string error;
  ASSERT_TRUE(written.SaveFlatToPath(path, error)) << error;
  const Outcome outcome = SearchOnThread(path, "red");
  EXPECT_TRUE(outcome.searched);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.results, std::vector<std::string>{"case.zqt|Forms|Vehicle|Red car"});

  const std::string junk = (m_folder / "junk.kvd").string();
  std::ofstream(junk, std::ios::binary) << "not a compound file";
  // A separate loader supplies the expected message, so the test ties the search to the loader's
  // text without fixing its wording here.
  CCasebookDoc loader;
  std::string expectedError;
  ASSERT_FALSE(loader.LoadFromPath(junk, expectedError));
  const Outcome refused = SearchOnThread(junk, "red");
  EXPECT_FALSE(refused.searched);
  EXPECT_EQ(refused.error, expectedError) << "the loader's message";
}

}  // namespace
}  // namespace casebook_search_test
