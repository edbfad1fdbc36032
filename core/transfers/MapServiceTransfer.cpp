/*
 * Performs one HTTP or HTTPS GET with libcurl and stores the reply body in a file. The already
 * split URL is joined again, the handle is configured, and arriving blocks pass through a write
 * callback into a sink that also remembers why it stopped the transfer. Afterwards the sink's own
 * errors are looked at before libcurl's code, since they are the more exact cause. The logged
 * variant wraps the same fetch and turns a failure into text for its caller. An HTTP error status
 * counts as a completed transfer, so callers must check the status themselves.
 */
#include "core/transfers/MapServiceTransfer.h"

#include "core/app/ModuleAppName.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/transfers/CurlTransfer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr long kReadBlockBytes = 4096;
// An eleventh redirect makes libcurl give up, which is reported as kTransfer.
constexpr long kMaxRedirects = 10;
constexpr std::size_t kMaxMapMessageLength = 1023;
constexpr UINT kConnectionFailedString = 40770;

// libcurl stores only the pointer to a header list, so the list has to live until the transfer is
// over; the owner frees it on every return path.
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The reply body's file, opened when the first block arrives so that a transfer that never gets a
// reply leaves no file behind.
struct BodySink {
  BodySink(const std::string& path, std::size_t maxBytes) : path(path), maxBytes(maxBytes) {}

  // Not a copy: the string passed in must outlive the sink.
  const std::string& path;
  std::size_t maxBytes;  // 0: no bound
  TransferFile file;
  int openError = 0;
  std::size_t written = 0;
  bool tooLong = false;

  // Can be called repeatedly: once the file is open, later calls neither reopen nor truncate it. A
  // failed open leaves its errno in openError.
  bool Open()
  {
    if (!file)
      file.reset(std::fopen(path.c_str(), "wb"));
    if (!file)
      openError = errno;
    return file != nullptr;
  }
};

// libcurl's write callback. Returning anything but the block's byte count aborts the transfer with
// CURLE_WRITE_ERROR, so a failed open, an exceeded bound and a short fwrite all stop it.
std::size_t WriteBlock(char* data, std::size_t size, std::size_t count, void* context)
{
  auto& sink = *static_cast<BodySink*>(context);
  const std::size_t bytes = size * count;
  if (!sink.Open())
    return 0;
  // Subtracting cannot wrap because `written` never passes a non-zero maxBytes. With a bound of
  // 10000 and 8192 written, a block of 4096 exceeds the remaining 1808 and is refused whole; a
  // body of exactly 10000 bytes is accepted.
  if (sink.maxBytes != 0 && bytes > sink.maxBytes - sink.written) {
    sink.tooLong = true;
    return 0;
  }
  sink.written += bytes;
  return std::fwrite(data, 1, bytes, sink.file.get());
}

std::string Shortened(std::string message)
{
  if (message.size() > kMaxMapMessageLength)
    message.resize(kMaxMapMessageLength);
  return message;
}

// The fetch builds its failures here, so the length limit holds for them all; status stays 0 and
// contentType empty.
MapTransferResult Failure(MapTransferFailure kind, std::string message)
{
  MapTransferResult result;
  result.failure = kind;
  result.message = Shortened(std::move(message));
  return result;
}

MapTransferFailure FailureKind(CURLcode code)
{
  switch (code) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
  case CURLE_COULDNT_CONNECT:
    return MapTransferFailure::kConnect;
  // Includes CURLE_OPERATION_TIMEDOUT, which is how an expired timeoutSeconds becomes kTransfer.
  default:
    return MapTransferFailure::kTransfer;
  }
}

}  // namespace

std::string MapServiceRequestUrl(const MapServiceUrl& url)
{
  std::string text = url.secure ? "https://" : "http://";
  text += url.host;
  // Port 0 is what a URL with a ':' but no digits gives; the transfer then takes the scheme's port.
  if (url.port != 0)
    text += ":" + std::to_string(url.port);
  // SplitMapServiceUrl stores the whole URL as the object when no '/' follows the host; such an
  // object does not start with '/', so the root is requested instead.
  text += url.object.starts_with('/') ? url.object : "/";
  return text;
}

std::string MapServiceStatusText(long status)
{
  // The string numbers do not follow the status order: 403 takes 40783 and 404 takes 40782.
  switch (status) {
  case 400:
    return LoadResString(40780);
  case 403:
    return LoadResString(40783);
  case 404:
    return LoadResString(40782);
  case 500:
    return LoadResString(40784);
  default:
    return LoadResString(40785);
  }
}

