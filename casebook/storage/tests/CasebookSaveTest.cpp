/*
 * Exercises saving a CCasebookDoc to a compound file and checks the result on disk, in the
 * document and in the edit history. A document works on its own working file. The first save moves
 * that file to the chosen path, and later saves either commit into the saved file or, with many
 * new attachments, write it anew and move it into place. The tests tell these routes apart by the
 * "rename" steps that FileStepFaults records, or make a step fail to see what survives. Histories
 * and contents are mostly read back once the document has been destroyed, so they come from the
 * file and not from memory.
 */
#include "casebook/attachments/AttachmentStorage.h"
#include "casebook/storage/StorageHelpers.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/FileStepFaults.h"
#include "casebook/tests/OlefileListing.h"
#include "casebook/tests/RecordingViews.h"
#include "casebook/tests/SaveFixture.h"
#include "core/commands/WindowMessages.h"
#include "tests/support/Unprivileged.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>

namespace casebook_save_test {
namespace {

namespace fs = std::filesystem;

// The top-level elements of the olefile listing ("d Attachments", "f Contents", ...), without sizes.
std::vector<std::string> TopLevel(const fs::path& file)
{
  std::vector<std::string> top;
  for (const std::string& line : OlefileListing(file)) {
    // The path starts after the type letter and blank and ends at the next blank: in "f Contents
    // 120" the blank is found at 10, so 8 characters, "Contents", are taken. A name with a blank
    // in it would be cut short there.
    const std::string path = line.substr(2, line.find(' ', 2) - 2);
    // Paths of nested elements, such as "Attachments/A", hold a slash and are dropped.
    if (path.find('/') == std::string::npos)
      top.push_back(line.substr(0, 2) + path);
  }
  return top;
}

// The olefile lines of the sub-storages of "Attachments".
std::vector<std::string> AttachmentClasses(const fs::path& file)
{
  std::vector<std::string> classes;
  // The slash in the prefix leaves out a line for "Attachments" itself, so only what lies below it
  // counts.
  for (const std::string& line : OlefileClasses(file))
    if (line.rfind("Attachments/", 0) == 0)
      classes.push_back(line);
  return classes;
}

// Adds nothing to the fixture: it gives the tests their suite name and serves as the base of the
// parameterized suite below.
class CasebookSaveTest : public SaveFixture {};

TEST_F(CasebookSaveTest, WithoutAWorkingFileNothingIsSaved)
{
  CCasebookDoc document;
  std::string error;
  EXPECT_FALSE(document.SaveCompound((m_folder / "case.zqt").string(), error));
  EXPECT_FALSE(fs::exists(m_folder / "case.zqt"));
}

TEST_F(CasebookSaveTest, TheFirstSaveMovesTheWorkingFileToThePathAndStartsAFreshOne)
{
  const fs::path path = m_folder / "case.zqt";
  {
    std::unique_ptr<CCasebookDoc> document = NewCasebook();
    AddAttachment(*document, "A", kGuidA);
    // Remembered to show that the move takes this very file away and that the document then works
    // on a file of another name.
    const std::string before = WorkingFile(*document);
    std::string error;
    ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
    EXPECT_EQ(document->GetPathName(), path.string());
    ASSERT_NE(document->GetSavedStorage(), nullptr);
    EXPECT_FALSE(fs::exists(before));
    EXPECT_NE(WorkingFile(*document), "");
    EXPECT_NE(WorkingFile(*document), before);
    EXPECT_FALSE(document->IsEditHistoryPending());
    EXPECT_EQ(TopLevel(path),
              (std::vector<std::string>{"d Attachments", "f Contents", "f EditHistory", "d ZerurizMaster"}));
    EXPECT_EQ(AttachmentClasses(path), std::vector<std::string>{"Attachments/A " + kGuidA});
  }
  // Read after the block has destroyed the document. One save adds one kEditSaved after the
  // kEditCreated of the new casebook.
  EXPECT_EQ(Kinds(HistoryOf(path)), (std::vector<std::int32_t>{kEditCreated, kEditSaved}));
}

TEST_F(CasebookSaveTest, AFirstSaveWhoseMoveFailsKeepsTheWorkingFileAndALaterSaveTriesAgain)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  const std::string working = WorkingFile(*document);
  std::string error;
  {
    // The fault lasts as long as this object, so the block ends it before the second save.
    FileStepFaults faults({{"rename", EIO}});
    EXPECT_FALSE(document->SaveCompound(path.string(), error));
  }
  EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(document->GetSavedStorage(), nullptr);
  EXPECT_EQ(WorkingFile(*document), working);
  // The document takes the path name only from a save that succeeds; here it is still the empty
  // name of a casebook that was never saved.
  EXPECT_EQ(document->GetPathName(), "");

  ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
  EXPECT_NE(document->GetSavedStorage(), nullptr);
  document.reset();
  // The save recorded while the move failed is not recorded twice.
  EXPECT_EQ(Kinds(HistoryOf(path)), (std::vector<std::int32_t>{kEditCreated, kEditSaved}));
}

// Records the positions of the progress dialog as "title:percent".
class RecordedProgress {
public:
  // Replaces only the progress callback and keeps the other services as they were. The old set is
  // copied to m_previous before the change, since the destructor would otherwise put back a
  // callback that points to a dead object.
  RecordedProgress()
  {
    CasebookSaveServices services = GetCasebookSaveServices();
    m_previous = services;
    // The callback captures this object's address, which is why copying is deleted below. Title
    // 5457 at 50 percent is recorded as "5457:50".
    services.progress = [this](UINT title, int percent) {
      positions.push_back(std::to_string(title) + ":" + std::to_string(percent));
    };
    SetCasebookSaveServices(services);
  }
  // Runs also when an ASSERT leaves the test early, so the next test does not call into a
  // destroyed recorder.
  ~RecordedProgress() { SetCasebookSaveServices(m_previous); }
  RecordedProgress(const RecordedProgress&) = delete;
  RecordedProgress& operator=(const RecordedProgress&) = delete;

