// The compound files behind an open casebook: the saved file, the temporary working file and the
// opening of a casebook file.

#include "afx/CFileException.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/SavedFileMoves.h"
#include "casebook/storage/StorageErrorText.h"
#include "casebook/storage/StorageHelpers.h"
#include "casebook/templates/CCasebookDocTemplate.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/DocPropertyInt.h"

#include <filesystem>

namespace {

// Both open loops pause after each failed try, the last one included, so an open that never
// succeeds asks for 5 pauses of 500 ms, 2.5 seconds in all.
constexpr int kOpenAttempts = 5;
constexpr std::chrono::milliseconds kOpenRetryPause{500};
constexpr char kAttachmentsStorage[] = "Attachments";
constexpr char kWorkingFileExtension[] = "zqt";
constexpr char kViewOnlyFolder[] = "ViewOnly";
constexpr UINT kStrReadOnly = 8472;
// A working file outlives a session by the hours lifetime unless the document deletes it.
constexpr std::int64_t kDefaultWorkingFileLifetime = 14400;

// Whether a folder of the path is named exactly "ViewOnly"; stored Windows paths split at '\' too.
bool InViewOnlyFolder(const std::string& path)
{
  // The part after the last separator is the file name and does not count, so a file that is
  // itself called ViewOnly does not match.
  const std::size_t fileStart = path.find_last_of("/\\");
  if (fileStart == std::string::npos)
    return false;
  std::size_t start = 0;
  while (start < fileStart) {
    // The search cannot run off the end, because start lies before fileStart and a separator
    // stands there. For C:\ViewOnly\a.x fileStart is 11: the first pass compares "C:", the second
    // the 8 characters from 3 to 10, which match.
    const std::size_t end = path.find_first_of("/\\", start);
    if (path.compare(start, end - start, kViewOnlyFolder) == 0 && end - start == sizeof kViewOnlyFolder - 1)
      return true;
    start = end + 1;
  }
  return false;
}

std::int64_t WorkingFileLifetime()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetTempFileLifetime(kLifetimeHours) : kDefaultWorkingFileLifetime;
}

}  // namespace

// Tries for write access first and settles for read access. The storage and the path name are set
// together, and only on success, so a failed open leaves the previous ones in place.
bool CCasebookDoc::OpenSavedStorage(const std::string& path, std::string& error)
{
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
    std::unique_ptr<storage::Storage> opened;
    storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, true};
    storage::Status status = storage::Storage::Open(path, options, opened);
    // Only these two answers are worth a second open with read access; other failures go straight
    // to the pause and the next attempt. The second status replaces the first, so the error text
    // tells why reading failed. Since options is built anew in each attempt, every attempt asks
    // for write access again.
    if (status == storage::Status::AccessDenied || status == storage::Status::WriteProtected) {
      options.access = storage::Access::Read;
      status = storage::Storage::Open(path, options, opened);
    }
    if (storage::Succeeded(status)) {
      // Drops the text an earlier failed attempt may have left.
      error.clear();
      m_savedStorage = std::move(opened);
      SetPathName(path);
      return true;
    }
    error = GetStorageErrorText("SavedDocfileOpen", path, kDocumentModule, __LINE__, status);
    PauseBeforeStorageRetry(kOpenRetryPause);
  }
  error += " - Unable to open document " + path;
  return false;
}

// Only a failed open or a failed ReadContents makes this return false. Attachments, the working
// file and the edit history come afterwards, and trouble with them still leaves an open document.
bool CCasebookDoc::OpenCompoundFile(const std::string& path)
{
  if (!OpenSavedStorage(path, m_lastError))
    return false;
  // The flag is raised before the content is read and lowered after the attachments are in, so a
  // load that succeeds ends unmodified whatever the reading did to it.
  SetModifiedFlag(true);
  if (!ReadContents(*m_savedStorage, m_lastError)) {
    // Takes back both things OpenSavedStorage set, the storage and the path name; m_lastError
    // keeps the reader's text.
    m_savedStorage.reset();
    ClearPathName();
    return false;
  }
  // Content before format 115 held its attachments itself.
  if (!m_attachments || m_attachments->IsEmpty()) {
    std::string attachmentError;
    LoadAttachments(*m_savedStorage, true, !m_quiet, attachmentError);
  }
  SetModifiedFlag(false);
  CreateTempStorage();
  std::string historyError;
  if (!ReadEditHistory(*m_savedStorage, m_editHistory, historyError))
    QLOG(kLogError) << historyError;
  if (Qry_DocPropertyInt(*this, kPropDocType) == kDocTypeCasebook && m_header) {
    // Either reason is enough for read-only: a product name in the header that this program may
    // not read, or a ViewOnly folder in the path. Documents of another type or without a header
    // skip the check.
    const bool refused = !CCasebookDocTemplate::IsProductReadable(m_header->GetProductName(), ProgramProductName());
    if (refused || InViewOnlyFolder(GetPathName())) {
      m_readOnly = true;
      const std::filesystem::path file(GetPathName());
      // With T as the text of string 8472, plan.ext becomes "plan (T).ext". The marker goes before
      // the extension, and only the title is given it.
      const std::string title =
          file.stem().string() + " (" + LoadResString(kStrReadOnly) + ")" + file.extension().string();
      SetTitle((file.parent_path() / title).string());
    }
  }
  return true;
}

