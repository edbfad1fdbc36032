// The server page's case commands: check a casebook out into the cache folder and open it, check the
// cached casebook in, and give a check-out back. Every server step is logged with its outcome and
// every failure is shown.

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/EditHistory.h"
#include "casebook/storage/StorageErrorText.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "exchange/wizard/ExplorerModel.h"
#include "storage/Storage.h"

namespace case_wizard {
namespace {

// The module number the storage error texts of these commands carry.
constexpr int kExplorerModule = 18;

void Show(const std::string& text)
{
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

// A silenced question, or one without the application, answers No.
bool AskYes(const std::string& text)
{
  CAppCommon* app = GetAppCommon();
  return app != nullptr && app->AskMessage(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Whether the storage status says that another open holds the file.
bool IsHeldElsewhere(storage::Status status)
{
  switch (status) {
  case storage::Status::ShareViolation:
  case storage::Status::LockViolation:
  case storage::Status::AccessDenied:
    return true;
  default:
    return false;
  }
}

// The status of opening the file for writing with exclusive sharing, which tells why it is held.
storage::Status ExclusiveOpenStatus(const std::string& path)
{
  std::unique_ptr<storage::Storage> root;
  return storage::Storage::Open(path, {storage::Access::ReadWrite, storage::Share::Exclusive, false}, root);
}

}  // namespace

void ExplorerModel::LogCasebookEvent(const std::string& event, const std::string& caseId, bool succeeded)
{
  if (succeeded)
    QLOG(kLogInfo) << "Casebook " << event << " succeeded for case with ID " << caseId;
  else
    QLOG(kLogError) << "Casebook " << event << " failed for case with ID " << caseId;
}

bool ExplorerModel::CommandMetadata(CaseMetadata& metadata)
{
  if (GetSelectedCaseMetadata(metadata))
    return true;
  const std::string text = LoadResString(kStrMetadataMissing);
  QLOG(kLogError) << text;
  Show(text);
  return false;
}

CaseCommandOutcome ExplorerModel::OnCaseOpen()
{
  CaseMetadata metadata;
  if (!CommandMetadata(metadata))
    return CaseCommandOutcome::kNothing;
  const ScopedBusyIndicator busy(true);
  CaseCommandOutcome outcome = CaseCommandOutcome::kNothing;
  bool mine = IsCheckedOutToUser(metadata, userId);
  bool checkedOutHere = false;
  std::string location;
  if (metadata.checkedOutUser.empty()) {
    checkedOutHere = true;
    location = m_client->CheckOutCasebook(metadata.caseId);
    LogCasebookEvent("check-out", metadata.caseId, !location.empty());
    if (!location.empty()) {
      metadata.checkedOutUser = userId;
      mine = IsCheckedOutToUser(metadata, userId);
      // A copy left from an earlier check-out is not the server's casebook any more.
      if (FileExists(metadata.localPath))
        FileUtil::Remove(metadata.localPath);
    } else {
      std::string message = m_client->GetLastErrorText();
      const std::string holder = m_client->GetCheckOutUserId(metadata.caseId);
      if (!holder.empty())
        message = FormatNumberedMessage(kStrHeldBy, {holder});
      Show(message);
      FillInboxList();
      outcome = CaseCommandOutcome::kRefreshed;
      metadata.checkedOutUser = holder;
      mine = IsCheckedOutToUser(metadata, userId);
    }
  }
  if (!mine)
    return outcome;
  if (!FileExists(metadata.localPath)) {
    const std::string from = checkedOutHere ? location : metadata.remotePath;
    if (m_client->DownloadFileGET(metadata.localPath, from)) {
      LogCasebookEvent("download", metadata.caseId, true);
    } else {
      Show(m_client->GetLastErrorText());
      LogCasebookEvent("download", metadata.caseId, false);
      LogCasebookEvent("check-out cancellation", metadata.caseId, m_client->CancelCasebookCheckOut(metadata.caseId));
      FileUtil::Remove(metadata.localPath, true);
    }
  }
  if (FileExists(metadata.localPath)) {
    m_choice->action = "open";
    m_choice->paths = {metadata.localPath};
    m_choice->serverCaseId = metadata.caseId;
    m_choice->serverLocation = m_client->GetName();
    return CaseCommandOutcome::kOpened;
  }
  Show(FormatNumberedMessage(kStrNotInCache, {metadata.localPath}));
  return outcome;
}

CaseCommandOutcome ExplorerModel::OnCaseCheckIn()
{
  CaseMetadata metadata;
  if (!CommandMetadata(metadata))
    return CaseCommandOutcome::kNothing;
  if (!FileExists(metadata.localPath) || !IsCheckedOutToUser(metadata, userId)) {
    Show(FormatNumberedMessage(kStrNotInCache, {metadata.localPath}));
  } else {
    QLOG(kLogInfo) << "Attempting casebook upload and check-in from " << metadata.localPath << " to "
                   << metadata.remotePath;
    const bool uploaded = m_client->UploadFileFTP(metadata.localPath, metadata.remotePath);
    LogCasebookEvent("upload", metadata.caseId, uploaded);
    if (!uploaded) {
      Show(LoadResString(kStrUploadFailed));
    } else {
      const bool checkedIn = m_client->CheckInCasebook(metadata.caseId, FileUtil::GetFileName(metadata.remotePath));
      LogCasebookEvent("check-in", metadata.caseId, checkedIn);
      if (checkedIn)
        FileUtil::Remove(metadata.localPath);
      else
        Show(LoadResString(kStrUploadFailed));
    }
  }
  RefreshCaseList(true);
  return CaseCommandOutcome::kRefreshed;
}

bool ExplorerModel::MayDiscardCachedCasebook(const std::string& localPath)
{
  if (std::unique_ptr<storage::Storage> root = CCasebookDoc::GetStgRoot(localPath)) {
    EditHistory history;
    std::string error;
    ReadEditHistory(*root, history, error);
    root.reset();
    // The client records a download last; anything after it is the user's work.
    if (!history.empty() && history.back().kind != kEditDownloaded)
      return AskYes(LoadResString(kStrModifiedSinceCheckOut));
    return true;
  }
  if (!FileExists(localPath)) {
    QLOG(kLogWarning) << "Canceling checkout of missing casebook: " << localPath;
    return true;
  }
  const std::string activity = LoadResString(kStrCancelCheckOutFailed);
  if (storage::Storage::IsCompoundFile(localPath) == storage::Status::InvalidHeader) {
    // No compound file at all: nothing of the user's can be in it.
    if (!FileUtil::Remove(localPath)) {
      Show(GetStorageErrorText(activity, localPath, kExplorerModule, __LINE__, ExclusiveOpenStatus(localPath)));
      return false;
    }
    QLOG(kLogWarning) << "Canceled checkout of invalid or corrupt casebook: " << localPath;
    return true;
  }
  // A casebook held open elsewhere may be being edited; one this program cannot read (a later
  // version, a damaged header) may still hold the user's work.
  if (const storage::Status status = ExclusiveOpenStatus(localPath); IsHeldElsewhere(status)) {
    Show(GetStorageErrorText(activity, localPath, kExplorerModule, __LINE__, status));
    return false;
  }
  return AskYes(LoadResString(kStrModifiedSinceCheckOut));
}

CaseCommandOutcome ExplorerModel::OnCaseCancelCheckout()
{
  CaseMetadata metadata;
  if (!CommandMetadata(metadata))
    return CaseCommandOutcome::kNothing;
  const ScopedBusyIndicator busy(true);
  if (!MayDiscardCachedCasebook(metadata.localPath))
    return CaseCommandOutcome::kNothing;
  const bool cancelled = m_client->CancelCasebookCheckOut(metadata.caseId);
  LogCasebookEvent("check-out cancellation", metadata.caseId, cancelled);
  if (cancelled)
    FileUtil::Remove(metadata.localPath, true);
  RefreshCaseList(true);
  return CaseCommandOutcome::kRefreshed;
}

}  // namespace case_wizard