  std::vector<std::string> positions;

private:
  CasebookSaveServices m_previous;
};

TEST_F(CasebookSaveTest, AMoveAcrossFileSystemsShowsItsProgressUnderSaving)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  RecordedProgress progress;
  // EXDEV is what rename reports when source and target lie on different file systems. The save
  // must then bring the file over in another way and still succeed.
  FileStepFaults crossing({{"rename", EXDEV}});
  std::string error;
  ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
  EXPECT_EQ(progress.positions, std::vector<std::string>{"5458:100"});
  EXPECT_NE(document->GetSavedStorage(), nullptr);
}

TEST_F(CasebookSaveTest, TheNewAttachmentsOfASaveInPlaceShowTheirProgress)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
  AddAttachment(*document, "B", kGuidB);
  AddAttachment(*document, "C", kGuidC);
  RecordedProgress progress;
  std::string error;
  ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
  // Only the two new attachments count, not the one saved before: after the first 1 of 2 gives 50,
  // after the second 2 of 2 gives 100.
  EXPECT_EQ(progress.positions, (std::vector<std::string>{"5457:50", "5457:100"}));
}

// Saving under another name makes a new casebook out of the open one: the first file keeps its
// bytes and GUIDs, while the document and its attachments in the second file get new ones and the
// views are told of the change.
TEST_F(CasebookSaveTest, ASaveUnderANewNameLeavesTheOldFileAndGivesTheNewOneNewIdentities)
{
  const fs::path first = m_folder / "first.zqt";
  const fs::path second = m_folder / "second.zqt";
  {
    std::unique_ptr<CCasebookDoc> document = SavedCasebook(first);
    RecordingFrame frame;
    RecordingView view(&frame);
    document->AddView(&view);
    document->SetDocProperty(25, "11111111-2222-3333-4444-555555555555");
    document->SetDocProperty(36, "1");
    document->SetDocFlags(0x100000 | 0x400000 | 0x1);
    Download(*document);
    const std::vector<BYTE> firstBytes = ReadFileBytes(first);

    std::string error;
    ASSERT_TRUE(document->SaveCompound(second.string(), error)) << error;
    EXPECT_EQ(document->GetPathName(), second.string());
    EXPECT_EQ(ReadFileBytes(first), firstBytes);
    std::unique_ptr<storage::Storage> released;
    // An exclusive open succeeds only if the document no longer holds the first file.
    EXPECT_EQ(storage::Storage::Open(first, {storage::Access::ReadWrite, storage::Share::Exclusive, false}, released),
              storage::Status::Ok);
    // Of the three flags set above, 0x100000 and 0x400000 are cleared by the save and 0x1 is kept.
    EXPECT_EQ(document->GetDocFlags(), 0x1u);
    // The save counts this property up, from "1" to "2", and replaces the GUID in property 25.
    EXPECT_EQ(document->GetDocProperty(36), "2");
    EXPECT_NE(document->GetDocProperty(25), "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(frame.messages, std::vector<UINT>{Messages::kGuidsReplaced});
    // One attachment gives one pair of old and new GUID, which the frame keeps from the message.
    // The old one is compared with SameGuidText, so the test does not depend on how the GUID is
    // spelled.
    ASSERT_EQ(frame.replaced.size(), 1u);
    const std::string newGuid = frame.replaced.begin()->second;
    EXPECT_TRUE(SameGuidText(frame.replaced.begin()->first, kGuidA));
    EXPECT_FALSE(SameGuidText(newGuid, kGuidA));
    EXPECT_EQ(AttachmentClasses(first), std::vector<std::string>{"Attachments/A " + kGuidA});
    // The listing is expected in upper case, so the new GUID is converted before the comparison.
    std::string upper = newGuid;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    EXPECT_EQ(AttachmentClasses(second), std::vector<std::string>{"Attachments/A " + upper});
    // The view is a local declared after the document and dies before it, so it must be taken out
    // while both are alive.
    document->RemoveView(&view);
  }
  EXPECT_EQ(Kinds(HistoryOf(second)), kSavedAgain);
}

TEST_F(CasebookSaveTest, ASaveInPlaceCommitsTheChangesAndDestroysDeletedAttachments)
{
  const fs::path path = m_folder / "case.zqt";
  {
    std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
    AddAttachment(*document, "B", kGuidB);
    std::string error;
    ASSERT_EQ(document->Attachments_Delete(kGuidA, error), 1);
    // The deleted GUID stays on this list until a save succeeds; the save below empties it.
    EXPECT_EQ(document->GetRemovedAttachments(), std::vector<std::string>{kGuidA});
    document->SetDocProperty(2, "changed");
    Download(*document);
    // Without faults the object only records the steps, so the count of renames can be checked.
    FileStepFaults faults;
    ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
    // Nothing was moved: the saved file took the changes by commit.
    EXPECT_EQ(std::count(faults.steps.begin(), faults.steps.end(), "rename"), 0);
    EXPECT_TRUE(document->GetRemovedAttachments().empty());
    EXPECT_EQ(AttachmentClasses(path), std::vector<std::string>{"Attachments/B " + kGuidB});
  }
  CCasebookDoc reader;
  ASSERT_TRUE(reader.OpenCompoundFile(path.string())) << reader.GetLastError();
  EXPECT_EQ(reader.GetDocProperty(2), "changed");
  EXPECT_EQ(Kinds(reader.GetEditHistory()), kSavedAgain);
}

TEST_F(CasebookSaveTest, ASavedFileRemovedBehindTheDocumentIsWrittenAnew)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
  // The document still has the file open at this point, so the save has to notice that the path
  // itself is gone.
  fs::remove(path);
  document->SetDocProperty(2, "changed");
  std::string error;
  ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
  document.reset();
  CCasebookDoc reader;
  ASSERT_TRUE(reader.OpenCompoundFile(path.string())) << reader.GetLastError();
  EXPECT_EQ(reader.GetDocProperty(2), "changed");
  // Written as under a new name: the attachment is there with a new GUID.
  const std::vector<std::string> classes = AttachmentClasses(path);
  ASSERT_EQ(classes.size(), 1u);
  // The name "A" is kept and only the GUID behind it changes.
  EXPECT_EQ(classes[0].rfind("Attachments/A ", 0), 0u);
  EXPECT_NE(classes[0], "Attachments/A " + kGuidA);
}

