/*
 * Runs the send-mail command of a casebook against a mail program that records the attachment path
 * instead of sending anything. The recorder opens the attachment during the call, because the
 * command may delete the copy once the call has failed. The tests then compare the casebook's
 * path, modified flag, save-copy mode and files with their state before the command. Flags in the
 * fixture choose whether the mail program is missing, refuses to start or throws, and they must be
 * set before OnFileSendMail is called.
 */
#include "casebook/tests/SaveFixture.h"
#include "core/settings/kAppdataPath.h"
#include "shell/MailProgram.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace send_mail_test {
namespace {

namespace fs = std::filesystem;

class SendMailTest : public SaveFixture {
protected:
  SendMailTest()
  {
    shell::MailProgram recorder;
    recorder.available = [this] { return available; };
    recorder.composeWithAttachment = [this](const std::string& path) {
      // The path is noted before the throw below, so a test can still look for the copy after a
      // crash.
      attached.push_back(path);
      copyReadable = ReadableCasebook(path);
      if (throwOnCompose)
        throw std::runtime_error("mail program crashed");
      // 0 means the program started; another value is an errno code whose text ends up in the
      // message.
      return startError;
    };
    // The hook is global and its lambdas use this fixture, so the destructor must put the previous
    // one back.
    m_previousMail = shell::SetMailProgram(recorder);
    m_strings.Set(61824, "No mail program is set up on this computer, so the document cannot be sent.");
    m_strings.Set(61826, "The mail program could not be started: %1");
  }
  ~SendMailTest() override { shell::SetMailProgram(m_previousMail); }

  // Whether the file opens as a casebook holding the form page "Page 1".
  static bool ReadableCasebook(const std::string& path)
  {
    CCasebookDoc reader;
    // The order of the conditions matters: the workbook is asked for only after the file has
    // opened, and the page only if there is a workbook.
    return reader.OpenCompoundFile(path) && reader.GetWrkBk() && reader.GetWrkBk()->LookupByName("Page 1");
  }
  // The entries of the work folder.
  static std::vector<fs::path> WorkEntries()
  {
    std::vector<fs::path> entries;
    std::error_code error;
    // With the error code a missing work folder gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(kAppdataPath().GetAppDataFolder(), error))
      entries.push_back(entry.path());
    return entries;
  }

