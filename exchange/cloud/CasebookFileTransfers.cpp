// Casebook files between the server and this computer: the download of a checked-out casebook over
// HTTPS, judged and marked as downloaded, and the upload of a prepared casebook by FTP over TLS.
// Both stream the file through the transfer callbacks; it is never held in memory.

#include "core/base/Log.h"
#include "core/language/MessageTexts.h"
#include "core/transfers/FtpUpload.h"
#include "core/transfers/MapServiceUrl.h"
#include "exchange/cloud/CCasebookCloud.h"
#include "exchange/cloud/CasebookUploadAccount.h"
#include "exchange/cloud/FtpDataMode.h"
#include "storage/PartFile.h"
#include "storage/Storage.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr UINT kStrDownloadFileNotOpened = 10037;  // "Unable to perform download because local file could ..."
constexpr UINT kStrDownloadNotReadable = 10038;    // "Downloaded file is not a readable casebook: %1 - ..."
constexpr UINT kStrDownloadNotACasebook = 10039;   // "Downloaded file is not a valid casebook: %1"

// The size of the open file; -1 when it cannot be told.
curl_off_t OpenFileSize(std::FILE* file)
{
  struct stat status {};
  return ::fstat(::fileno(file), &status) == 0 ? static_cast<curl_off_t>(status.st_size) : -1;
}

}  // namespace

bool CCasebookCloud::DownloadFileGET(const CString& localPath, const CString& remotePath)
{
  if (!InitCurl())
    return false;
  bool answered = false;
  {
    // The body goes into a part file beside the local path, moved there once it has all arrived: a
    // download cut off or killed half-way never stands at the path, where the next check-out would
    // open it instead of fetching the casebook again. It also sweeps the part files killed downloads
    // left. Its lock goes before the file is judged, which opens it exclusively.
    storage::PartFile part(localPath);
    if (!ReceiveFile(part.WritePath().string(), localPath, remotePath, answered))
      return false;
    if (const storage::Status moved = part.Commit(); !storage::Succeeded(moved)) {
      m_lastErrorText = storage::StatusText(moved);
      QLOG(kLogError) << "Unable to move the downloaded file to " << localPath << ": " << m_lastErrorText;
      return false;
    }
  }
  // A refused reply leaves what the server sent (an error page) for the user to look at.
  return answered && AcceptDownloadedFile(localPath);
}

bool CCasebookCloud::ReceiveFile(const CString& writePath, const CString& localPath, const CString& remotePath,
                                 bool& answered)
{
  TransferFile file(std::fopen(writePath.c_str(), "wb"));
  if (!file) {
    ReleaseCurl();
    return FailWith(FormatNumberedMessage(kStrDownloadFileNotOpened, {localPath}));
  }
  const CString url = "https://" + m_serverId + "/" + remotePath;
  QLOG(kLogInfo) << "Performing HTTP GET: " << RedactUrlSecrets(url);
  CurlFileStream stream{this, file.get()};
  CURL* curl = m_curl.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFileCallback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &stream);
  InstallProgressCallback();
  bool transferred = PerformCurl(false);
  // The body went into the file, so only the status line counts.
  answered = transferred && DidHttpRequestSucceed();
  ReleaseCurl();
  // What the file's buffer still held must reach the disk too, or the file is as short as a cut-off one.
  if (std::fclose(file.release()) != 0 && transferred) {
    transferred = false;
    m_transferCode = CURLE_WRITE_ERROR;
    QLOG(kLogError) << "Unable to perform Curl operation: " << curl_easy_strerror(m_transferCode);
  }
  // A transfer that broke off leaves part of a file, whose header may well read: it must not pass for
  // the casebook that was checked out. The part file goes with its owner.
  if (!transferred)
    m_lastErrorText = curl_easy_strerror(m_transferCode);
  return transferred;
}

bool CCasebookCloud::AcceptDownloadedFile(const CString& localPath)
{
  if (!storage::Succeeded(storage::Storage::IsCompoundFile(localPath)))
    return FailWith(FormatNumberedMessage(kStrDownloadNotACasebook, {localPath}));
  std::unique_ptr<storage::Storage> root;
  std::string message;
  if (CheckCasebookFile(localPath, root, message) != FR_Readable)
    return FailWith(FormatNumberedMessage(kStrDownloadNotReadable, {localPath, message}));
  return RecordTransferEvent(*root, localPath, kEditDownloaded);
}

bool CCasebookCloud::UploadFileFTP(const CString& localPath, const CString& remotePath)
{
  if (!PrepareFileForUpload(localPath))
    return false;
  CString url = "ftp://" + m_serverId + "/";
  if (!InitCurl())
    return false;
  TransferFile file(std::fopen(localPath.c_str(), "rb"));
  if (!file) {
    ReleaseCurl();
    QLOG(kLogError) << "Unable to perform UploadFile because file could not be opened: " << localPath;
    return false;
  }
  url += remotePath;
  QLOG(kLogInfo) << "Performing FTP: " << UrlWithoutUserInfo(url);
  const CasebookUploadAccount account = ReadCasebookUploadAccount();
  CurlFileStream stream{this, file.get()};
  CURL* curl = m_curl.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFromFileCallback);
  curl_easy_setopt(curl, CURLOPT_READDATA, &stream);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, OpenFileSize(file.get()));
  curl_easy_setopt(curl, CURLOPT_USERNAME, account.user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, account.password.c_str());
  InstallProgressCallback();
  // Active mode on the local interface's default address; the server connects back for the data.
  // A libcurl that would send an active data connection in clear uses passive mode (PASV, never
  // EPSV) instead, connecting to the server's own host whatever address the passive reply names.
  curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);
  curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
  if (SecuresActiveFtpData(curl_version_info(CURLVERSION_NOW)->version_num))
    curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
  // PerformCurl requires TLS on the control and the data connection, with the server's certificate
  // verified like every other.
  const bool result = PerformCurl(false) && DidFtpRequestSucceed();
  ReleaseCurl();
  return result;
}