// A first save stops when the zeruriz file cannot be loaded, before anything appears at the path.
// A save in place goes on in the same case, as the next test shows.
TEST_F(CasebookSaveTest, AFirstSaveNeedsTheZerurizMaster)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  document->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Missing.brfs");
  const std::string working = WorkingFile(*document);
  std::string error;
  EXPECT_FALSE(document->SaveCompound(path.string(), error));
  EXPECT_EQ(error, "Failure occurred loading the zeruriz file (Missing.brfs)");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(WorkingFile(*document), working);
}

TEST_F(CasebookSaveTest, ASaveInPlaceAddsAMissingZerurizMasterAndGoesOnWithoutOne)
{
  const std::string path = WriteCasebook(m_folder / "case.zqt");
  {
    CCasebookDoc document;
    ASSERT_TRUE(document.OpenCompoundFile(path)) << document.GetLastError();
    document.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Missing.brfs");
    std::string error;
    ASSERT_TRUE(document.SaveCompound(path, error)) << error;
    // The save succeeds but leaves out ZerurizMaster. The next save, with a file name that can be
    // loaded, adds it to the same file.
    EXPECT_EQ(TopLevel(path), (std::vector<std::string>{"d Attachments", "f Contents", "f EditHistory"}));
    document.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Z.brfs");
    ASSERT_TRUE(document.SaveCompound(path, error)) << error;
  }
  EXPECT_EQ(TopLevel(path),
            (std::vector<std::string>{"d Attachments", "f Contents", "f EditHistory", "d ZerurizMaster"}));
}

