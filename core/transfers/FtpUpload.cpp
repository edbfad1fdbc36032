/*
 * Takes an FTP URL apart, masks the user part of a URL for display, and uploads one local file
 * through libcurl. The parts ParseFtpLocation fills in are what UploadFileByFtp joins into its
 * target again, with user and password passed separately. A failed upload comes back as a kind, an
 * error number and a message in which the password is masked before the length is limited.
 */
#include "core/transfers/FtpUpload.h"

#include "core/transfers/CurlTransfer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::size_t kMaxUploadMessageLength = 1024;

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, UrlDeleter>;

// A part of the URL, empty when it has none.
std::string Part(CURLU* url, CURLUPart part)
{
  char* text = nullptr;
  // A part the URL lacks makes libcurl return an error code, which becomes empty text here.
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text)
    return {};
  std::string value(text);
  // libcurl allocated the text, so it has to be released with curl_free once it is copied.
  curl_free(text);
  return value;
}

// The text with every occurrence of the secret written as "***".
std::string Masked(std::string text, const std::string& secret)
{
  // An empty secret would match at each position and the loop would insert stars without end.
  if (secret.empty())
    return text;
  // The search goes on behind the three stars, so a secret made of stars is not found again in its
  // own replacement. With the secret "ab", "ab-ab" becomes "***-***".
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
    text.replace(at, secret.size(), "***");
  return text;
}

// Login, TLS and malformed-reply errors count as connect failures too. So does a stall in
// mid-transfer, since libcurl reports it as CURLE_OPERATION_TIMEDOUT.
bool IsConnectFailure(CURLcode code)
{
  switch (code) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
  case CURLE_COULDNT_CONNECT:
  case CURLE_LOGIN_DENIED:
  case CURLE_OPERATION_TIMEDOUT:
  case CURLE_WEIRD_SERVER_REPLY:
  case CURLE_FTP_WEIRD_PASS_REPLY:
  case CURLE_FTP_WEIRD_227_FORMAT:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_USE_SSL_FAILED:
    return true;
  default:
    return false;
  }
}

}  // namespace

bool ParseFtpLocation(const std::string& url, FtpLocation& location)
{
  // The location is written only after the URL has been accepted, so on false it keeps its earlier
  // contents.
  const CurlUrl handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    return false;
  location.scheme = Part(handle.get(), CURLUPART_SCHEME);
  location.host = Part(handle.get(), CURLUPART_HOST);
  const std::string port = Part(handle.get(), CURLUPART_PORT);
  // Port 0 means that the URL names none; the upload then leaves it out of its target.
  location.port = port.empty() ? 0 : std::strtol(port.c_str(), nullptr, 10);
  location.user = Part(handle.get(), CURLUPART_USER);
  location.password = Part(handle.get(), CURLUPART_PASSWORD);
  std::string path = Part(handle.get(), CURLUPART_PATH);
  if (path.starts_with('/'))
    path.erase(0, 1);
  // The last slash divides the path: "/in/new/a.txt" gives folder "in/new" and file "a.txt", and
  // "/a.txt" gives an empty folder. Just one leading slash was dropped, so "//in/a.txt" keeps the
  // folder "/in".
  const std::size_t slash = path.rfind('/');
  location.folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  location.fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  return true;
}

std::string UrlWithoutUserInfo(const std::string& url)
{
  // The authority starts after "scheme:" and its slashes, or at the start when no scheme leads.
  std::size_t hostStart = 0;
  const std::size_t colon = url.find(':');
  // A scheme counts only if the first character outside its allowed set is the first colon.
  const bool scheme =
      colon != std::string::npos && colon > 0 &&
      url.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") == colon;
  if (scheme) {
    hostStart = colon + 1;
    while (hostStart < url.size() && url[hostStart] == '/')
      ++hostStart;
  }
  const std::size_t pathStart = url.find_first_of("/?#", hostStart);
  const std::size_t at = url.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
  if (at == std::string::npos || at < hostStart)
    return url;
  return url.substr(0, hostStart) + "***" + url.substr(at);
}

FtpUploadResult UploadFileByFtp(const FtpLocation& location, const std::string& localFile)
{
  FtpUploadResult result;
  const auto fail = [&](FtpFailure kind, int number, std::string message) {
    result.failure = kind;
    result.errorNumber = number;
    // Masking must precede the cut: a password split by the limit would no longer match, and its
    // beginning would stay in the message.
    message = Masked(std::move(message), location.password);
    if (message.size() > kMaxUploadMessageLength)
      message.resize(kMaxUploadMessageLength);
    result.message = std::move(message);
    return result;
  };
  const TransferFile file(std::fopen(localFile.c_str(), "rb"));
  if (!file)
    return fail(FtpFailure::kTransfer, CURLE_READ_ERROR, "The file to upload cannot be read.");
  // Seeking to the end measures the file; the way back is needed because the upload reads from the
  // current position.
  std::fseek(file.get(), 0, SEEK_END);
  const long size = std::ftell(file.get());
  std::fseek(file.get(), 0, SEEK_SET);
  const CurlEasy handle(curl_easy_init());
  if (!handle)
    return fail(FtpFailure::kConnect, CURLE_FAILED_INIT, "The transfer could not be set up.");

  // The remote path in the URL libcurl builds has its folder and file name as the parser gave them,
  // still percent-encoded; the user and password travel as options, not in that URL.
  std::string target = "ftp://" + location.host;
  if (location.port != 0)
    target += ":" + std::to_string(location.port);
  target += "/" + (location.folder.empty() ? std::string() : location.folder + "/") + location.fileName;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* curl = handle.get();
  CURLcode setup = ApplySharedTransferOptions(curl, errorText);
  // Carries on from the shared options' result, so a failure there is kept as the first one.
  const auto set = [&setup](CURLcode code) {
    if (setup == CURLE_OK)
      setup = code;
  };
  set(curl_easy_setopt(curl, CURLOPT_URL, target.c_str()));
  set(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp"));
  set(curl_easy_setopt(curl, CURLOPT_USERNAME, location.user.c_str()));
  set(curl_easy_setopt(curl, CURLOPT_PASSWORD, location.password.c_str()));
  set(curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY)));
  set(curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS)));
  // Active mode: the server connects back to a port of this host's address.
  set(curl_easy_setopt(curl, CURLOPT_FTPPORT, "-"));
  set(curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD)));
  set(curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L));
  set(curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L));
  set(curl_easy_setopt(curl, CURLOPT_READDATA, file.get()));
  set(curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size)));
  // A handle that refused an option is not run; nothing has been sent yet, so this counts as a
  // connect failure.
  if (setup != CURLE_OK)
    return fail(FtpFailure::kConnect, setup, curl_easy_strerror(setup));

  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK)
    return result;
  // The detailed text in the error buffer is preferred; if libcurl wrote none, the general text
  // for the code takes its place.
  return fail(IsConnectFailure(code) ? FtpFailure::kConnect : FtpFailure::kTransfer, code,
              errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
}
