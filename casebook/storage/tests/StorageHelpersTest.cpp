/*
 * Checks the helpers that look up, open, create, list and copy elements in a compound file and
 * that read and write object and text streams in it. The fixture builds a small sample file, and a
 * table of named cases runs against a fresh sample each time, so that no case sees what an earlier
 * one created. Copying has its own tests, because it needs a second file. Besides the results, the
 * cases pin down the error texts, which name the element and its parent storage.
 */
#include "casebook/storage/StorageHelpers.h"

#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/OlefileListing.h"
#include "storage/Storage.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace casebook_storage_helpers_test {
namespace {

const storage::OpenOptions kReadWrite{storage::Access::ReadWrite, storage::Share::Exclusive, false};

// A root holding the storages "Sub" (with "Deep", holding the stream "leaf") and "Other", and the
// stream "Loose".
class StorageHelpersTest : public ::testing::Test {
protected:
  StorageHelpersTest()
  {
    // The expected error texts depend on these two formats, so they are installed before a helper
    // runs.
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(6795, "%1 activity failed in storage object %2\n%3");
  }
  // A sample that cannot be made stops the test before its body.
  void SetUp() override { MakeSample(); }

  // A fresh sample file in place of the earlier one.
  void MakeSample()
  {
    // The old root is opened exclusively and must be closed before its file is removed; the
    // removal in turn lets FailIfExists succeed on the same path.
    m_root.reset();
    std::filesystem::remove(m_path);
    ASSERT_EQ(storage::Storage::Create(m_path, storage::CreateDisposition::FailIfExists, kReadWrite, m_root),
              storage::Status::Ok);
    // Local objects are destroyed in reverse order, so the streams close before the storages and
    // "Deep" before "Sub", its parent.
    std::unique_ptr<storage::Storage> sub, deep, other;
    std::unique_ptr<storage::Stream> leaf, loose;
    ASSERT_EQ(m_root->CreateStorage("Sub", storage::CreateDisposition::FailIfExists, sub), storage::Status::Ok);
    ASSERT_EQ(sub->CreateStorage("Deep", storage::CreateDisposition::FailIfExists, deep), storage::Status::Ok);
    ASSERT_EQ(deep->CreateStream("leaf", storage::CreateDisposition::FailIfExists, leaf), storage::Status::Ok);
    // "leaf bytes" is ten characters long and is written without a terminating zero, which is why
    // the listing of the copied file shows a size of 10.
    ASSERT_EQ(leaf->Write("leaf bytes", 10), storage::Status::Ok);
    ASSERT_EQ(m_root->CreateStorage("Other", storage::CreateDisposition::FailIfExists, other), storage::Status::Ok);
    ASSERT_EQ(m_root->CreateStream("Loose", storage::CreateDisposition::FailIfExists, loose), storage::Status::Ok);
  }