TEST_F(CasebookSaveTest, AnInPlaceSaveWhoseCommitFailsKeepsTheLastCommittedFile)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
  const std::vector<BYTE> before = ReadFileBytes(path);
  document->SetDocProperty(2, "changed");
  std::string error;
  {
    // Fails the commit of the saved file, so the save has already begun when the error comes.
    FileStepFaults faults({{"commit saved", EIO}});
    EXPECT_FALSE(document->SaveCompound(path.string(), error));
  }
  EXPECT_EQ(error.find(StorageErrorStart("Commit", path.string(), storage::Status::WriteFault)), 0u) << error;
  EXPECT_EQ(ReadFileBytes(path), before);
  // The reverted file takes the next save.
  ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
  document.reset();
  CCasebookDoc reader;
  ASSERT_TRUE(reader.OpenCompoundFile(path.string())) << reader.GetLastError();
  // The change was not lost with the failed commit: the document still held it and the second save
  // wrote it.
  EXPECT_EQ(reader.GetDocProperty(2), "changed");
}

TEST_F(CasebookSaveTest, AFileWithoutWritePermissionIsRefusedWith6798AndBothFilesStayAsTheyWere)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
  const std::string working = WorkingFile(*document);
  const std::vector<BYTE> saved = ReadFileBytes(path);
  const std::vector<BYTE> work = ReadFileBytes(working);
  // Permission bits do not stop root, so the check has to run without privileges to mean anything.
  RunUnprivileged({m_folder.Path(), m_globals.Root()}, [&] {
    // Taken away only now, when the document has the file open already. Permissions are checked at
    // opening, so the save must look at the file's own permission to refuse.
    fs::permissions(path, fs::perms::owner_read);
    document->SetDocProperty(2, "changed");
    std::string error;
    EXPECT_FALSE(document->SaveCompound(path.string(), error));
    EXPECT_EQ(error, "This file is read-only.\n(" + path.string() + ")\n\nPlease save the file to another name.");
    EXPECT_EQ(ReadFileBytes(path), saved);
    // The refusal leaves the working file alone too, even though a property was changed just
    // before.
    EXPECT_EQ(ReadFileBytes(working), work);
  });
}

