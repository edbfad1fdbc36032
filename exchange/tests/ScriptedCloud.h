#pragma once
// A casebook server client for the exchange tests that answers the server operations from a script
// instead of a server, and records each call with its arguments. The stored fields (server id, name,
// user, sign-in, selected inbox) are the real client's.

#include "exchange/cloud/CCasebookCloud.h"

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace exchange_test {

class ScriptedCloud : public CCasebookCloud {
public:
  // GetNameFromServer's answer.
  std::string serverName;
  // AuthenticateUser accepts this password (none when empty) and answers `refusal` otherwise.
  std::string acceptedPassword;
  std::string refusal = "Invalid user id or password";
  // GetAllZerurizs's answer, and GetInbox's reply body per inbox id.
  ZerurizList inboxes;
  std::map<std::string, std::string> inboxReplies;
  // The case operations' answers: the check-out's download location (empty: refused, with
  // `caseError` as the last error) and the holder it names then; whether the cancel, the check-in and
  // the upload are accepted; the download writes `downloadBytes` to the local path, or on failure
  // leaves `partialBytes` there (when not empty) with `caseError` as the last error.
  std::string checkOutLocation;
  std::string holder;
  std::string caseError = "The server refused the request";
  bool cancelAccepted = true;
  bool checkInAccepted = true;
  bool uploadAccepted = true;
  bool downloadAccepted = true;
  std::string downloadBytes = "downloaded casebook";
  std::string partialBytes;
  // Every call, as "Operation(argument,…)".
  std::vector<std::string> calls;

  CString GetNameFromServer() override
  {
    calls.push_back("GetNameFromServer(" + GetServerId() + ")");
    return serverName;
  }
  bool AuthenticateUser(const CString& userId, const CString& password, CString& message) override
  {
    calls.push_back("AuthenticateUser(" + userId + ")");
    if (acceptedPassword.empty() || password != acceptedPassword) {
      message = refusal;
      SetLastErrorText(refusal);
      return false;
    }
    SetUserId(userId);
    SetPassword(password);
    SetAuthenticated(true);
    message = "ok";
    return true;
  }
  CString CheckOutCasebook(const CString& caseGuid) override
  {
    calls.push_back("CheckOutCasebook(" + caseGuid + ")");
    if (checkOutLocation.empty())
      SetLastErrorText(caseError);
    return checkOutLocation;
  }
  CString GetCheckOutUserId(const CString& caseGuid) override
  {
    calls.push_back("GetCheckOutUserId(" + caseGuid + ")");
    return holder;
  }
  bool CheckInCasebook(const CString& caseGuid, const CString& casebookFilename) override
  {
    calls.push_back("CheckInCasebook(" + caseGuid + "," + casebookFilename + ")");
    return checkInAccepted;
  }
  bool CancelCasebookCheckOut(const CString& caseGuid) override
  {
    calls.push_back("CancelCasebookCheckOut(" + caseGuid + ")");
    return cancelAccepted;
  }
  bool DownloadFileGET(const CString& localPath, const CString& remotePath) override
  {
    calls.push_back("DownloadFileGET(" + localPath + "," + remotePath + ")");
    if (!downloadAccepted) {
      if (!partialBytes.empty())
        std::ofstream(localPath, std::ios::binary) << partialBytes;
      SetLastErrorText(caseError);
      return false;
    }
    std::ofstream(localPath, std::ios::binary) << downloadBytes;
    return true;
  }
  bool UploadFileFTP(const CString& localPath, const CString& remotePath) override
  {
    calls.push_back("UploadFileFTP(" + localPath + "," + remotePath + ")");
    if (!uploadAccepted)
      SetLastErrorText(caseError);
    return uploadAccepted;
  }
  std::unique_ptr<ZerurizList> GetAllZerurizs() override
  {
    calls.push_back("GetAllZerurizs");
    return std::make_unique<ZerurizList>(inboxes);
  }
  std::unique_ptr<XmlCursor> GetInbox(const CString& inboxId) override
  {
    calls.push_back("GetInbox(" + inboxId + ")");
    auto inbox = std::make_unique<XmlCursor>();
    const auto reply = inboxReplies.find(inboxId);
    if (reply != inboxReplies.end()) {
      inbox->Parse(reply->second);
      SetSelectedInbox(inboxId);
    }
    return inbox;
  }
};

}  // namespace exchange_test
