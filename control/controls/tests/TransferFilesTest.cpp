/*
 * Stores casebooks to files and loads them back, checking the reported result and what is left on
 * disk. In each store call, a third argument of true skips the check for an existing target, and a
 * fourth of true also puts the forms master's bytes into the file. Failures are matched by message
 * number and by parts of the text, so wording outside those parts is left open. Tests that need a
 * process limit or a closed folder run those steps through RunUnprivileged, while the kill test
 * forks its own child.
 */
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/OlefileListing.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/StoredStreams.h"
#include "core/globals/CurrentGlobals.h"
#include "storage/Status.h"
#include "tests/support/Unprivileged.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
  // A file that cannot be opened gives an empty string, so comparing the result with expected text
  // also fails when the file is missing.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TransferFilesTest : public ControlFixture {};

TEST_F(TransferFilesTest, StoringWritesANewCompoundFileThatLoadsBack)
{
  CCasebookDoc original;
  FillCasebook(original, 1, 2);
  const fs::path path = m_folder / "stored.zqt";
  const kResult stored = StoreCasebookToFile(original, path.string(), false, false);
  ASSERT_TRUE(stored.m_ok) << stored.m_msgText;
  const std::vector<std::string> listing = OlefileListing(path);
  ASSERT_EQ(listing.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // same form is used for the message texts below.
  EXPECT_EQ(listing[0].rfind("f Contents ", 0), 0u) << listing[0];

  // Loading into a second, fresh document means the comparison sees only what went through the
  // file.
  CCasebookDoc loaded;
  const kResult result = LoadCasebookFromPath(loaded, path.string());
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  EXPECT_TRUE(SameCasebook(original, loaded));
}

TEST_F(TransferFilesTest, StoringNeverOverwritesAnExistingFile)
{
  CCasebookDoc document;
  FillCasebook(document, 0, 1);
  const fs::path path = m_folder / "existing.zqt";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // store looks for the file.
  std::ofstream(path) << "keep me";
  const kResult result = StoreCasebookToFile(document, path.string(), false, false);
  EXPECT_EQ(result.m_msgNumber, 5681u);
  EXPECT_EQ(result.m_msgText.rfind(
                ErrorStart(5681, "File '" + path.string() + "' already exists") + " " + LocationStart(23), 0),
            0u)
      << result.m_msgText;
  EXPECT_EQ(ReadAll(path), "keep me");
  // A caller that skips the probe replaces it.
  ASSERT_TRUE(StoreCasebookToFile(document, path.string(), true, false).m_ok);
  // A listing of one entry shows that the plain text has given way to a compound file.
  EXPECT_EQ(OlefileListing(path).size(), 1u);
}

// The hidden files a store writes beside its target: its part file and the compound file's images.
std::vector<std::string> HiddenFiles(const fs::path& folder)
{
  std::vector<std::string> names;
  // The iterator skips the "." and ".." entries, which would otherwise count as hidden files. Its
  // order is unspecified, which does not matter while callers compare with an empty list.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().front() == '.')
      names.push_back(entry.path().filename().string());
  return names;
}

// A child stores the casebook again and again until it is killed, after a different while each round;
// the next store sweeps whatever the killed one left, and the target is whole or absent throughout.
TEST_F(TransferFilesTest, AStoreKilledMidWayLeavesNothingBehindForGood)
{
  CCasebookDoc document;
  FillCasebook(document, 4, 12);
  const fs::path path = m_folder / "killed.zqt";
  for (const int delayMs : {2, 5, 11, 23, 47}) {
    // The child starts with a copy of all unwritten stdio output and could write it a second time,
    // so the buffers are emptied before the fork.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop, so it cannot return into the test framework and run the
    // remaining tests a second time.
    if (child == 0)
      for (;;)
        StoreCasebookToFile(document, path.string(), true, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, SIGKILL);
    // SIGKILL cannot be caught, so no cleanup code of the child runs. Waiting for it makes sure
    // that it has ended, and no longer writes, before the folder is examined.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // In the first round the child may die before its first store finishes, so a missing target is
    // accepted. Later rounds start with the file that the previous round's last store wrote.
    if (fs::exists(path)) {
      CCasebookDoc loaded;
      EXPECT_TRUE(LoadCasebookFromPath(loaded, path.string()).m_ok) << delayMs << " ms: a torn target";
    }
    const kResult stored = StoreCasebookToFile(document, path.string(), true, false);
    ASSERT_TRUE(stored.m_ok) << stored.m_msgText;
    EXPECT_EQ(HiddenFiles(m_folder.Path()), std::vector<std::string>{}) << "after a kill at " << delayMs << " ms";
  }
}

// Past the file-size limit the commit fails with EFBIG: the failure names the limit, not a limit of the
// format, as a failed create names its cause, neither the target nor a part file is left, and the
// limit's signal, left to its default, does not end the program.
TEST_F(TransferFilesTest, AStorePastTheFileSizeLimitSaysWhy)
{
  CCasebookDoc document;
  FillCasebook(document, 4, 12);
  const fs::path path = m_folder / "limited.zqt";
  RunUnprivileged({m_folder.Path()}, [&] {
    std::signal(SIGXFSZ, SIG_DFL);
    // The soft and the hard limit are both 1024 bytes. An unprivileged process cannot raise its
    // hard limit again, so the limit stays for the rest of that process's life and must not be set
    // outside this callback.
    const rlimit limit{1024, 1024};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const kResult result = StoreCasebookToFile(document, path.string(), true, false);
    EXPECT_EQ(result.m_msgNumber, 7912u);
    EXPECT_NE(result.m_msgText.find("the file passes the size limit set for this program"), std::string::npos)
        << result.m_msgText;
    EXPECT_EQ(result.m_msgText.find(storage::StatusText(storage::Status::FileTooLarge)), std::string::npos)
        << result.m_msgText;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(HiddenFiles(m_folder.Path()), std::vector<std::string>{});
  });
}

TEST_F(TransferFilesTest, AStoreWithTheZerurizMasterCarriesTheMastersBytes)
{
  const fs::path forms = CurrentFormsFolder();
  fs::create_directories(forms);
  // The 13 bytes include a zero and 0xFF, so a copy that treated them as text would show: stopping
  // at the zero would leave 3 bytes.
  const std::vector<std::uint8_t> master = {'K', 'V', 'D', 0, 1, 2, 0xFF, 'm', 'a', 's', 't', 'e', 'r'};
  WriteFileBytes(forms / "Main Forms.brfs", master);
  CCasebookDoc document;
  FillCasebook(document, 1, 2);
  // The property holds only the file name; the store finds the file in the current forms folder,
  // where it was written above.
  document.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Main Forms.brfs");
  const fs::path path = m_folder / "master.zqt";
  const kResult result = StoreCasebookToFile(document, path.string(), true, true);
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  const StreamMap streams = Streams(ReadFileBytes(path));
  // Checked first because at() throws when the stream is missing.
  ASSERT_EQ(streams.count("ZerurizMaster/Contents"), 1u);
  EXPECT_EQ(streams.at("ZerurizMaster/Contents"), master);
  CCasebookDoc loaded;
  ASSERT_TRUE(LoadCasebookFromPath(loaded, path.string()).m_ok);
  EXPECT_TRUE(SameCasebook(document, loaded));

  // Without the master's file the store fails and leaves no file behind.
  fs::remove(forms / "Main Forms.brfs");
  // A new target name is needed: master.zqt still exists from the first store and would hide
  // whether the failed one left a file.
  const fs::path without = m_folder / "without.zqt";
  const kResult failed = StoreCasebookToFile(document, without.string(), true, true);
  EXPECT_EQ(failed.m_msgNumber, 7905u);
  EXPECT_EQ(failed.m_msgText.rfind(ErrorStart(7905, "Error writing the forms workbook to storage"), 0), 0u)
      << failed.m_msgText;
  // Together with the prefix test this fixes both ends of the text, the general failure first and
  // its cause with the file name last.
  EXPECT_TRUE(failed.m_msgText.ends_with(" Failure occurred loading the zeruriz file (Main Forms.brfs)"))
      << failed.m_msgText;
  EXPECT_FALSE(fs::exists(without));
}

TEST_F(TransferFilesTest, AProbeThatCannotLookIntoTheFolderFails)
{
  const fs::path closed = m_folder / "closed";
  fs::create_directories(closed);
  RunUnprivileged({m_folder.Path()}, [&] {
    // With no rights on the folder, a name inside it cannot be looked up. A privileged user would
    // pass this barrier, hence the unprivileged run.
    fs::permissions(closed, fs::perms::none);
    CCasebookDoc document;
    const kResult result = StoreCasebookToFile(document, (closed / "new.zqt").string(), false, false);
    EXPECT_EQ(result.m_msgNumber, 5681u);
    EXPECT_EQ(result.m_msgText.rfind(ErrorStart(5681, "Unable to check whether the file exists (error 5)"), 0), 0u)
        << result.m_msgText;
    // The rights are restored first, because without them the existence check could not see into
    // the folder either.
    fs::permissions(closed, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(closed / "new.zqt"));
  });
}

TEST_F(TransferFilesTest, AMissingPathIsReadAsAFlatFileAndNamedInTheFailure)
{
  CCasebookDoc document;
  const std::string path = (m_folder / "missing.zqt").string();
  const kResult result = LoadCasebookFromPath(document, path);
  EXPECT_EQ(result.m_msgNumber, 5195u);
  EXPECT_EQ(result.m_msgText.rfind(ErrorStart(5195, "File open error: 2, 2") + " " + LocationStart(23), 0), 0u)
      << result.m_msgText;
  EXPECT_NE(result.m_msgText.find(" (" + path + ") "), std::string::npos) << result.m_msgText;
}

TEST_F(TransferFilesTest, AFlatFileGoesToTheFlatReader)
{
  const fs::path path = m_folder / "flat.kvd";
  // A compound file begins with a fixed signature, which this text lacks.
  std::ofstream(path) << "a flat casebook of older days";
  CCasebookDoc document;
  const kResult result = LoadCasebookFromPath(document, path.string());
  EXPECT_EQ(result.m_msgNumber, 5677u);
  EXPECT_NE(result.m_msgText.find(LocationStart(23)), std::string::npos) << result.m_msgText;
}

TEST_F(TransferFilesTest, ACompoundFileHeldByAnotherProcessIsNotOpened)
{
  const std::string path = WriteCasebook(m_folder / "held.zqt");
  // The holder must stay in scope until the end of the test, since both loads below depend on its
  // hold. If it did not get the file, they could succeed and the failure would point to the wrong
  // place.
  HeldByAnotherProcess holder(path);
  ASSERT_TRUE(holder.Held());
  CCasebookDoc document;
  const kResult result = LoadCasebookFromPath(document, path);
  EXPECT_EQ(result.m_msgNumber, 7917u);
  EXPECT_EQ(result.m_msgText.rfind(ErrorStart(7917, "File '" + path + "' open failed - " +
                                                        storage::StatusText(storage::Status::ShareViolation)),
                                   0),
            0u)
      << result.m_msgText;
  EXPECT_NE(result.m_msgText.find(LocationStart(23)), std::string::npos);

  // The second entry point has no kResult: it reports the same refusal by a null pointer and the
  // error string.
  std::string error;
  EXPECT_EQ(LoadWorkbookFromCasebookFile(path, error), nullptr);
  EXPECT_NE(error.find("File '" + path + "' open failed - "), std::string::npos) << error;
}

TEST_F(TransferFilesTest, TheWorkbookOfACasebookFileIsHandedOver)
{
  const std::string path = WriteCasebook(m_folder / "book.zqt");
  // The live count is compared as a difference, so workbooks that exist before the load do not
  // matter.
  const int before = FakeWorkbook::Live();
  std::string error;
  std::unique_ptr<CObject> workbook = LoadWorkbookFromCasebookFile(path, error);
  ASSERT_NE(workbook, nullptr) << error;
  EXPECT_EQ(error, "");
  // The document that read it is gone and did not take the workbook with it.
  EXPECT_EQ(FakeWorkbook::Live(), before + 1);
  // This pointer only borrows the object; the unique_ptr above still owns it.
  auto* handed = dynamic_cast<StandInWorkbook*>(workbook.get());
  ASSERT_NE(handed, nullptr);
  ASSERT_EQ(handed->GetDrawingCount(), 2);
  // "Scene 1" is found under 2, so the number passed to Lookup is not the one in the name.
  EXPECT_EQ(handed->Lookup(2)->GetName(), "Scene 1");
}

}  // namespace
