// Saving a casebook that stands on compound files: the first save, a save under a new name, a save in
// place and a save of a copy. Every route ends with a fresh working file.

#include "casebook/attachments/AttachmentStorage.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/SavedFileMoves.h"
#include "casebook/storage/StorageHelpers.h"
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/files/FileUtil.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/tables/DocPropertyInt.h"

#include <boost/algorithm/string/predicate.hpp>
#include <unistd.h>

namespace {

// Builds casebook files from two storages: the working file in m_tempStorage and the last saved
// file in m_savedStorage. SaveCompound chooses between a first save, a new name and a save in
// place. The first two, and a save in place with many new attachments, complete the working file,
// release it, put it at the target and open the result as the saved storage. A smaller save in
// place writes into the open saved storage and then commits or reverts. SaveCopy runs the build
// steps on a scratch working file.
constexpr char kZerurizMasterStorage[] = "ZerurizMaster";
constexpr UINT kStrReadOnlyFile = 6798;
constexpr std::uint32_t kFlagsClearedOnNewName =
    CCasebookDoc::kFlagScriptsInitialised | CCasebookDoc::kFlagCasebookChanged;
constexpr std::uint16_t kPropSaveState = 36;
constexpr UINT kStrSaving = 5458;
constexpr UINT kStrSavingAttachments = 5457;
// A save in place copies the working file's attachments one by one; past this many, and past a third
// of the saved file's count, rewriting the whole file is cheaper.
constexpr int kMostNewAttachmentsInPlace = 20;

// The read-only attribute of the stored files is the write permission here.
bool IsReadOnlyFile(const std::string& path)
{
  return ::access(path.c_str(), W_OK) != 0;
}

// The progress dialog's position under the title; nothing without a dialog.
MoveProgress SaveProgress(UINT title)
{
  const auto progress = GetCasebookSaveServices().progress;
  if (!progress)
    return {};
  // The callback is captured by value, because the returned function outlives the local variable.
  return [progress, title](int percent) { progress(title, percent); };
}

}  // namespace

// Both limits must be passed. 21 new against 62 saved gives 63 > 62 and a rewrite; 21 against 63
// gives 63 > 63 and stays in place, as does 20 against none. The 64-bit product cannot overflow.
bool CCasebookDoc::NeedsWholeRewrite(int newAttachments, int savedAttachments)
{
  // More than a third, in integers: 3 * new > saved.
  return newAttachments > kMostNewAttachmentsInPlace &&
         3 * static_cast<std::int64_t>(newAttachments) > static_cast<std::int64_t>(savedAttachments);
}

void CCasebookDoc::RecordPendingSave()
{
  // The flag lets one save leave one entry, although DoFileSave and the save routes both call
  // this. With an empty history it stays set.
  if (!m_editHistoryPending || m_editHistory.empty())
    return;
  RecordSaveInEditHistory();
  m_editHistoryPending = false;
}

bool CCasebookDoc::CommitTempStorage(std::string& error)
{
  if (!m_tempStorage && !CreateTempStorage()) {
    error = "Unable to create the temporary storage file";
    return false;
  }
  if (!WriteContents(*m_tempStorage, error))
    return false;
  bool masterCopied = false;
  if (m_savedStorage) {
    std::string ignored;
    // The master is carried over from the saved file. If it is absent there or the copy fails,
    // WriteZerurizMaster makes it further down. The attachments come from the same place, so
    // m_savedStorage must still be open when this runs.
    masterCopied = StorageHasElement(*m_savedStorage, kZerurizMasterStorage) &&
                   CopyStorageElement(*m_savedStorage, *m_tempStorage, kZerurizMasterStorage, ignored);
    if (!CopyAttachments(*m_savedStorage, *m_tempStorage, true, error, SaveProgress(kStrSaving)))
      return false;
  }
  if (!WriteAttachments(*m_tempStorage, false, error))
    return false;
  if (!masterCopied && !WriteZerurizMaster(*m_tempStorage, error))
    return false;
  // Every route builds its file from the working file, so the history goes there too.
  RecordPendingSave();
  return WriteEditHistory(*m_tempStorage, m_editHistory, error);
}

bool CCasebookDoc::SaveCompound(const std::string& path, std::string& error)
{
  if (!m_tempStorage)
    return false;
  if (!m_savedStorage)
    return SaveFirst(path, error);
  const std::string current = GetPathName();
  // Paths that differ only in letter case count as the same file. When the current file can no
  // longer be read there is nothing to update in place, so even the same name takes the new-name
  // route.
  if (!boost::algorithm::iequals(current, path) || !FileUtil::CanOpenForRead(current))
    return SaveAsNew(path, error);
  return SaveInPlace(error);
}

bool CCasebookDoc::MoveWorkingFileTo(const std::string& path, std::string& error)
{
  std::string workingFile;
  if (!CommitTempStorage(error) || !ReleaseTempStorage(workingFile, error))
    return false;
  if (MoveFileToTarget(workingFile, path, error, SaveProgress(kStrSaving)))
    return true;
  // The working file was released for the move, so it is opened again and the document can carry
  // on with it.
  ReopenTempStorage(workingFile, error);
  return false;
}

bool CCasebookDoc::TakeSavedFile(const std::string& path, std::string& error)
{
  if (!OpenSavedStorage(path, error))
    return false;
  CreateTempStorage();
  m_removedAttachments.clear();
  return true;
}

bool CCasebookDoc::SaveFirst(const std::string& path, std::string& error)
{
  return MoveWorkingFileTo(path, error) && TakeSavedFile(path, error);
}