TEST_F(CasebookSaveTest, AWritableFileInAReadOnlyFolderFailsCleanly)
{
  const fs::path folder = m_folder / "locked";
  fs::create_directories(folder);
  const fs::path path = folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
  const std::string working = WorkingFile(*document);
  const std::vector<BYTE> saved = ReadFileBytes(path);
  RunUnprivileged({m_folder.Path(), m_globals.Root()}, [&] {
    // Without write permission on the folder no entry can be created, renamed or removed in it,
    // while the file itself stays writable.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    document->SetDocProperty(2, "changed");
    std::string error;
    EXPECT_FALSE(document->SaveCompound(path.string(), error));
    EXPECT_EQ(ReadFileBytes(path), saved);
    // No half-written or temporary file may be left beside the saved one.
    EXPECT_EQ(FilesIn(folder), std::vector<fs::path>{path});
    // Given back so that the same document can show that it still saves after the failure.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(document->SaveCompound(path.string(), error)) << error;
  });
}

// One pair of attachment counts and the route expected for it; the name becomes part of the test's
// name.
struct RewriteCase {
  const char* name;
  int newAttachments;
  int savedAttachments;
  bool rewrite;
};

// A rewrite needs more than 20 new attachments and more new ones than a third of the saved ones.
// 25 is over 60 / 3 = 20 but not over 90 / 3 = 30; 21 is just over 61 / 3; and 20 fails the first
// condition although it is well over 30 / 3 = 10.
const RewriteCase kRewriteCases[] = {
    {"MoreThanTwentyAndAThird", 25, 60, true},
    {"NotMoreThanAThird", 25, 90, false},
    {"JustOverBoth", 21, 61, true},
    {"NotMoreThanTwenty", 20, 30, false},
};

class WholeRewriteTest : public CasebookSaveTest, public ::testing::WithParamInterface<RewriteCase> {};

// Checks the rule by itself and then the route a real save takes with the same counts.
TEST_P(WholeRewriteTest, TheWorkingFilesNewAttachmentsDecideTheRoute)
{
  const RewriteCase& given = GetParam();
  EXPECT_EQ(CCasebookDoc::NeedsWholeRewrite(given.newAttachments, given.savedAttachments), given.rewrite);

  const fs::path path = m_folder / "case.zqt";
  {
    std::unique_ptr<CCasebookDoc> document = NewCasebook();
    std::string error;
    ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
    // Written straight into the saved storage and committed, so they count as saved. The GUID is
    // the first 24 characters of kGuidC and a 12-digit number; starting at 100000000000 keeps it
    // at 12 digits without padding.
    for (int i = 0; i < given.savedAttachments; ++i)
      AddSubStorage(*document->GetSavedStorage(), "S" + std::to_string(i),
                    kGuidC.substr(0, 24) + std::to_string(100000000000 + i));
    ASSERT_TRUE(document->CommitSavedStorage(error)) << error;
    // These go into the working file and are the new ones that the save has to bring over.
    for (int i = 0; i < given.newAttachments; ++i)
      AddSubStorage(*document->GetTempStorage(), "N" + std::to_string(i),
                    kGuidB.substr(0, 24) + std::to_string(100000000000 + i));
    Download(*document);
    // Created after the first save, whose own rename would otherwise be counted.
    FileStepFaults faults;
    ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
    EXPECT_EQ(std::count(faults.steps.begin(), faults.steps.end(), "rename"), given.rewrite ? 1 : 0);
    EXPECT_NE(document->GetSavedStorage(), nullptr);
    EXPECT_NE(WorkingFile(*document), "");
  }
  // Either route must end with all attachments in the file, for example 25 + 60 = 85.
  EXPECT_EQ(AttachmentClasses(path).size(), static_cast<std::size_t>(given.newAttachments + given.savedAttachments));
  EXPECT_EQ(Kinds(HistoryOf(path)), kSavedAgain);
}

