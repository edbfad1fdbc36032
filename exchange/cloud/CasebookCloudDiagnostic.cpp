// The installation diagnostic: every server operation once, in the order a case travels, each step
// logged with its outcome.

#include "core/base/Log.h"
#include "exchange/cloud/CCasebookCloud.h"

#include <filesystem>

namespace {

void LogStep(const char* operation)
{
  QLOG(kLogInfo) << "Testing: " << operation;
}

// Logs the step's success text (information) or its failure text (error); answers `succeeded`.
bool LogOutcome(bool succeeded, const CString& successText, const char* failureText)
{
  if (succeeded)
    QLOG(kLogInfo) << successText;
  else
    QLOG(kLogError) << failureText;
  return succeeded;
}

}  // namespace

CString CCasebookCloud::DefaultDiagnosticPath()
{
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return ((error ? std::filesystem::path("/tmp") : folder) / "CasebookDiagnostic.zqt").string();
}

bool CCasebookCloud::Test()
{
  const CString caseGuid = kDiagnosticCaseGuid;
  const DiagnosticTarget target = m_diagnosticTarget;
  SetServerId(target.serverId);

  // The server's name is asked of the server and kept, as the connect dialog keeps it: the stored
  // name alone is empty on a client that never connected.
  LogStep("GetName");
  const CString name = GetNameFromServer();
  if (LogOutcome(!name.empty(), "GetName succeeded: " + name, "GetName failed"))
    SetName(name);

  LogStep("GetId");
  const CString id = GetId();
  LogOutcome(!id.empty(), "GetId succeeded: " + id, "GetId failed");

  LogStep("GetAllZerurizs");
  std::unique_ptr<ZerurizList> zerurizs = GetAllZerurizs();
  LogOutcome(!zerurizs->empty(),
             zerurizs->empty() ? CString() : "GetAllZerurizs succeeded - zeruriz 0: " + zerurizs->front().first,
             "GetAllZerurizs failed");

  LogStep("GetInbox");
  std::unique_ptr<XmlCursor> inbox = GetInbox(target.inboxId);
  QLOG(kLogInfo) << "Data read via Curl: " << inbox->Text();

  LogStep("CancelCasebookCheckOut");
  LogOutcome(CancelCasebookCheckOut(caseGuid), "CancelCasebookCheckOut succeeded", "CancelCasebookCheckOut failed");

  LogStep("CheckOutCasebook");
  const CString location = CheckOutCasebook(caseGuid);
  LogOutcome(!location.empty(), "CheckOutCasebook succeeded: " + location, "CheckOutCasebook failed");

  LogStep("DownloadFileGET");
  LogOutcome(DownloadFileGET(target.localPath, location), "DownloadFileGET succeeded", "DownloadFileGET failed");

  // The file goes into the upload folder under its own name.
  const CString fileName = std::filesystem::path(target.localPath).filename().string();
  LogStep("UploadFileFTP");
  LogOutcome(UploadFileFTP(target.localPath, target.uploadFolder + "/" + fileName), "UploadFileFTP succeeded",
             "UploadFileFTP failed");

  LogStep("CheckInCasebook");
  const bool checkedIn = CheckInCasebook(caseGuid, fileName);
  LogOutcome(checkedIn, "CheckInCasebook succeeded", "CheckInCasebook failed");

  zerurizs.reset();
  inbox.reset();
  return checkedIn;
}
