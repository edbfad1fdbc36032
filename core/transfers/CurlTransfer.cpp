/*
 * Puts the options shared by the module's transfers on a libcurl handle. The name of the
 * certificate file is the only state kept between calls, and a mutex guards both reading and
 * swapping it.
 */
#include "core/transfers/CurlTransfer.h"

#include <mutex>

namespace {

std::mutex g_caFileMutex;
std::string g_caFile;

std::string CaFile()
{
  std::lock_guard lock(g_caFileMutex);
  return g_caFile;
}

}  // namespace

CURLcode ApplySharedTransferOptions(CURL* curl, char* errorText)
{
  CURLcode setup = CURLE_OK;
  // Keeps the first failure; later options are still tried, but their codes do not replace it.
  const auto set = [&setup](CURLcode code) {
    if (setup == CURLE_OK)
      setup = code;
  };
  set(curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText));
  set(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kTransferConnectTimeoutSeconds));
  set(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L));
  set(curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kTransferStallTimeoutSeconds));
  set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L));
  // libcurl keeps its own copy of option strings, so the file's name may go out of scope.
  const std::string caFile = CaFile();
  if (!caFile.empty())
    set(curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str()));
  return setup;
}

std::string SetTransferCaFileForTests(std::string pemFile)
{
  std::lock_guard lock(g_caFileMutex);
  std::swap(g_caFile, pemFile);
  // After the swap the parameter holds the earlier name, ready for the caller to restore.
  return pemFile;
}
