// The operations on one case at the server: check-out, who holds a check-out, check-in and cancel.

#include "core/base/Log.h"
#include "exchange/cloud/CCasebookCloud.h"

bool CCasebookCloud::PerformCaseRequest(const CString& url, const std::vector<ServiceQueryPair>& pairs)
{
  return PerformServiceRequest(MakeServiceRequest(url, pairs, ClientInfo())) && DidHttpRequestSucceed();
}

CString CCasebookCloud::CheckOutCasebook(const CString& caseGuid)
{
  const CString url = GetURLForWebServiceOp("CheckOutCaseBook");
  if (url.empty()) {
    QLOG(kLogError) << "Unable to perform CheckOutCasebook because no valid URL could be constructed";
    return {};
  }
  if (!PerformServiceRequest(MakeServiceRequest(url, {{"caseGuid", caseGuid}}, ClientInfo())))
    return {};
  // A refused check-out has no file to name: it is reported as such after the reply check's record.
  const CString path = DidHttpRequestSucceed() ? CString(ReadReturnChild("FileLocationGET")) : CString();
  if (path.empty())
    QLOG(kLogError) << "XML returned did not contain expected data";
  else
    QLOG(kLogInfo) << "CasebookFilepath: " << path;
  return path;
}

CString CCasebookCloud::GetCheckOutUserId(const CString& caseGuid)
{
  // The server names the holder in answer to a check-out request that carries the credentials as
  // "GetCheckOutUser"; the request changes nothing at the server.
  const CString url = GetURLForWebServiceOp("CheckOutCaseBook");
  if (url.empty()) {
    QLOG(kLogError) << "Unable to perform GetCheckOutUserId because no valid URL could be constructed";
    return {};
  }
  ServiceClientInfo clientInfo = ClientInfo();
  clientInfo.parameter = "GetCheckOutUser";
  if (!PerformServiceRequest(MakeServiceRequest(url, {{"caseGuid", caseGuid}}, clientInfo)) || !DidHttpRequestSucceed())
    return {};
  return ReadReturnChild("CheckoutUser");
}

bool CCasebookCloud::CheckInCasebook(const CString& caseGuid, const CString& casebookFilename)
{
  const CString url = GetURLForWebServiceOp("CheckInCaseBook");
  if (url.empty()) {
    QLOG(kLogError) << "Unable to perform CheckInCasebook because no valid URL could be constructed";
    return false;
  }
  return PerformCaseRequest(url, {{"caseGuid", caseGuid}, {"casebookFilename", casebookFilename}});
}

bool CCasebookCloud::CancelCasebookCheckOut(const CString& caseGuid)
{
  const CString url = GetURLForWebServiceOp("CancelCheckOut");
  if (url.empty()) {
    QLOG(kLogError) << "Unable to perform CancelCasebookCheckOut because no valid URL could be constructed";
    return false;
  }
  return PerformCaseRequest(url, {{"caseGuid", caseGuid}});
}