// Without a saved storage this returns false and leaves the error as the caller passed it.
bool CCasebookDoc::CommitSavedStorage(std::string& error)
{
  if (!m_savedStorage)
    return false;
  // A nonzero FileStepFailure takes the place of the commit: Commit is not called, and the step is
  // reported like a real write fault.
  const storage::Status status =
      FileStepFailure("commit saved") != 0 ? storage::Status::WriteFault : m_savedStorage->Commit();
  if (!storage::Succeeded(status)) {
    error = GetStorageErrorText("Commit", GetStorageName(*m_savedStorage), kDocumentModule, __LINE__, status);
    return false;
  }
  return true;
}

void CCasebookDoc::DiscardTempStorage()
{
  if (!m_tempStorage)
    return;
  // The name has to be read while the storage still exists, and the storage is let go before its
  // file is removed.
  const std::string fileName = m_tempStorage->FilePath().string();
  m_tempStorage.reset();
  if (!fileName.empty())
    FileUtil::Remove(fileName, true);
}

// The old working file goes first, so after a failure the document has none. The new one becomes
// m_tempStorage only once its Attachments storage exists, so code that finds a working storage
// made here can count on that child.
bool CCasebookDoc::CreateTempStorage()
{
  DiscardTempStorage();
  std::string fileName, error;
  if (!kAppdataPath().CreateTempFileName(fileName, kWorkingFileExtension, WorkingFileLifetime(), error))
    return false;
  std::unique_ptr<storage::Storage> created;
  // A scratch file: its empty first image needs no sync, what the saves commit into it is synced.
  const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false, false};
  if (!storage::Succeeded(storage::Storage::Create(fileName, storage::CreateDisposition::Replace, options, created)))
    return false;
  if (!CreateSubStorage(*created, kAttachmentsStorage, error))
    return false;
  m_tempStorage = std::move(created);
  return true;
}

// Closes the working file but leaves it on disk, and hands its name to the caller;
// ReopenTempStorage takes such a name back. On failure neither fileName nor the storage is
// changed.
bool CCasebookDoc::ReleaseTempStorage(std::string& fileName, std::string& error)
{
  const std::string name = m_tempStorage ? m_tempStorage->FilePath().string() : std::string();
  if (name.empty()) {
    error = "Pending docfile path resolution error";
    return false;
  }
  m_tempStorage.reset();
  fileName = name;
  return true;
}

// Unlike OpenSavedStorage there is no fallback to read access, as the working file has to be
// writable. The error is appended to, so text already passed in stays in front.
bool CCasebookDoc::ReopenTempStorage(const std::string& fileName, std::string& error)
{
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
    std::unique_ptr<storage::Storage> opened;
    const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
    if (storage::Succeeded(storage::Storage::Open(fileName, options, opened))) {
      m_tempStorage = std::move(opened);
      return true;
    }
    PauseBeforeStorageRetry(kOpenRetryPause);
  }
  error += " - Unable to reopen the temporary storage file " + fileName;
  return false;
}

// Each check runs only if the one before passed: readable file, compound file, exclusive open,
// document stream, readable header. A refusal after the open closes the storage again as root goes
// out of scope.
std::unique_ptr<storage::Storage> CCasebookDoc::GetStgRoot(const std::string& path)
{
  if (!FileUtil::CanOpenForRead(path)) {
    QLOG(kLogError) << "File does not exist: " << path;
    return nullptr;
  }
  if (!storage::Succeeded(storage::Storage::IsCompoundFile(path))) {
    QLOG(kLogWarning) << "File is not a storage file: " << path;
    return nullptr;
  }
  std::unique_ptr<storage::Storage> root;
  const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
  if (!storage::Succeeded(storage::Storage::Open(path, options, root))) {
    QLOG(kLogError) << "Error opening storage file: " << path;
    return nullptr;
  }
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(root->OpenStream(kDocumentStream, storage::Access::Read, stream))) {
    QLOG(kLogError) << "Storage file is missing stream: " << kDocumentStream;
    QLOG(kLogError) << "Error Message: ";
    return nullptr;
  }
  CCasebookDocHdr header;
  // Starts as a refusal, and a CFileException during the header check sets it back to one, so only
  // a completed check can let the storage out.
  E_FileReadable result = FR_FileNotKvdFamily;
  try {
    // The file takes over the stream and ends with the try block, so the stream is gone before
    // root is returned.
    COleStreamFile file(std::move(stream));
    result = header.CheckFileReadable(file, path, ProgramCapabilityMask());
  } catch (const CFileException&) {
    result = FR_FileNotKvdFamily;
  }
  if (result == FR_Readable)
    return root;
  QLOG(kLogError) << "Storage file is not a readable CasebookDoc: " << path;
  QLOG(kLogError) << "Error Message: " << GetReadabilityMessage(result, path, header);
  return nullptr;
}
