// Who the server is and who the user is: the server's identifier for the stored credentials, the
// server's own name, and the user's sign-in.

#include "core/base/Log.h"
#include "core/xml/XmlUtil.h"
#include "exchange/cloud/CCasebookCloud.h"

// Resets the cursor before the search and again after it, so calls work in any order and leave the
// document at its start; AuthenticateUser reads "code" and then "message" this way. A missing
// "return" and a missing child both give empty text, so a caller that must tell them apart has to
// look for "return" itself.
std::string CCasebookCloud::ReadReturnChild(std::string_view name)
{
  m_reply.Reset();
  std::string text;
  if (m_reply.FindNext("return"))
    text = XmlUtil::ParseXmlString(m_reply, name, "", true);
  m_reply.Reset();
  return text;
}

CString CCasebookCloud::GetId()
{
  const CString url = GetURLForWebServiceOp("GetId");
  if (url.empty()) {
    QLOG(kLogError) << "Unable to perform GetId because no valid URL could be constructed";
    return {};
  }
  // The reply is checked only after a completed transfer, since the second call is skipped when
  // the first fails.
  if (!PerformServiceRequest(MakeServiceRequest(url, {}, ServiceClientInfo{m_userId, m_password})) ||
      !DidHttpRequestSucceed())
    return {};
  const CString id = ReadReturnChild("CCSSID");
  if (id.empty())
    QLOG(kLogError) << "XML returned did not contain expected data";
  return id;
}

CString CCasebookCloud::GetNameFromServer()
{
  const CString url = GetURLForWebServiceOp("GetName");
  if (url.empty()) {
    QLOG(kLogError) << "Unable to perform GetName because no valid URL could be constructed";
    return {};
  }
  // No client info goes with this request, so the name can be asked before any user id or password
  // is set.
  if (!PerformServiceRequest(MakeServiceRequest(url, {}, std::nullopt)))
    return {};
  if (!DidHttpRequestSucceed()) {
    QLOG(kLogError) << "HTTP Request failed!";
    return {};
  }
  const CString name = ReadReturnChild("CCSSName");
  if (name.empty())
    QLOG(kLogError) << "XML returned did not contain expected data";
  return name;
}

// Sends the credentials passed in, not the stored ones. Every failing path returns before the
// members are assigned, so a refused attempt leaves the earlier user id, password and sign-in flag
// as they were.
bool CCasebookCloud::AuthenticateUser(const CString& userId, const CString& password, CString& message)
{
  const CString url = GetURLForWebServiceOp("AuthenticateUser");
  if (url.empty()) {
    message = "User authentication failed: Invalid user id or password";
    QLOG(kLogError) << message;
    return false;
  }
  if (!PerformServiceRequest(MakeServiceRequest(url, {}, ServiceClientInfo{userId, password})))
    return false;
  if (!DidHttpRequestSucceed()) {
    message = "User authentication failed - HTTP error";
    QLOG(kLogError) << message;
    return false;
  }
  // Looked for separately so that a reply without "return" gets its own message; ReadReturnChild
  // alone would give an empty code, which reads as a refusal.
  if (!m_reply.FindNext("return")) {
    m_reply.Reset();
    message = "User authentication failed - Expected response not received";
    QLOG(kLogError) << message;
    return false;
  }
  m_reply.Reset();
  // The server accepts with the text "0" exactly; the reply check's numeric zero ("00", "") is not it.
  const CString code = ReadReturnChild("code");
  const CString reply = ReadReturnChild("message");
  if (code != "0") {
    message = reply;
    QLOG(kLogError) << message;
    return false;
  }
  m_userId = userId;
  m_password = password;
  // The password stays out of the message and the log.
  message = "User authenticated: UserId: " + userId;
  QLOG(kLogInfo) << message;
  m_authenticated = true;
  return true;
}
