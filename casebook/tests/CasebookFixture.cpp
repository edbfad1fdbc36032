/*
 * Builds the files and surroundings that casebook tests work on: casebooks written by the document
 * itself, bare storages, altered headers and a file held open by a second process. The fixture
 * replaces the storage retry pause with one that only records, and its destructor puts the former
 * one back. WriteCasebook writes a complete file before patching its header, while
 * SetContentsFormat alters a finished file. HeldByAnotherProcess keeps a forked child in step
 * through two pipes.
 */
#include "CasebookFixture.h"

#include "core/base/ProductIdentity.h"
#include "core/settings/kAppdataPath.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

// The pause fills m_pauses through the captured this. That member is declared before
// m_previousPause, so it already exists when the pause is installed here.
CasebookFixture::CasebookFixture()
    : m_previousPause(SetStorageRetryPause([this](std::chrono::milliseconds pause) { m_pauses.push_back(pause); }))
{
  m_strings.Set(6786, "Error %1 - ");
  m_strings.Set(6795, "%1 activity failed in storage object %2\n%3");
  m_strings.Set(8472, "READ ONLY");
  m_strings.Set(5881, "%1 is unable to open file\n%2\ndue to version incompatibilities.");
  m_strings.Set(8504, "%1 is unable to open additional documents.");
}

CasebookFixture::~CasebookFixture()
{
  // Runs before the members are destroyed, so the recording pause is out of use before m_pauses
  // goes.
  SetStorageRetryPause(m_previousPause);
}

// ASSERT_ macros need a function that returns void, so the steps sit in a lambda. A failure leaves
// only the lambda, and the path is returned regardless.
std::string CasebookFixture::WriteCasebook(const std::filesystem::path& path, const std::string& docType,
                                           const std::string& product)
{
  // The writing stops at its first failure; the test then fails on the missing or partial file.
  [&] {
    std::filesystem::create_directories(path.parent_path());
    std::unique_ptr<storage::Storage> root;
    const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
    ASSERT_EQ(storage::Storage::Create(path, storage::CreateDisposition::Replace, options, root), storage::Status::Ok);
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Page 1").properties = {{82, "1"}};
    workbook->Add("Scene 1").properties = {{82, "3"}};
    CCasebookDoc document(std::move(workbook));
    document.SetDocProperty(CCasebookDoc::kPropDocType, docType);
    std::string error;
    ASSERT_TRUE(document.WriteContents(*root, error)) << error;
    if (product != "Moravel") {
      // The product name field lies at offset 12 of the header.
      std::unique_ptr<storage::Stream> contents;
      ASSERT_EQ(root->OpenStream("Contents", storage::Access::ReadWrite, contents), storage::Status::Ok);
      // Zero-filled, then given at most 31 characters, so the name stays terminated and nothing of
      // the old one remains: "Abc" puts 3 letters and 29 zeros into bytes 12 to 43.
      char field[32] = {};
      std::strncpy(field, product.c_str(), sizeof field - 1);
      ASSERT_EQ(contents->Seek(12, storage::SeekOrigin::Begin), storage::Status::Ok);
      ASSERT_EQ(contents->Write(field, sizeof field), storage::Status::Ok);
    }
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }();
  return path.string();
}

std::string CasebookFixture::WriteBareStorage(const std::filesystem::path& path)
{
  std::unique_ptr<storage::Storage> root;
  const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
  EXPECT_EQ(storage::Storage::Create(path, storage::CreateDisposition::FailIfExists, options, root),
            storage::Status::Ok);
  return path.string();
}

std::vector<std::filesystem::path> CasebookFixture::WorkFiles() const
{
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error code, a missing folder gives an empty result instead of an exception.
  // Subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(kAppdataPath().GetAppDataFolder(), error))
    if (entry.is_regular_file())
      files.push_back(entry.path());
  return files;
}

std::vector<BYTE> ReadFileBytes(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SetContentsFormat(const std::string& path, BYTE version)
{
  std::unique_ptr<storage::Storage> root;
  const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
  ASSERT_EQ(storage::Storage::Open(path, options, root), storage::Status::Ok);
  std::unique_ptr<storage::Stream> contents;
  ASSERT_EQ(root->OpenStream("Contents", storage::Access::ReadWrite, contents), storage::Status::Ok);
  ASSERT_EQ(contents->Write(&version, 1), storage::Status::Ok);
  contents.reset();
  ASSERT_EQ(root->Commit(), storage::Status::Ok);
}

std::string StorageErrorStart(const std::string& activity, const std::string& object, storage::Status status)
{
  // Spells out what strings 6786 and 6795 give once filled in, so a change to either text in the
  // fixture's constructor must be repeated here.
  return "Error 6795 - " + activity + " activity failed in storage object " + object + "\n" +
         storage::StatusText(status) + " [" + kControlName + kFullVersionText + "@15-";
}

HeldByAnotherProcess::HeldByAnotherProcess(const std::string& path)
{
  // On failure m_child stays -1 and Held() is false; the destructor then only closes the
  // descriptors that were opened.
  if (::pipe(m_ready) != 0 || ::pipe(m_done) != 0)
    return;
  m_child = ::fork();
  if (m_child == 0) {
    std::unique_ptr<storage::Storage> held;
    const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, true};
    const char opened = storage::Succeeded(storage::Storage::Open(path, options, held)) ? '1' : '0';
    [[maybe_unused]] ssize_t io = ::write(m_ready[1], &opened, 1);
    char finished = 0;
    // Blocks until the destructor writes to m_done, which keeps `held` alive. _exit then ends the
    // child without running the exit handlers and destructors copied from the test process.
    io = ::read(m_done[0], &finished, 1);
    ::_exit(0);
  }
  char opened = 0;
  // Waits for the child's report, so the file is already held when the constructor returns with
  // Held() true.
  m_held = m_child > 0 && ::read(m_ready[0], &opened, 1) == 1 && opened == '1';
}

HeldByAnotherProcess::~HeldByAnotherProcess()
{
  if (m_child > 0) {
    // Releases the child from its read; waiting for its exit afterwards means the file is free
    // again once the destructor returns.
    [[maybe_unused]] ssize_t io = ::write(m_done[1], "x", 1);
    int status = 0;
    ::waitpid(m_child, &status, 0);
  }
  for (int fd : {m_ready[0], m_ready[1], m_done[0], m_done[1]})
    if (fd >= 0)
      ::close(fd);
}
