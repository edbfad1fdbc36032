// A casebook file on its way to or from the server: the check before its upload and the events of
// its own edit history that name the transfer, written into the file without loading the document.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "casebook/storage/CCasebookDocHdr.h"
#include "casebook/storage/StorageErrorText.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "core/language/MessageTexts.h"
#include "exchange/cloud/CCasebookCloud.h"
#include "storage/Storage.h"

#include <memory>

namespace {

constexpr UINT kStrUploadFileNotOpened = 10040;  // "Unable to perform upload because local file could not ..."
constexpr UINT kStrUploadNotReadable = 10041;    // "Uploaded file is not a readable casebook: %1 - Message: %2"
constexpr UINT kStrUploadNotACasebook = 10042;   // "Uploaded file is not a valid casebook: %1"

}  // namespace

bool CCasebookCloud::PrepareFileForUpload(const CString& path)
{
  if (!FileExists(path))
    return FailWith(FormatNumberedMessage(kStrUploadFileNotOpened, {path}));
  if (!storage::Succeeded(storage::Storage::IsCompoundFile(path)))
    return FailWith(FormatNumberedMessage(kStrUploadNotACasebook, {path}));
  // The file stays held exclusively until the history is written, so no other open of this module
  // changes it between the check and the write.
  std::unique_ptr<storage::Storage> root;
  std::string message;
  if (CheckCasebookFile(path, root, message) != FR_Readable)
    return FailWith(FormatNumberedMessage(kStrUploadNotReadable, {path, message}));
  return RecordTransferEvent(*root, path, kEditPreparedForUpload);
}

bool CCasebookCloud::FailWith(const CString& text)
{
  m_lastErrorText = text;
  QLOG(kLogError) << text;
  return false;
}

E_FileReadable CCasebookCloud::CheckCasebookFile(const CString& path, std::unique_ptr<storage::Storage>& root,
                                                 std::string& message)
{
  const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
  if (!storage::Succeeded(storage::Storage::Open(path, options, root)))
    return FR_FileNotKvdFamily;
  CCasebookDocHdr header;
  bool headerRead = false;
  const E_FileReadable readable = CCasebookDoc::CheckContentsReadable(*root, path, header, &headerRead);
  // Nothing read, nothing to say about the header: the message stays empty.
  if (headerRead)
    message = CCasebookDoc::GetReadabilityMessage(readable, path, header);
  return readable;
}

bool CCasebookCloud::RecordTransferEvent(storage::Storage& root, const CString& path, EditEventType type)
{
  CString errorText;
  bool updated = UpdateEditHistory(root, type, errorText);
  // The rewritten stream must reach the disk before the file is used or sent on; a failed write-out
  // is a failed history write.
  if (updated) {
    if (const storage::Status status = root.Commit(); !storage::Succeeded(status)) {
      errorText = GetStorageErrorText("Commit", path, kDocumentModule, __LINE__, status);
      updated = false;
    }
  }
  if (!updated)
    QLOG(kLogError) << "Unable to write EditHistory stream to the compound file: " << path << "\n"
                    << "Error message: " << errorText;
  return updated;
}

bool CCasebookCloud::UpdateEditHistory(storage::Storage& storage, EditEventType type, CString& errorText)
{
  EditHistory history;
  if (!ReadEditHistory(storage, history, errorText)) {
    // Rewriting a history that does not read would lose its entries; it is kept as it is, and the
    // missing event is said in the log so the gap can be traced.
    QLOG(kLogWarning) << "EditHistory stream unreadable, edit event not recorded: " << errorText;
    return true;
  }
  AddEditHistoryEntry(type, m_serverName, m_userId, m_machineName, history);
  if (!WriteEditHistory(storage, history, errorText)) {
    QLOG(kLogError) << "Failure storing EditHistory";
    return false;
  }
  return true;
}
