/*
 * Carries out HTTP requests to a casebook server through libcurl and keeps what came back. A
 * request first clears the results of the last one and makes a new handle in InitCurl, then sets
 * its own options, and ends in PerformCurl, which adds the shared options and runs the transfer.
 * Status, headers, reply and error text stay in the members for the caller until the next
 * InitCurl.
 */
#include "exchange/cloud/CCasebookCloud.h"

#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/IProgressDialog.h"

IMPLEMENT_DYNAMIC(CCasebookCloud, CObject)

CCasebookCloud::CCasebookCloud() : m_machineName(GlobalUtil::GetComputerName()) {}

CCasebookCloud::~CCasebookCloud() = default;

// A password and a login belong to one server, so a different id drops both. The comparison must
// come before the assignment.
void CCasebookCloud::SetServerId(const CString& serverId)
{
  if (serverId != m_serverId) {
    m_password.clear();
    m_authenticated = false;
  }
  m_serverId = serverId;
}

void CCasebookCloud::GetHttpStatus(std::int32_t& code, CString& reason) const
{
  code = m_httpStatusCode;
  reason = m_httpReason;
}

CString CCasebookCloud::GetBaseURLForServer() const
{
  // An empty result tells callers that no URL can be formed; GetURLForWebServiceOp passes it on
  // instead of returning a path without a host.
  if (m_serverId.empty()) {
    QLOG(kLogError) << "Unable to create CC base server URL because ServerId is empty";
    return {};
  }
  return "https://" + m_serverId + "/Services/BILL";
}

CString CCasebookCloud::GetURLForWebServiceOp(const CString& operationName) const
{
  if (operationName.empty()) {
    QLOG(kLogError) << "Unable to create CC service URL because OperationName is empty";
    return {};
  }
  const CString base = GetBaseURLForServer();
  return base.empty() ? CString() : base + "/ClientExplorer.asmx/" + operationName;
}

bool CCasebookCloud::InitCurl()
{
  m_headerLines.clear();
  m_httpStatusCode = 0;
  m_serviceCode = 0;
  m_ftpReplyCode = 0;
  m_ftpServiceCode = 0;
  m_httpReason.clear();
  m_serviceMessage.clear();
  m_ftpReplyText.clear();
  m_ftpServiceMessage.clear();
  m_replyBody.clear();
  m_downloadTotal = 0;
  m_uploadTotal = 0;
  m_lastPercentage = 0;
  m_lastErrorText.clear();
  m_transferCode = CURLE_OK;
  // reset frees a handle left from an earlier request, along with the options set on it.
  m_curl.reset(curl_easy_init());
  if (!m_curl) {
    QLOG(kLogFatal) << "Unable to initialize Curl";
    return false;
  }
  return true;
}

// Call this between InitCurl, which replaces the handle, and PerformCurl. libcurl calls no
// progress function until NOPROGRESS is set to 0.
void CCasebookCloud::InstallProgressCallback()
{
  if (!m_curl)
    return;
  curl_easy_setopt(m_curl.get(), CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
  curl_easy_setopt(m_curl.get(), CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(m_curl.get(), CURLOPT_NOPROGRESS, 0L);
}

bool CCasebookCloud::PerformCurl(bool cleanup)
{
  CURLcode code = CURLE_FAILED_INIT;
  if (CURL* curl = m_curl.get()) {
    // The shared options verify the peer and its host name and limit stalls; the client's own
    // connect limit is tighter. Redirects are not followed: a redirect reply reaches the check as it is.
    code = ApplySharedTransferOptions(curl, m_curlErrorText.data());
    // Keeps the first error; after one, the transfer is not started.
    const auto set = [&code](CURLcode option) {
      if (code == CURLE_OK)
        code = option;
    };
    set(curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HeaderCallback));
    set(curl_easy_setopt(curl, CURLOPT_HEADERDATA, &m_headerSink));
    set(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds));
    // An FTP transfer must run over TLS on its control and data connections.
    set(curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)));
    if (code == CURLE_OK) {
      const ScopedBusyIndicator busy(true);
      code = curl_easy_perform(curl);
    }
  }
  m_transferCode = code;
  const bool performed = code == CURLE_OK;
  if (!performed)
    QLOG(kLogError) << "Unable to perform Curl operation: " << curl_easy_strerror(code);
  // Without cleanup the handle stays for the caller; the progress dialog is closed either way.
  if (cleanup)
    m_curl.reset();
  m_progressDialog.reset();
  return performed;
}

bool CCasebookCloud::PerformServiceRequest(const ServiceRequest& request)
{
  QLOG(kLogInfo) << "Performing HTTP GET: " << request.logged;
  if (!InitCurl())
    return false;
  // libcurl keeps only this sink's address, so it must outlive the transfer; PerformCurl(true)
  // then frees the handle.
  CurlStringSink sink = ReplyBodySink();
  CURL* curl = m_curl.get();
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToStringCallback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // A server that accepts and then never answers must not hold the user-interface thread.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, m_requestTimeoutSeconds);
  return PerformCurl(true);
}

std::size_t CCasebookCloud::AppendHeaderLine(const void* data, std::size_t size, std::size_t count)
{
  // libcurl ends the transfer if the returned count differs from the bytes it passed. The data has
  // no closing zero, so its length is given.
  const std::size_t bytes = size * count;
  m_headerLines.emplace_back(static_cast<const char*>(data), bytes);
  return bytes;
}