bool CCasebookDoc::SaveAsNew(const std::string& path, std::string& error)
{
  if (!MoveWorkingFileTo(path, error))
    return false;
  // The old storage had to stay until now, because CommitTempStorage copies from it. It is kept
  // aside a little longer so that a failed open can put it back.
  std::unique_ptr<storage::Storage> oldSaved = std::move(m_savedStorage);
  if (!OpenSavedStorage(path, error)) {
    m_savedStorage = std::move(oldSaved);
    return false;
  }
  // The old file keeps its last committed content.
  oldSaved->Revert();
  oldSaved.reset();
  m_scriptMgr.reset();
  m_docFlags &= ~kFlagsClearedOnNewName;
  m_removedAttachments.clear();
  CreateTempStorage();

  std::map<std::string, std::string> replaced;
  std::string guidError;
  if (Exec_ReplaceAttachmentGuids(replaced, guidError)) {
    // The message carries the address of a local map, so the receiver must be done with it before
    // SendMessage returns.
    if (IEditorFrame* frame = GetFirstViewFrame())
      frame->SendMessage(Messages::kGuidsReplaced, 0, reinterpret_cast<LPARAM>(&replaced));
  } else {
    QLOG(kLogError) << "New GUIDs for " << path << " failed: " << guidError;
  }
  if (Qry_DocPropertyInt(*this, kPropSaveState) == 1)
    SetDocPropertyInt(kPropSaveState, 2);
  return true;
}

bool CCasebookDoc::SaveInPlace(std::string& error)
{
  if (!m_tempStorage && !CreateTempStorage()) {
    error = "Unable to create the temporary storage file";
    return false;
  }
  const std::string path = GetPathName();
  if (IsReadOnlyFile(path)) {
    error = FormatNumberedMessage(kStrReadOnlyFile, {path});
    return false;
  }
  int newAttachments = 0;
  int savedAttachments = 0;
  CountAttachments(newAttachments, savedAttachments);
  if (NeedsWholeRewrite(newAttachments, savedAttachments)) {
    std::string workingFile;
    if (!CommitTempStorage(error) || !ReleaseTempStorage(workingFile, error))
      return false;
    // The saved file is closed before it is replaced. If the replacement fails, both files are
    // opened again, and their errors go to a separate string so that the caller gets the first
    // one.
    m_savedStorage.reset();
    if (!ReplaceSavedFile(workingFile, path, error)) {
      std::string ignored;
      OpenSavedStorage(path, ignored);
      ReopenTempStorage(workingFile, ignored);
      return false;
    }
    return TakeSavedFile(path, error);
  }

  storage::Storage& saved = *m_savedStorage;
  std::string ignored;
  // Each step runs only if the one before it succeeded. The changes count only once
  // CommitSavedStorage succeeds below; any failure before that ends in Revert.
  bool updated = WriteContents(saved, error) &&
                 (newAttachments == 0 ||
                  CopyAttachments(*m_tempStorage, saved, false, error, SaveProgress(kStrSavingAttachments))) &&
                 WriteAttachments(saved, false, error);
  if (updated && !StorageHasElement(saved, kZerurizMasterStorage) && !WriteZerurizMaster(saved, ignored))
    QLOG(kLogWarning) << "The zeruriz master was not stored in " << path << ": " << ignored;
  if (updated) {
    RecordPendingSave();
    updated = WriteEditHistory(saved, m_editHistory, error) && CommitSavedStorage(error);
  }
  if (!updated) {
    saved.Revert();
    return false;
  }
  // Removed attachments are deleted after the main commit and in a commit of their own. If that
  // second commit fails, the save still counts and the list is kept for the next one.
  if (!m_removedAttachments.empty()) {
    if (std::unique_ptr<storage::Storage> attachments =
            OpenSubStorage(saved, kAttachmentsStorageName, ignored, storage::Access::ReadWrite))
    {
      for (const std::string& guid : m_removedAttachments) {
        std::string name;
        if (FindAttachmentByGuid(guid, *attachments, name))
          attachments->DestroyElement(name);
      }
    }
    if (CommitSavedStorage(ignored))
      m_removedAttachments.clear();
  }
  CreateTempStorage();
  return true;
}

bool CCasebookDoc::SaveCopy(const std::string& path)
{
  m_lastError.clear();
  // CommitTempStorage and ReleaseTempStorage work on m_tempStorage, so the document's working file
  // is set aside and a fresh one stands in until the end. The copy gets its attachments from the
  // file set aside as well as from the saved file.
  std::unique_ptr<storage::Storage> aside = std::move(m_tempStorage);
  if (!CreateTempStorage()) {
    m_tempStorage = std::move(aside);
    return false;
  }
  bool saved = true;
  if (aside)
    saved = CopyAttachments(*aside, *m_tempStorage, true, m_lastError, SaveProgress(kStrSavingAttachments));
  std::string copyFile;
  saved = saved && CommitTempStorage(m_lastError) && ReleaseTempStorage(copyFile, m_lastError) &&
          MoveFileToTarget(copyFile, path, m_lastError, SaveProgress(kStrSaving));
  // A copy left by a failed step is nobody's: its file goes.
  DiscardTempStorage();
  if (!saved && !copyFile.empty())
    FileUtil::Remove(copyFile, true);
  m_tempStorage = std::move(aside);
  if (!saved && !m_lastError.empty())
    ShowError(m_lastError);
  return saved;
}