// Names each case by its text instead of its index. GoogleTest accepts only unique names of
// letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Counts, WholeRewriteTest, ::testing::ValuesIn(kRewriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CasebookSaveTest, AFailedWholeRewriteKeepsTheOldFileAndReopensBothFiles)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  std::string error;
  ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
  // 21 new attachments against none saved are over both limits, so the save takes the rewrite
  // route.
  for (int i = 0; i < 21; ++i)
    AddSubStorage(*document->GetTempStorage(), "N" + std::to_string(i),
                  kGuidB.substr(0, 24) + std::to_string(100000000000 + i));
  const std::vector<BYTE> before = ReadFileBytes(path);
  const std::string working = WorkingFile(*document);
  {
    FileStepFaults faults({{"rename", EIO}});
    EXPECT_FALSE(document->SaveCompound(path.string(), error));
  }
  EXPECT_EQ(ReadFileBytes(path), before);
  // The document has both files in use again after the failure, which the next save needs.
  EXPECT_NE(document->GetSavedStorage(), nullptr);
  EXPECT_EQ(WorkingFile(*document), working);
  ASSERT_TRUE(document->SaveCompound(path.string(), error)) << error;
  document.reset();
  EXPECT_EQ(AttachmentClasses(path).size(), 21u);
}

// Unlike a save under a new name, a copy keeps the attachments' GUIDs, and the document stays with
// its own path and files.
TEST_F(CasebookSaveTest, ASaveCopyWritesTheCopyAndKeepsTheDocumentsOwnFiles)
{
  const fs::path path = m_folder / "case.zqt";
  const fs::path copy = m_folder / "copy.zqt";
  {
    std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
    AddAttachment(*document, "B", kGuidB);
    Download(*document);
    const std::vector<BYTE> before = ReadFileBytes(path);
    // Compared as a pointer: the copy must not close and reopen the saved file.
    const storage::Storage* saved = document->GetSavedStorage();
    const std::string working = WorkingFile(*document);
    ASSERT_TRUE(document->SaveCopy(copy.string())) << document->GetLastError();
    EXPECT_EQ(document->GetPathName(), path.string());
    EXPECT_EQ(document->GetSavedStorage(), saved);
    EXPECT_EQ(WorkingFile(*document), working);
    // Attachment B is still only in the working file; writing the copy must not commit it to the
    // document's own file.
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(AttachmentClasses(copy),
              (std::vector<std::string>{"Attachments/A " + kGuidA, "Attachments/B " + kGuidB}));
    EXPECT_EQ(TopLevel(copy),
              (std::vector<std::string>{"d Attachments", "f Contents", "f EditHistory", "d ZerurizMaster"}));
  }
  EXPECT_EQ(Kinds(HistoryOf(copy)), kSavedAgain);
}

TEST_F(CasebookSaveTest, AFailedSaveCopyLeavesNoFileAndKeepsTheWorkingFile)
{
  const fs::path copy = m_folder / "copy.zqt";
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  const std::string working = WorkingFile(*document);
  // Counted to show that the file prepared for the copy is removed when its move fails.
  const std::size_t workFiles = WorkFiles().size();
  {
    FileStepFaults faults({{"rename", EIO}});
    EXPECT_FALSE(document->SaveCopy(copy.string()));
  }
  // SaveCopy has no error parameter; its text is left in GetLastError.
  EXPECT_EQ(document->GetLastError(), std::strerror(EIO));
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(WorkingFile(*document), working);
  EXPECT_EQ(WorkFiles().size(), workFiles);
}

}  // namespace
}  // namespace casebook_save_test
