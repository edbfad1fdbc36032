/*
 * Runs the attachment code of CCasebookDoc against real compound files: writing, loading, copying,
 * counting, reading, deleting and giving new GUIDs. An attachment in the collection is tied to a
 * sub-storage of "Attachments" whose class identifier is its GUID, so tests create the
 * sub-storages before they call WriteAttachments. The base fixture works on loose files handed to
 * the document; the fixtures derived from it open a casebook, which gives the document a saved
 * file and a working file. Fake workbooks and drawings stand behind the collection and record what
 * the document did to them.
 */
#include "casebook/attachments/AttachmentStorage.h"

#include "afx/CFile.h"
#include "casebook/storage/StorageHelpers.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/OlefileListing.h"
#include "core/base/GuidText.h"
#include "storage/Storage.h"

#include <gtest/gtest.h>

namespace casebook_attachment_storage_test {
namespace {

const storage::OpenOptions kReadWrite{storage::Access::ReadWrite, storage::Share::Exclusive, false};

// The three differ only in the last digit and are upper case with letters in them, so Lower gives
// a different text for the same GUID. The tests on letter case depend on that.
const std::string kGuidA = "0A1B2C3D-0000-4000-8000-00000000000A";
const std::string kGuidB = "0A1B2C3D-0000-4000-8000-00000000000B";
const std::string kGuidC = "0A1B2C3D-0000-4000-8000-00000000000C";

std::string Lower(std::string text)
{
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class AttachmentStorageTest : public CasebookFixture {
protected:
  AttachmentStorageTest() { m_strings.Set(6795, "%1 activity failed in storage object %2\n%3"); }

  // A new compound file at the path, with an empty "Attachments" storage when asked.
  std::unique_ptr<storage::Storage> NewFile(const std::string& name, bool withAttachments = true)
  {
    std::unique_ptr<storage::Storage> root;
    // A function that returns a value cannot use ASSERT, so a failure is only recorded here and
    // the caller checks the result for null.
    EXPECT_EQ(storage::Storage::Create(m_folder / name, storage::CreateDisposition::Replace, kReadWrite, root),
              storage::Status::Ok);
    if (withAttachments && root) {
      std::unique_ptr<storage::Storage> attachments;
      EXPECT_EQ(root->CreateStorage(kAttachmentsStorageName, storage::CreateDisposition::FailIfExists, attachments),
                storage::Status::Ok);
    }
    return root;
  }

  static std::unique_ptr<storage::Storage> Attachments(storage::Storage& root)
  {
    // Each call opens the storage again. Callers that write *Attachments(root) inside an
    // expression rely on the temporary handle living until the end of that full expression.
    std::unique_ptr<storage::Storage> attachments;
    EXPECT_EQ(root.OpenStorage(kAttachmentsStorageName, storage::Access::ReadWrite, attachments), storage::Status::Ok);
    return attachments;
  }

  // A sub-storage of "Attachments" whose class identifier is the GUID.
  static void AddSubStorage(storage::Storage& root, const std::string& name, const std::string& guid)
  {
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    const std::unique_ptr<storage::Storage> attachments = Attachments(root);
    ASSERT_NE(attachments, nullptr);
    std::unique_ptr<storage::Storage> sub;
    ASSERT_EQ(attachments->CreateStorage(name, storage::CreateDisposition::FailIfExists, sub), storage::Status::Ok);
    // The parse result is dereferenced unchecked, so guid must be well-formed text.
    ASSERT_EQ(sub->SetClass(*storage::Clsid::Parse(guid)), storage::Status::Ok);
  }

  FakeAttachments& Collection(CCasebookDoc& document)
  {
    // A cast to a reference throws std::bad_cast if the collection is not the fake, so a wrong
    // setup shows at once.
    return dynamic_cast<FakeAttachments&>(*document.GetAttachColl());
  }

  // An attachment of the document's collection: source file "<name>.jpg", one drawing with the
  // command counter and a bitmap preview, order `order`.
  FakeWorkbook& Attach(CCasebookDoc& document, const std::string& name, const std::string& guid, int counter,
                       const std::string& order)
  {
    FakeWorkbook& workbook = Collection(document).Attach(name, guid);
    workbook.SetProperty(8, "/photos/" + name + ".jpg");
    workbook.SetProperty(92, order);
    FakeDrawing& drawing = workbook.Add(name);
    drawing.commandCounter = counter;
    // Property 83 holds the counter value the preview was made for. Equal values mean the preview
    // is current, so a write does not rebuild it; the test for stale previews makes them differ.
    drawing.properties[83] = std::to_string(counter);
    drawing.bitmapPreview = "preview of " + name;
    return workbook;
  }

  // Attachments "a", "b" and "c" in the collection and as "a.jpg", "b.jpg" and "c.jpg" in the root,
  // written there.
  void AttachThreeAndWrite(CCasebookDoc& document, storage::Storage& root, int counter, std::string& error)
  {
    // The first element spells out std::pair so that the element type can be deduced; the plain
    // braces after it convert to that type. The name is then a const char*, hence the std::string
    // around it below.
    for (const auto& [name, guid] : {std::pair{"a", kGuidA}, {"b", kGuidB}, {"c", kGuidC}}) {
      Attach(document, name, guid, counter, "1");
      AddSubStorage(root, std::string(name) + ".jpg", guid);
    }
    ASSERT_TRUE(document.WriteAttachments(root, false, error)) << error;
  }

  static std::string Directory(storage::Storage& root)
  {
    std::string text, error;
    EXPECT_TRUE(ReadTextStream(*Attachments(root), kAttachmentDirectoryStream, text, error)) << error;
    return text;
  }

  // Replaces the attachment's "WorkBk" stream by a marker that is no workbook.
  static void MarkWorkbookStream(storage::Storage& root, const std::string& name)
  {
    const std::unique_ptr<storage::Storage> attachments = Attachments(root);
    ASSERT_NE(attachments, nullptr);
    std::unique_ptr<storage::Storage> sub;
    ASSERT_EQ(attachments->OpenStorage(name, storage::Access::ReadWrite, sub), storage::Status::Ok);
    std::unique_ptr<storage::Stream> stream;
    // Replace is needed because a preceding write has already stored a workbook under this stream
    // name.
    ASSERT_EQ(sub->CreateStream(kAttachmentWorkbookStream, storage::CreateDisposition::Replace, stream),
              storage::Status::Ok);
    // These six bytes survive a later WriteAttachments only if it leaves the stream alone, so they
    // show whether an attachment was written again.
    ASSERT_EQ(stream->Write("marker", 6), storage::Status::Ok);
  }

  static bool WorkbookStreamIsMarker(storage::Storage& root, const std::string& name)
  {
    std::unique_ptr<storage::Storage> sub;
    std::unique_ptr<storage::Stream> stream;
    std::vector<std::uint8_t> bytes;
    // The chain stops at the first step that fails, so a sub-storage or stream that cannot be
    // opened gives false, just as other bytes do.
    return storage::Succeeded(Attachments(root)->OpenStorage(name, storage::Access::Read, sub)) &&
           storage::Succeeded(sub->OpenStream(kAttachmentWorkbookStream, storage::Access::Read, stream)) &&
           storage::Succeeded(stream->ReadToEnd(bytes)) && std::string(bytes.begin(), bytes.end()) == "marker";
  }

  std::vector<std::string> LoadedNames(storage::Storage& root, bool withThumbnails = true)
  {
    // A new document starts without attachments, so the names returned come from the storage and
    // not from an earlier collection.
    CCasebookDoc loaded;
    std::string error;
    EXPECT_TRUE(loaded.LoadAttachments(root, withThumbnails, false, error));
    std::vector<std::string> names;
    for (int i = 0; i < loaded.GetAttachColl()->GetCount(); ++i)
      names.push_back(loaded.GetAttachColl()->GetAt(i)->Qry_Property(17));
    return names;
  }
};

TEST_F(AttachmentStorageTest, DirectoryIsOneStringOfAttachmentElementsInCollectionOrder)
{
  auto root = NewFile("dir.zqt");
  ASSERT_NE(root, nullptr);
  CCasebookDoc document;
  Attach(document, "first", kGuidA, 3, "2");
  // Add returns the second drawing, whose counter becomes 7. Each drawing adds its counter and a
  // semicolon to CmdIndc, so counters 0 and 7 give "0;7;".
  Attach(document, "second", kGuidB, 0, "1").Add("More").commandCounter = 7;
  // The sub-storages are created in reverse and the order values run backwards too, so the
  // expected text can only follow the order of the collection.
  AddSubStorage(*root, "second.jpg", kGuidB);
  AddSubStorage(*root, "first.jpg", kGuidA);
  std::string error;
  ASSERT_TRUE(document.WriteAttachments(*root, false, error)) << error;
  EXPECT_EQ(Directory(*root),
            "<AttachmentList>\n"
            "\t<Attachment Name=\"first.jpg\" Type=\"jpg\" ID=\"" +
                kGuidA +
                "\" CmdIndc=\"3;\" Order=\"2\" />\n"
                "\t<Attachment Name=\"second.jpg\" Type=\"jpg\" ID=\"" +
                kGuidB + "\" CmdIndc=\"0;7;\" Order=\"1\" />\n</AttachmentList>\n");
}

TEST_F(AttachmentStorageTest, WrittenAttachmentsLoadBackWithOrderGuidsAndPreviews)
{
  const std::filesystem::path path = m_folder / "three.zqt";
  {
    // The root lives in an inner scope because the file is opened again below with exclusive
    // sharing, which needs this handle gone.
    auto root = NewFile("three.zqt");
    ASSERT_NE(root, nullptr);
    CCasebookDoc document;
    std::string error;
    AttachThreeAndWrite(document, *root, 2, error);
    // The file is read by its path next, so the changes must be committed before the root is
    // released.
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  // Each entry is a path, a space and a class identifier. The "Attachments" storage was given no
  // class, so nothing follows its space.
  EXPECT_EQ(OlefileClasses(path),
            (std::vector<std::string>{"Attachments ", "Attachments/a.jpg " + kGuidA, "Attachments/b.jpg " + kGuidB,
                                      "Attachments/c.jpg " + kGuidC}));
  std::unique_ptr<storage::Storage> root;
  ASSERT_EQ(storage::Storage::Open(path, kReadWrite, root), storage::Status::Ok);
  CCasebookDoc loaded;
  std::string error;
  ASSERT_TRUE(loaded.LoadAttachments(*root, true, false, error));
  // The expected workbooks are built in memory with the values used for writing, counter 2 and
  // order "1", and compared one by one in collection order.
  CCasebookDoc expected;
  Attach(expected, "a", kGuidA, 2, "1");
  Attach(expected, "b", kGuidB, 2, "1");
  Attach(expected, "c", kGuidC, 2, "1");
  ASSERT_EQ(loaded.GetAttachColl()->GetCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(SameWorkbook(dynamic_cast<FakeWorkbook&>(*loaded.GetAttachColl()->GetAt(i)),
                             dynamic_cast<FakeWorkbook&>(*expected.GetAttachColl()->GetAt(i))))
        << i;
  // Without thumbnails the previews stay empty.
  CCasebookDoc bare;
  ASSERT_TRUE(bare.LoadAttachments(*root, false, false, error));
  auto& drawing = dynamic_cast<FakeDrawing&>(*bare.GetAttachColl()->GetAt(0)->Lookup(1));
  // The preview must be present but empty; an optional without a value would fail here.
  EXPECT_EQ(drawing.bitmapPreview, std::optional<std::string>(""));
}

TEST_F(AttachmentStorageTest, AfterAnOrderChangeOnlyTheMovedAttachmentsAreWrittenAgain)
{
  auto root = NewFile("moved.zqt");
  ASSERT_NE(root, nullptr);
  CCasebookDoc document;
  FakeWorkbook& a = Attach(document, "a", kGuidA, 1, "1");
  Attach(document, "b", kGuidB, 1, "2");
  FakeWorkbook& c = Attach(document, "c", kGuidC, 1, "3");
  for (const auto& [name, guid] : {std::pair{"a.jpg", kGuidA}, {"b.jpg", kGuidB}, {"c.jpg", kGuidC}})
    AddSubStorage(*root, name, guid);
  std::string error;
  ASSERT_TRUE(document.WriteAttachments(*root, false, error)) << error;
  // The first write stored all three workbooks. Marking them afterwards makes the second write
  // visible stream by stream.
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    MarkWorkbookStream(*root, name);
  // a and c swap orders 1 and 3 while b stays at 2. No command counter changes, so the order alone
  // must cause the new write of a and c.
  a.SetProperty(92, "3");
  c.SetProperty(92, "1");
  ASSERT_TRUE(document.WriteAttachments(*root, false, error)) << error;
  EXPECT_FALSE(WorkbookStreamIsMarker(*root, "a.jpg"));
  EXPECT_TRUE(WorkbookStreamIsMarker(*root, "b.jpg"));
  EXPECT_FALSE(WorkbookStreamIsMarker(*root, "c.jpg"));
}

TEST_F(AttachmentStorageTest, AStalePreviewIsRebuiltBeforeWriting)
{
  auto root = NewFile("stale.zqt");
  ASSERT_NE(root, nullptr);
  CCasebookDoc document;
  FakeWorkbook& workbook = Attach(document, "a", kGuidA, 5, "1");
  auto& drawing = dynamic_cast<FakeDrawing&>(*workbook.Lookup(1));
  // The drawing's counter is 5 but the preview now claims to be made for 4, so the write has to
  // rebuild it first.
  drawing.properties[83] = "4";
  AddSubStorage(*root, "a.jpg", kGuidA);
  std::string error;
  ASSERT_TRUE(document.WriteAttachments(*root, false, error)) << error;
  EXPECT_EQ(drawing.thumbnailRebuilds, 1);
  ASSERT_TRUE(document.WriteAttachments(*root, false, error)) << error;
  // The rebuild brought the preview up to date, so a second write finds nothing stale and the
  // count stays at 1.
  EXPECT_EQ(drawing.thumbnailRebuilds, 1);
}

TEST_F(AttachmentStorageTest, AnAttachmentWithoutSubStorageIsLeftOutWithAWarning)
{
  auto root = NewFile("missing.zqt");
  ASSERT_NE(root, nullptr);
  CCasebookDoc document;
  Attach(document, "a", kGuidA, 0, "1");
  Attach(document, "b", kGuidB, 0, "2");
  AddSubStorage(*root, "b.jpg", kGuidB);
  std::string error;
  // A missing sub-storage is no failure: the write returns true, leaves the attachment out of the
  // directory and reports it only in the log.
  ASSERT_TRUE(document.WriteAttachments(*root, false, error)) << error;
  EXPECT_EQ(Directory(*root).find(kGuidA), std::string::npos);
  EXPECT_NE(Directory(*root).find(kGuidB), std::string::npos);
  EXPECT_TRUE(m_log.Text().find("Attachment " + kGuidA + " has no storage") != std::string::npos);
}

TEST_F(AttachmentStorageTest, ADocumentWithoutAttachmentsStorageLoadsAnEmptyCollection)
{
  auto root = NewFile("none.zqt", false);
  ASSERT_NE(root, nullptr);
  CCasebookDoc document;
  // An attachment already in the collection shows that loading clears old content even when the
  // file has nothing to put in its place.
  Attach(document, "old", kGuidA, 0, "1");
  std::string error;
  EXPECT_TRUE(document.LoadAttachments(*root, true, false, error));
  EXPECT_EQ(document.GetAttachColl()->GetCount(), 0);
  EXPECT_EQ(error, "");
}

TEST_F(AttachmentStorageTest, AnEntryWithoutSubStorageIsSkippedOnLoading)
{
  auto root = NewFile("skip.zqt");
  ASSERT_NE(root, nullptr);
  CCasebookDoc document;
  Attach(document, "a", kGuidA, 0, "1");
  Attach(document, "b", kGuidB, 0, "2");
  AddSubStorage(*root, "a.jpg", kGuidA);
  AddSubStorage(*root, "b.jpg", kGuidB);
  std::string error;
  ASSERT_TRUE(document.WriteAttachments(*root, false, error)) << error;
  // Only the sub-storage goes; the directory stream still lists a.jpg. Loading therefore meets an
  // entry with nothing behind it and must go on to b.
  ASSERT_EQ(Attachments(*root)->DestroyElement("a.jpg"), storage::Status::Ok);
  EXPECT_EQ(LoadedNames(*root), std::vector<std::string>{"b"});
}

TEST_F(AttachmentStorageTest, AnUnreadableAttachmentIsSkippedOnLoadingAndKeptOnSaving)
{
  auto root = NewFile("bad.zqt");
  ASSERT_NE(root, nullptr);
  {
    CCasebookDoc document;
    std::string error;
    AttachThreeAndWrite(document, *root, 0, error);
  }
  // The directory entry and the sub-storage of b stay intact; only its workbook can no longer be
  // read.
  MarkWorkbookStream(*root, "b.jpg");
  CCasebookDoc loaded;
  std::string error;
  ASSERT_TRUE(loaded.LoadAttachments(*root, true, false, error));
  ASSERT_EQ(loaded.GetAttachColl()->GetCount(), 2);
  EXPECT_EQ(loaded.GetAttachColl()->GetAt(0)->Qry_Property(17), "a");
  EXPECT_EQ(loaded.GetAttachColl()->GetAt(1)->Qry_Property(17), "c");
  EXPECT_TRUE(m_log.Text().find("Attachment b.jpg is skipped") != std::string::npos);
  // The collection now holds just a and c, yet saving must keep the entry of b, or one failed load
  // would cost the user that attachment.
  ASSERT_TRUE(loaded.WriteAttachments(*root, false, error)) << error;
  const std::string directory = Directory(*root);
  for (const std::string& guid : {kGuidA, kGuidB, kGuidC})
    EXPECT_NE(directory.find(guid), std::string::npos) << guid;
  // The bytes of b are left as they were, since there is no workbook in memory to write in their
  // place.
  EXPECT_TRUE(WorkbookStreamIsMarker(*root, "b.jpg"));
  // A removed attachment is not carried over.
  ASSERT_EQ(loaded.Attachments_Delete(kGuidA, error), 1);
  ASSERT_TRUE(loaded.WriteAttachments(*root, false, error)) << error;
  EXPECT_EQ(Directory(*root).find(kGuidA), std::string::npos);
  EXPECT_NE(Directory(*root).find(kGuidB), std::string::npos);
}

TEST_F(AttachmentStorageTest, CopyLeavesOutRemovedAttachmentsAndKeepsTheDirectory)
{
  auto source = NewFile("source.zqt");
  ASSERT_NE(source, nullptr);
  // The target starts without an "Attachments" storage, so the copy has to create it.
  auto target = NewFile("target.zqt", false);
  ASSERT_NE(target, nullptr);
  CCasebookDoc document;
  std::string error;
  AttachThreeAndWrite(document, *source, 0, error);
  const std::string directory = Directory(*source);
  // Deleting without a working file remembers the GUID; given in lower case it still matches.
  ASSERT_EQ(document.Attachments_Delete(kGuidB, error), 1);
  ASSERT_EQ(document.GetRemovedAttachments(), std::vector<std::string>{kGuidB});
  // The accessor gives a const reference, so the cast is what lets the test put lower-case text
  // into the document's list of removed GUIDs.
  const_cast<std::vector<std::string>&>(document.GetRemovedAttachments())[0] = Lower(kGuidB);
  ASSERT_TRUE(document.CopyAttachments(*source, *target, true, error)) << error;
  // The directory text is copied unchanged, so it still lists b although the sub-storage of b is
  // not copied.
  EXPECT_EQ(Directory(*target), directory);
  std::vector<std::string> names;
  EnumSubStorageNames(*Attachments(*target), names);
  EXPECT_EQ(names.size(), 2u);
  std::string found;
  EXPECT_TRUE(FindAttachmentByGuid(kGuidA, *Attachments(*target), found));
  EXPECT_FALSE(FindAttachmentByGuid(kGuidB, *Attachments(*target), found));
  EXPECT_TRUE(FindAttachmentByGuid(kGuidC, *Attachments(*target), found));
}

TEST_F(AttachmentStorageTest, OpeningACasebookLoadsItsAttachmentsWithPreviews)
{
  const std::string path = WriteCasebook(m_folder / "opened.zqt");
  {
    std::unique_ptr<storage::Storage> root;
    ASSERT_EQ(storage::Storage::Open(path, kReadWrite, root), storage::Status::Ok);
    std::unique_ptr<storage::Storage> attachments;
    // FailIfExists succeeds only because WriteCasebook makes a casebook without an "Attachments"
    // storage.
    ASSERT_EQ(root->CreateStorage(kAttachmentsStorageName, storage::CreateDisposition::FailIfExists, attachments),
              storage::Status::Ok);
    CCasebookDoc document;
    std::string error;
    AttachThreeAndWrite(document, *root, 1, error);
    // The commit and the end of this scope must both come before the casebook is opened by its
    // path below.
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  CCasebookDoc opened;
  ASSERT_TRUE(opened.OpenCompoundFile(path)) << opened.GetLastError();
  ASSERT_EQ(opened.GetAttachColl()->GetCount(), 3);
  EXPECT_EQ(opened.GetAttachColl()->GetAt(2)->Qry_Property(17), "c");
  EXPECT_EQ(dynamic_cast<FakeDrawing&>(*opened.GetAttachColl()->GetAt(0)->Lookup(1)).bitmapPreview,
            std::optional<std::string>("preview of a"));
  // Filling the collection while opening must not count as a change by the user.
  EXPECT_FALSE(opened.IsModified());
}

TEST_F(AttachmentStorageTest, CopyFromAFileWithoutAttachmentsChangesNothing)
{
  auto source = NewFile("empty.zqt", false);
  ASSERT_NE(source, nullptr);
  auto target = NewFile("target.zqt", false);
  ASSERT_NE(target, nullptr);
  CCasebookDoc document;
  std::string error;
  EXPECT_TRUE(document.CopyAttachments(*source, *target, true, error));
  // A source without attachments is a success, and the target is not given an empty storage
  // either.
  EXPECT_FALSE(StorageHasElement(*target, kAttachmentsStorageName));
}

TEST_F(AttachmentStorageTest, LookupsByGuidIgnoreLetterCaseAndGiveLowerCase)
{
  auto root = NewFile("lookup.zqt");
  ASSERT_NE(root, nullptr);
  AddSubStorage(*root, "a.jpg", kGuidA);
  std::string name;
  EXPECT_TRUE(FindAttachmentByGuid(kGuidA, *Attachments(*root), name));
  EXPECT_EQ(name, "a.jpg");
  // Cleared so that the next check cannot pass on the result of the first lookup.
  name.clear();
  EXPECT_TRUE(FindAttachmentByGuid(Lower(kGuidA), *Attachments(*root), name));
  EXPECT_EQ(name, "a.jpg");
  EXPECT_FALSE(FindAttachmentByGuid(kGuidB, *Attachments(*root), name));
  // Text that is no GUID is simply not found; it is not treated as an error of its own.
  EXPECT_FALSE(FindAttachmentByGuid("not a guid", *Attachments(*root), name));
  std::string guid;
  EXPECT_TRUE(GetAttachmentGuid(*Attachments(*root), "a.jpg", guid));
  // The class was set from upper-case text but comes back in lower case, so tests that compare
  // stored GUIDs pass the expected value through Lower.
  EXPECT_EQ(guid, Lower(kGuidA));
  EXPECT_FALSE(GetAttachmentGuid(*Attachments(*root), "b.jpg", guid));
}

class AttachmentFileTest : public AttachmentStorageTest {
protected:
  // A casebook file opened by the document: a saved file and a working file.
  void Open()
  {
    ASSERT_TRUE(m_document.OpenCompoundFile(WriteCasebook(m_folder / "case.zqt")));
    ASSERT_NE(m_document.GetSavedStorage(), nullptr);
    ASSERT_NE(m_document.GetTempStorage(), nullptr);
    std::unique_ptr<storage::Storage> attachments;
    // Only the saved file needs this storage added. The tests put sub-storages into the working
    // file straight after Open, so it already has one by then.
    ASSERT_EQ(m_document.GetSavedStorage()->CreateStorage(kAttachmentsStorageName,
                                                          storage::CreateDisposition::FailIfExists, attachments),
              storage::Status::Ok);
  }

  static void AddStream(storage::Storage& root, const std::string& sub, const std::string& text)
  {
    std::unique_ptr<storage::Storage> child;
    std::unique_ptr<storage::Stream> stream;
    // The sub-storage must have been added before; this helper only fills its contents stream.
    ASSERT_EQ(Attachments(root)->OpenStorage(sub, storage::Access::ReadWrite, child), storage::Status::Ok);
    ASSERT_EQ(child->CreateStream(kAttachmentContentsStream, storage::CreateDisposition::Replace, stream),
              storage::Status::Ok);
    ASSERT_EQ(stream->Write(text.data(), text.size()), storage::Status::Ok);
  }

  std::string ReadOut(const std::string& guid, bool expected, std::string& error)
  {
    const std::filesystem::path out = m_folder / "out.bin";
    CFile file;
    // The same file serves every call, and modeCreate empties it, so bytes from an earlier read
    // cannot show up in a later result.
    EXPECT_TRUE(file.Open(out, CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_EQ(m_document.ReadAttachmentStream(guid, kAttachmentContentsStream, file, error), expected);
    // The file is closed before its bytes are read back by path, so that everything written has
    // reached it.
    file.Close();
    const std::vector<BYTE> bytes = ReadFileBytes(out);
    return std::string(bytes.begin(), bytes.end());
  }

  CCasebookDoc m_document;
};

TEST_F(AttachmentFileTest, CountsTheSubStoragesOfBothFiles)
{
  Open();
  AddSubStorage(*m_document.GetSavedStorage(), "a.jpg", kGuidA);
  AddSubStorage(*m_document.GetTempStorage(), "b.jpg", kGuidB);
  AddSubStorage(*m_document.GetTempStorage(), "c.jpg", kGuidC);
  // Starting at -1 shows that both counts are really set.
  int temporary = -1, saved = -1;
  m_document.CountAttachments(temporary, saved);
  EXPECT_EQ(temporary, 2);
  EXPECT_EQ(saved, 1);
  CCasebookDoc empty;
  // Without open files both counts become 0; the 2 and 1 from the call before must not remain.
  empty.CountAttachments(temporary, saved);
  EXPECT_EQ(temporary, 0);
  EXPECT_EQ(saved, 0);
}

TEST_F(AttachmentFileTest, ReadsAStreamFromTheSavedFileFirstThenTheWorkingFile)
{
  Open();
  // The three GUIDs cover the three outcomes: A has different bytes in both files, B exists only
  // in the working file, and C has a sub-storage but no contents stream.
  AddSubStorage(*m_document.GetSavedStorage(), "a.jpg", kGuidA);
  AddStream(*m_document.GetSavedStorage(), "a.jpg", "saved bytes");
  AddSubStorage(*m_document.GetTempStorage(), "a.jpg", kGuidA);
  AddStream(*m_document.GetTempStorage(), "a.jpg", "working bytes");
  AddSubStorage(*m_document.GetTempStorage(), "b.png", kGuidB);
  AddStream(*m_document.GetTempStorage(), "b.png", "new bytes");
  AddSubStorage(*m_document.GetTempStorage(), "c.pdf", kGuidC);
  std::string error;
  EXPECT_EQ(ReadOut(Lower(kGuidA), true, error), "saved bytes");
  EXPECT_EQ(ReadOut(kGuidB, true, error), "new bytes");
  ReadOut(kGuidC, false, error);
  // The sub-storage of C was found, so the message can name c.pdf rather than the GUID that was
  // asked for.
  EXPECT_EQ(error, "Unable to open linked attachment stream for c.pdf");
}

TEST_F(AttachmentFileTest, DeleteRemovesTheWorkingSubStorageOrRemembersTheGuid)
{
  Open();
  FakeWorkbook& inWorking = Attach(m_document, "new", kGuidA, 0, "1");
  Attach(m_document, "old", kGuidB, 0, "2");
  (void)inWorking;
  // One attachment lives only in the working file and the other only in the saved file, which
  // leads Attachments_Delete down two different ways.
  AddSubStorage(*m_document.GetTempStorage(), "new.jpg", kGuidA);
  AddSubStorage(*m_document.GetSavedStorage(), "old.jpg", kGuidB);
  const int counter = m_document.GetAttachColl()->GetChangeCounter();
  std::string error;
  // A GUID that no attachment has also returns 1, but leaves the collection and its change counter
  // alone. The return value therefore does not tell whether something was deleted.
  EXPECT_EQ(m_document.Attachments_Delete(kGuidC, error), 1);
  EXPECT_EQ(m_document.GetAttachColl()->GetCount(), 2);
  EXPECT_EQ(m_document.GetAttachColl()->GetChangeCounter(), counter);
  EXPECT_EQ(m_document.Attachments_Delete(kGuidA, error), 1);
  std::string name;
  EXPECT_FALSE(FindAttachmentByGuid(kGuidA, *Attachments(*m_document.GetTempStorage()), name));
  // The sub-storage in the working file is destroyed at once, so there is nothing to remember for
  // later.
  EXPECT_TRUE(m_document.GetRemovedAttachments().empty());
  EXPECT_EQ(m_document.Attachments_Delete(kGuidB, error), 1);
  // An attachment outside the working file is noted by its GUID instead, and CopyAttachments can
  // then leave it out.
  EXPECT_EQ(m_document.GetRemovedAttachments(), std::vector<std::string>{kGuidB});
  EXPECT_EQ(m_document.GetAttachColl()->GetCount(), 0);
  // Two of the three calls removed an attachment, and each of those raised the counter by one.
  EXPECT_EQ(m_document.GetAttachColl()->GetChangeCounter(), counter + 2);
}

TEST_F(AttachmentFileTest, SetLogoRefusesADocumentWithCompoundFiles)
{
  Open();
  Attach(m_document, "logo", kGuidA, 0, "1");
  const std::filesystem::path image = m_folder / "logo.png";
  // The image file exists, so the refusal below cannot come from a missing file.
  WriteFileBytes(image, {1, 2, 3});
  EXPECT_FALSE(m_document.Attachments_SetLogo(image.string()));
  EXPECT_EQ(m_document.GetAttachColl()->GetCount(), 1);
}

TEST_F(AttachmentStorageTest, SetLogoKeepsTheOldLogoWhenTheFileIsMissing)
{
  // This document has no compound files open, so the call is not refused for that reason and the
  // missing file decides. The old logo may go only once a new one can take its place.
  CCasebookDoc document;
  Attach(document, "brand", kGuidA, 0, "1");
  EXPECT_FALSE(document.Attachments_SetLogo((m_folder / "missing.png").string()));
  EXPECT_EQ(document.GetAttachColl()->GetCount(), 1);
}

class ReplaceGuidsTest : public AttachmentFileTest {
protected:
  // Two attachments in the saved file, written there with their directory.
  void Prepare()
  {
    Open();
    Attach(m_document, "a", kGuidA, 0, "1");
    Attach(m_document, "b", kGuidB, 0, "2");
    AddSubStorage(*m_document.GetSavedStorage(), "a.jpg", kGuidA);
    AddSubStorage(*m_document.GetSavedStorage(), "b.jpg", kGuidB);
    std::string error;
    ASSERT_TRUE(m_document.WriteAttachments(*m_document.GetSavedStorage(), false, error)) << error;
    // Committing here gives the saved file a settled state with the old GUIDs, so a later revert
    // has something definite to return to.
    ASSERT_TRUE(m_document.CommitSavedStorage(error)) << error;
    // Property 25 holds the casebook's own GUID; a known value lets the tests see whether it was
    // replaced or kept.
    m_document.SetDocProperty(25, kGuidC);
  }

  std::vector<std::string> Broadcasts(int attachment)
  {
    // The fake workbook records each notice it receives in order, so the list shows both which
    // notices were sent and in what sequence.
    return dynamic_cast<FakeWorkbook&>(*m_document.GetAttachColl()->GetAt(attachment)).broadcasts;
  }
  std::vector<std::string>& WorkbookBroadcasts()
  {
    return dynamic_cast<FakeWorkbook&>(*m_document.GetWrkBk()).broadcasts;
  }

  std::string SavedGuid(const std::string& name)
  {
    std::string guid;
    EXPECT_TRUE(GetAttachmentGuid(*Attachments(*m_document.GetSavedStorage()), name, guid));
    return guid;
  }
};

TEST_F(ReplaceGuidsTest, GivesEveryAttachmentAndTheCasebookNewGuids)
{
  Prepare();
  const std::string directory = Directory(*m_document.GetSavedStorage());
  std::map<std::string, std::string> replaced;
  std::string error;
  ASSERT_TRUE(m_document.Exec_ReplaceAttachmentGuids(replaced, error)) << error;
  ASSERT_EQ(replaced.size(), 2u);
  // The map is keyed by the old GUID in its original upper-case text and gives the new one. at()
  // throws if an attachment was passed over.
  const std::string newA = replaced.at(kGuidA);
  const std::string newB = replaced.at(kGuidB);
  EXPECT_TRUE(IsGuidText(newA));
  EXPECT_NE(newA, kGuidA);
  EXPECT_EQ(m_document.GetAttachColl()->GetAt(0)->Qry_Property(60), newA);
  EXPECT_EQ(m_document.GetAttachColl()->GetAt(1)->Qry_Property(60), newB);
  EXPECT_EQ(SavedGuid("a.jpg"), Lower(newA));
  EXPECT_EQ(SavedGuid("b.jpg"), Lower(newB));
  EXPECT_TRUE(IsGuidText(m_document.GetDocProperty(25)));
  EXPECT_NE(m_document.GetDocProperty(25), kGuidC);
  EXPECT_EQ(Broadcasts(0), std::vector<std::string>{"GUIDS_ATTACH_REPLACED:"});
  EXPECT_EQ(Broadcasts(1), std::vector<std::string>{"GUIDS_ATTACH_REPLACED:"});
  EXPECT_EQ(WorkbookBroadcasts(),
            (std::vector<std::string>{"GUIDS_ATTACH_REPLACED:", "GUIDS_PRE_REPLACE:", "GUIDS_NOW_REPLACE:"}));
  // The attachments' directory is written again from the collection; the change is committed.
  std::string expected = directory;
  // The expected text is the old directory with only the two GUIDs exchanged, so names, types,
  // counters and orders must all come out unchanged.
  expected.replace(expected.find(kGuidA), kGuidA.size(), newA);
  expected.replace(expected.find(kGuidB), kGuidB.size(), newB);
  EXPECT_EQ(Directory(*m_document.GetSavedStorage()), expected);
  // Revert discards whatever was not committed, so finding the new GUID afterwards proves that the
  // replacement reached the file.
  ASSERT_EQ(m_document.GetSavedStorage()->Revert(), storage::Status::Ok);
  EXPECT_EQ(SavedGuid("a.jpg"), Lower(newA));
}

TEST_F(ReplaceGuidsTest, TheSavedAttachmentWorkbooksCarryTheirNewGuids)
{
  Prepare();
  std::map<std::string, std::string> replaced;
  std::string error;
  ASSERT_TRUE(m_document.Exec_ReplaceAttachmentGuids(replaced, error)) << error;
  // Neither command counter nor order changed, yet each stored workbook must hold the GUID its
  // sub-storage now carries, or the next load could not find its bytes.
  CCasebookDoc loaded;
  // A new document has no attachments in memory, so the GUIDs checked below must come from the
  // file.
  ASSERT_TRUE(loaded.LoadAttachments(*m_document.GetSavedStorage(), false, false, error));
  ASSERT_EQ(loaded.GetAttachColl()->GetCount(), 2);
  EXPECT_EQ(loaded.GetAttachColl()->GetAt(0)->Qry_Property(60), replaced.at(kGuidA));
  EXPECT_EQ(loaded.GetAttachColl()->GetAt(1)->Qry_Property(60), replaced.at(kGuidB));
}

TEST_F(ReplaceGuidsTest, AFailedWriteLeavesFileAndPropertiesAsBefore)
{
  Prepare();
  // The casebook's main workbook refuses to be stored. The forward notices have gone out by then,
  // so the document has to undo the exchange and not merely stop early.
  dynamic_cast<StandInWorkbook&>(*m_document.GetWrkBk()).failStoring = true;
  std::map<std::string, std::string> replaced;
  std::string error;
  EXPECT_FALSE(m_document.Exec_ReplaceAttachmentGuids(replaced, error));
  EXPECT_EQ(SavedGuid("a.jpg"), Lower(kGuidA));
  EXPECT_EQ(SavedGuid("b.jpg"), Lower(kGuidB));
  EXPECT_EQ(m_document.GetDocProperty(25), kGuidC);
  EXPECT_EQ(m_document.GetAttachColl()->GetAt(0)->Qry_Property(60), kGuidA);
  EXPECT_EQ(m_document.GetAttachColl()->GetAt(1)->Qry_Property(60), kGuidB);
  // Forward and reverse notices: each attachment twice, the workbook the two reverse ones after the
  // forward ones.
  EXPECT_EQ(Broadcasts(0), (std::vector<std::string>{"GUIDS_ATTACH_REPLACED:", "GUIDS_ATTACH_REPLACED:"}));
  // Three forward notices are followed by two reverse ones; GUIDS_PRE_REPLACE is sent only on the
  // way forward.
  EXPECT_EQ(WorkbookBroadcasts(),
            (std::vector<std::string>{"GUIDS_ATTACH_REPLACED:", "GUIDS_PRE_REPLACE:", "GUIDS_NOW_REPLACE:",
                                      "GUIDS_ATTACH_REPLACED:", "GUIDS_NOW_REPLACE:"}));
}

}  // namespace
}  // namespace casebook_attachment_storage_test