  FakeStringTable m_strings;
  CasebookTestParts m_parts;
  TempFolder m_folder;
  std::filesystem::path m_path = m_folder / "root.cfb";
  // Declared last and so destroyed first: the file is closed before m_folder goes away.
  std::unique_ptr<storage::Storage> m_root;
};

// The check gets the root's name separately because error texts call the root by its file path,
// whereas a sub-storage goes by its bare name.
struct HelperCase {
  const char* name;
  std::function<void(StorageHelpersTest&, storage::Storage& root, const std::string& rootName)> check;
};

// Derives from the fixture so that Run can reach its protected members and rebuild the sample.
class StorageHelperTable : public StorageHelpersTest {
public:
  void Run(const HelperCase& c)
  {
    SCOPED_TRACE(c.name);
    // An ASSERT inside MakeSample leaves only that function. This wrapper also ends Run, which
    // would otherwise go on to dereference a root that may be null.
    ASSERT_NO_FATAL_FAILURE(MakeSample());
    c.check(*this, *m_root, m_path.string());
  }
};

// Searching backwards from position 0 can match only at the very start. The comparison stops there
// because the rest of a storage error text is not fixed by these tests.
bool StartsWith(const std::string& text, const std::string& start)
{
  return text.rfind(start, 0) == 0;
}

// Each entry works on its own fresh sample, so their order carries no meaning. The invalid name
// has 40 characters, more than the 31 a compound file allows for an element, and must be answered
// with false just like a missing one. "Loose" exists but is a stream, so it does not count either.
const HelperCase kHelperCases[] = {
    {"an existing storage", [](auto&, storage::Storage& root, auto&) { EXPECT_TRUE(StorageHasElement(root, "Sub")); }},
    {"a missing element",
     [](auto&, storage::Storage& root, auto&) { EXPECT_FALSE(StorageHasElement(root, "Nothing")); }},
    {"an invalid name",
     [](auto&, storage::Storage& root, auto&) { EXPECT_FALSE(StorageHasElement(root, std::string(40, 'x'))); }},
    {"a stream is no storage",
     [](auto&, storage::Storage& root, auto&) { EXPECT_FALSE(StorageHasElement(root, "Loose")); }},
    {"opening a missing sub-storage",
     [](auto&, storage::Storage& root, const std::string& rootName) {
       std::string error;
       // A failed opening answers null and fills the error; the caller needs both, as the text
       // names the element and the parent.
       EXPECT_EQ(OpenSubStorage(root, "Missing", error, storage::Access::Read), nullptr);
       EXPECT_PRED2(StartsWith, error,
                    StorageErrorStart("OpenStorage", "Missing in " + rootName, storage::Status::FileNotFound));
     }},
    {"opening a sub-storage gives its name",
     [](auto&, storage::Storage& root, auto&) {
       std::string error;
       const auto sub = OpenSubStorage(root, "Sub", error, storage::Access::ReadWrite);
       ASSERT_NE(sub, nullptr);
       EXPECT_EQ(GetStorageName(*sub), "Sub");
       // Success leaves the error text empty.
       EXPECT_EQ(error, "");
     }},
    {"creating an existing sub-storage",
     [](auto&, storage::Storage& root, const std::string& rootName) {
       std::string error;
       // Creating does not fall back to opening: an existing name is an error, and the existing
       // storage is not handed out.
       EXPECT_EQ(CreateSubStorage(root, "Sub", error), nullptr);
       EXPECT_PRED2(StartsWith, error,
                    StorageErrorStart("CreateStorage", "Sub in " + rootName, storage::Status::FileAlreadyExists));
     }},
    {"creating a new sub-storage",
     [](auto&, storage::Storage& root, auto&) {
       std::string error;
       EXPECT_NE(CreateSubStorage(root, "New", error), nullptr);
       EXPECT_TRUE(StorageHasElement(root, "New"));
     }},
    {"sub-storage names in enumeration order",
     [](auto&, storage::Storage& root, auto&) {
       std::vector<std::string> names;
       EnumSubStorageNames(root, names);
       // The order is that of the file's enumeration and not alphabetical. "Loose" is missing
       // because it is a stream, and "Deep" because only the direct children are listed.
       EXPECT_EQ(names, (std::vector<std::string>{"Sub", "Other"}));
     }},
    {"an object stream round trip",
     [](auto&, storage::Storage& root, auto&) {
       StandInWorkbook written;
       written.Add("Scene 1").properties[82] = "2";
       std::string error;
       ASSERT_TRUE(WriteObjectStream(root, "Object", &written, error));
       std::unique_ptr<CObject> read;
       ASSERT_TRUE(ReadObjectStream(root, "Object", RUNTIME_CLASS(StandInWorkbook), read, error)) << error;
       // The cast checks the class that was rebuilt from the stream before its content is
       // compared.
       const auto* workbook = dynamic_cast<StandInWorkbook*>(read.get());
       ASSERT_NE(workbook, nullptr);
       EXPECT_TRUE(SameWorkbook(*workbook, written));
     }},
    {"an object of another class than expected",
     [](auto&, storage::Storage& root, const std::string& rootName) {
       StandInWorkbook written;
       std::string error;
       ASSERT_TRUE(WriteObjectStream(root, "Object", &written, error));
       std::unique_ptr<CObject> read;
       // The stream itself is intact; only the requested class differs. The mismatch is reported
       // with the same text as a missing stream, and no object is handed out.
       EXPECT_FALSE(ReadObjectStream(root, "Object", RUNTIME_CLASS(CDocument), read, error));
       EXPECT_EQ(read, nullptr);
       EXPECT_EQ(error, "An error occurred loading stream Object in parent storage " + rootName);
     }},
    {"a missing object stream",
     [](auto&, storage::Storage& root, const std::string& rootName) {
       std::unique_ptr<CObject> read;
       std::string error;
       EXPECT_FALSE(ReadObjectStream(root, "Missing", RUNTIME_CLASS(StandInWorkbook), read, error));
       EXPECT_EQ(error, "An error occurred loading stream Missing in parent storage " + rootName);
     }},
    {"a text stream round trip",
     [](auto&, storage::Storage& root, auto&) {
       std::string error, read;
       // The two escaped bytes are the UTF-8 form of an accented e, so the round trip shows that
       // text outside ASCII keeps its bytes.
       ASSERT_TRUE(WriteTextStream(root, "Text", "caf\xC3\xA9 text", error));
       ASSERT_TRUE(ReadTextStream(root, "Text", read, error));
       EXPECT_EQ(read, "caf\xC3\xA9 text");
     }},
    {"a missing text stream",
     [](auto&, storage::Storage& root, const std::string& rootName) {
       // The starting value shows that a failed read leaves the caller's text alone.
       std::string error, read = "kept";
       EXPECT_FALSE(ReadTextStream(root, "Missing", read, error));
       EXPECT_EQ(read, "kept");
       EXPECT_EQ(error, "An error occurred loading stream Missing in parent storage " + rootName);
     }},
    {"writing streams into a read-only storage",
     [](auto&, storage::Storage& root, auto&) {
       std::string error;
       // The root is open for writing, so the refusal below comes from the access asked for this
       // one sub-storage.
       const auto sub = OpenSubStorage(root, "Sub", error, storage::Access::Read);
       ASSERT_NE(sub, nullptr);
       StandInWorkbook written;
       EXPECT_FALSE(WriteObjectStream(*sub, "Object", &written, error));
       EXPECT_EQ(error, "An error occurred writing to stream Object in parent storage Sub");
       EXPECT_FALSE(WriteTextStream(*sub, "Text", "x", error));
       // An exact match also proves that the second failure replaces the first text instead of
       // being appended to it.
       EXPECT_EQ(error, "An error occurred writing to stream Text in parent storage Sub");
     }},
};

// All cases share one test; the trace set in Run tells which of them failed.
TEST_F(StorageHelperTable, EachHelperAsStated)
{
  for (const HelperCase& c : kHelperCases)
    Run(c);
}

TEST_F(StorageHelpersTest, CopiesANestedStorageWhole)
{
  // A second file is used so that the copy crosses from one root into another.
  const std::filesystem::path targetPath = m_folder / "target.cfb";
  {
    std::unique_ptr<storage::Storage> target;
    ASSERT_EQ(storage::Storage::Create(targetPath, storage::CreateDisposition::FailIfExists, kReadWrite, target),
              storage::Status::Ok);
    std::string error;
    ASSERT_TRUE(CopyStorageElement(*m_root, *target, "Sub", error)) << error;
    // Committed and then closed at the end of the block, because the listing reads the finished
    // file by its path.
    ASSERT_EQ(target->Commit(), storage::Status::Ok);
  }
  // "d" marks a storage and "f" a stream followed by its size and bytes: 6C 65 61 66 spells
  // "leaf". The nested level has to arrive too, although only "Sub" was asked for.
  EXPECT_EQ(OlefileListing(targetPath),
            (std::vector<std::string>{"d Sub", "d Sub/Deep", "f Sub/Deep/leaf 10 6C 65 61 66 20 62 79 74 65 73"}));
}

TEST_F(StorageHelpersTest, CopyingAMissingElementFails)
{
  const std::filesystem::path targetPath = m_folder / "target.cfb";
  std::unique_ptr<storage::Storage> target;
  ASSERT_EQ(storage::Storage::Create(targetPath, storage::CreateDisposition::FailIfExists, kReadWrite, target),
            storage::Status::Ok);
  std::string error;
  EXPECT_FALSE(CopyStorageElement(*m_root, *target, "Missing", error));
  EXPECT_PRED2(StartsWith, error,
               StorageErrorStart("OpenStorage", "Missing in " + m_path.string(), storage::Status::FileNotFound));
  // The source is opened before anything is created, so a failed copy leaves no empty storage in
  // the target.
  EXPECT_FALSE(StorageHasElement(*target, "Missing"));
}

}  // namespace
}  // namespace casebook_storage_helpers_test
