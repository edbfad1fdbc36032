#pragma once
// A casebook server client for the exchange tests that answers the server operations from a script
// instead of a server, and records each call with its arguments. The stored fields (server id, name,
// user, sign-in, selected inbox) are the real client's.

#include "exchange/cloud/CCasebookCloud.h"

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