  bool available = true;
  bool throwOnCompose = false;
  int startError = 0;
  bool copyReadable = false;
  std::vector<std::string> attached;
  MessageBoxRecorder m_boxes;

private:
  shell::MailProgram m_previousMail;
};

TEST_F(SendMailTest, TheMailProgramGetsASavedCopyAndTheDocumentKeepsItsStateAndFiles)
{
  // An unmodified and a modified casebook must both come out of the command as they went in. Each
  // pass has its own file name.
  for (const bool modified : {false, true}) {
    SCOPED_TRACE(modified ? "modified" : "unmodified");
    const fs::path path = m_folder / (modified ? "changed.zqt" : "case.zqt");
    std::unique_ptr<CCasebookDoc> casebook = SavedCasebook(path);
    // The bytes and the working file are noted before the command, as the baseline for the
    // comparisons after it.
    const std::vector<BYTE> savedBytes = ReadFileBytes(path);
    const std::string working = WorkingFile(*casebook);
    casebook->SetModifiedFlag(modified);
    attached.clear();

    casebook->OnFileSendMail();

    ASSERT_EQ(attached.size(), 1u);
    EXPECT_TRUE(copyReadable) << "the copy was complete when the mail program got it";
    const fs::path copy = attached[0];
    EXPECT_EQ(copy.filename(), path.filename()) << "the attachment is named after the document";
    // The copy lies two levels down: work folder, temporary folder, then the file. The own folder
    // lets it keep the document's file name.
    EXPECT_EQ(copy.parent_path().parent_path(), fs::path(kAppdataPath().GetAppDataFolder()));
    // A result of 0 from rfind with start 0 means that the folder name begins with "tmp!".
    EXPECT_EQ(copy.parent_path().filename().string().rfind("tmp!", 0), 0u) << "a temporary folder the purge knows";
    EXPECT_TRUE(fs::exists(copy)) << "kept for the mail program to read";
    EXPECT_EQ(casebook->IsModified(), modified);
    EXPECT_FALSE(casebook->IsSaveCopyMode());
    EXPECT_EQ(casebook->GetPathName(), path.string());
    EXPECT_EQ(WorkingFile(*casebook), working);
    EXPECT_EQ(ReadFileBytes(path), savedBytes) << "the document's own file is untouched";
  }
  EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(SendMailTest, ANewCasebookIsSentUnderItsTitle)
{
  // The attachment name is the last path component of the title, with .zqt added if it has no
  // extension. So "../../etc/passwd" first gives "passwd" and then "passwd.zqt", and the copy
  // cannot land outside its folder. An empty title falls back to "Document.zqt".
  struct TitleCase {
    const char* name;
    const char* title;
    const char* attachment;
  };
  const TitleCase cases[] = {
      {"a title with an extension", "Smith 2026.zqt", "Smith 2026.zqt"},
      {"a title without one", "Casebook1", "Casebook1.zqt"},
      {"a title naming a path", "../../etc/passwd", "passwd.zqt"},
      {"no title", "", "Document.zqt"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CCasebookDoc> casebook = NewCasebook();
    casebook->SetTitle(c.title);
    attached.clear();
    casebook->OnFileSendMail();
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(fs::path(attached[0]).filename().string(), c.attachment);
    EXPECT_TRUE(copyReadable);
    // Sending must not give a new casebook a file of its own.
    EXPECT_TRUE(casebook->GetPathName().empty());
  }
}

TEST_F(SendMailTest, WithoutAMailProgramNothingIsSavedAndTheUserIsTold)
{
  std::unique_ptr<CCasebookDoc> casebook = NewCasebook();
  casebook->SetModifiedFlag(true);
  // The listing is taken after the casebook exists, so files made by creating it do not count as a
  // copy.
  const std::vector<fs::path> before = WorkEntries();
  available = false;

  casebook->OnFileSendMail();

  EXPECT_TRUE(attached.empty());
  EXPECT_EQ(WorkEntries(), before) << "no copy was made";
  const std::string text = "No mail program is set up on this computer, so the document cannot be sent.";
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{text});
  // The same text goes to the user and to the log.
  EXPECT_EQ(LogMessages(m_log.Text(), "ERR "), std::vector<std::string>{text});
  EXPECT_TRUE(casebook->IsModified());
  EXPECT_FALSE(casebook->IsSaveCopyMode());
}

TEST_F(SendMailTest, AMailProgramThatDoesNotStartIsReported)
{
  std::unique_ptr<CCasebookDoc> casebook = NewCasebook();
  startError = EACCES;
  casebook->OnFileSendMail();
  ASSERT_EQ(attached.size(), 1u);
  const std::string text = std::string("The mail program could not be started: ") + std::strerror(EACCES);
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{text});
  EXPECT_FALSE(casebook->IsSaveCopyMode());
  // After a failed start the whole temporary folder must be gone, not just the file; after a
  // successful one the copy stays.
  EXPECT_FALSE(fs::exists(fs::path(attached[0]).parent_path())) << "nobody reads the copy";
}

TEST_F(SendMailTest, AThrowingMailStepLeavesLaterSavesWritingTheDocumentsOwnFile)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> casebook = SavedCasebook(path);
  casebook->SetModifiedFlag(true);
  throwOnCompose = true;

  casebook->OnFileSendMail();

  EXPECT_EQ(LogMessages(m_log.Text(), "EXC "),
            std::vector<std::string>{"Exception caught during attempt to send mail"});
  // If the mode stayed on after the exception, the save further down would still be treated as the
  // saving of a copy.
  EXPECT_FALSE(casebook->IsSaveCopyMode());
  EXPECT_TRUE(casebook->IsModified()) << "as before the command";
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_FALSE(fs::exists(attached[0]));
  // The next save is the document's own again: it writes its file and clears the modified flag.
  casebook->GetWrkBk()->LookupByName("Page 1")->SetProperty(2, "after mail");
  ASSERT_TRUE(casebook->OnSaveDocument(path.string())) << casebook->GetLastError();
  EXPECT_FALSE(casebook->IsModified());
  // The casebook is released before the file is opened again, and a fresh reader shows that the
  // value came from disk.
  casebook.reset();
  CCasebookDoc reader;
  ASSERT_TRUE(reader.OpenCompoundFile(path.string()));
  EXPECT_EQ(reader.GetWrkBk()->LookupByName("Page 1")->Qry_Property(2), "after mail");
}

}  // namespace
}  // namespace send_mail_test