MapTransferResult FetchMapServiceObject(const MapServiceUrl& url, const std::string& bodyFile,
                                        const MapTransferOptions& options)
{
  const CurlEasy handle(curl_easy_init());
  if (!handle)
    return Failure(MapTransferFailure::kOther, "The transfer could not be set up.");
  // "Accept:" removes libcurl's own header, so the request carries no header beyond the User-Agent
  // that the module chose.
  const std::unique_ptr<curl_slist, HeaderListDeleter> headers(curl_slist_append(nullptr, "Accept:"));
  char errorText[CURL_ERROR_SIZE] = {};
  BodySink sink(bodyFile, options.maxBodyBytes);
  const std::string requestUrl = MapServiceRequestUrl(url);
  const std::string agent = GetModuleAppName();

  CURL* curl = handle.get();
  CURLcode setup = CURLE_OK;
  // Keeps the first error only; later options are still applied but cannot hide it. The shared
  // options go in first, so a setting made below replaces theirs.
  const auto set = [&setup](CURLcode code) {
    if (setup == CURLE_OK)
      setup = code;
  };
  set(ApplySharedTransferOptions(curl, errorText));
  set(curl_easy_setopt(curl, CURLOPT_URL, requestUrl.c_str()));
  set(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects));
  set(curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L));
  set(curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReadBlockBytes));
  if (!agent.empty())
    set(curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str()));
  if (options.timeoutSeconds != 0)
    set(curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds));
  if (!options.referrer.empty())
    set(curl_easy_setopt(curl, CURLOPT_REFERER, options.referrer.c_str()));
  set(curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get()));
  set(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBlock));
  set(curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink));
  // Nothing has been sent or written yet, so a failed set-up leaves an existing body file
  // untouched.
  if (setup != CURLE_OK)
    return Failure(MapTransferFailure::kOther, curl_easy_strerror(setup));

  const CURLcode code = curl_easy_perform(curl);
  // A failed open and an exceeded bound both reach libcurl as a mere write error, so the sink's
  // reasons must be tested before `code` to give a useful message.
  if (sink.openError != 0)
    return Failure(MapTransferFailure::kOther, "Unable to open " + bodyFile + ": " + std::strerror(sink.openError));
  if (sink.tooLong)
    return Failure(MapTransferFailure::kTransfer,
                   "The reply is longer than " + std::to_string(options.maxBodyBytes) + " bytes.");
  // The error buffer holds the detailed text, but libcurl may leave it empty; then the generic
  // text of the code is used.
  if (code != CURLE_OK)
    return Failure(FailureKind(code), errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
  // An empty body still leaves its (empty) file, as every reply does.
  if (!sink.Open())
    return Failure(MapTransferFailure::kOther, "Unable to open " + bodyFile + ": " + std::strerror(sink.openError));
  // Closed by hand because buffered data may only fail to reach the disk at fclose, for example
  // when it is full. Releasing first keeps the sink from closing the file a second time.
  std::FILE* file = sink.file.release();
  if (std::fclose(file) != 0)
    return Failure(MapTransferFailure::kOther, "Unable to write " + bodyFile + ": " + std::strerror(errno));

  MapTransferResult result;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  // The string belongs to the curl handle and goes away with it, hence the copy into the result.
  const char* contentType = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr)
    result.contentType = contentType;
  return result;
}

MapTransferResult FetchLoggedMapServiceObject(const MapServiceUrl& url, const std::string& bodyFile,
                                              const MapTransferOptions& options, std::string& error)
{
  // Services carry their keys and tokens in the query or the user part: the log shows them masked.
  QLOG(kLogInfo) << "Attempting internet session OpenRequest - parms: " << RedactUrlSecrets(url.object);
  QLOG(kLogInfo) << "Attempting internet session SendRequest - URL: " << RedactUrlSecrets(MapServiceRequestUrl(url));
  const MapTransferResult transfer = FetchMapServiceObject(url, bodyFile, options);
  // On success `error` keeps what the caller had in it. The returned message never carries the
  // prefix of string 40770; only `error` does.
  switch (transfer.failure) {
  case MapTransferFailure::kNone:
    break;
  case MapTransferFailure::kConnect:
    error = LoadResString(kConnectionFailedString) + transfer.message;
    QLOG(kLogError) << error;
    break;
  case MapTransferFailure::kTransfer:
    error = transfer.message;
    QLOG(kLogError) << "Error during SendRequest - message: " << transfer.message;
    break;
  case MapTransferFailure::kOther:
    error = transfer.message;
    break;
  }
  return transfer;
}
