#pragma once
// What every libcurl transfer of the module shares: the easy handle's owner, the time-outs, TLS with
// the peer's certificate and host name verified (no setting turns that off), no signals, the proxy the
// environment names (libcurl's own reading), and the certificate authorities tests put in place.

#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <string>

struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

// The local file a transfer reads from or writes into.
struct TransferFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TransferFile = std::unique_ptr<std::FILE, TransferFileCloser>;

// Waits at most this long for a connection, and for each stall of a transfer.
inline constexpr long kTransferConnectTimeoutSeconds = 60;
inline constexpr long kTransferStallTimeoutSeconds = 60;

// Sets the shared options on `curl`, with `errorText` (CURL_ERROR_SIZE bytes) as its error buffer.
// The first failing option's code, else CURLE_OK.
CURLcode ApplySharedTransferOptions(CURL* curl, char* errorText);

// Tests only: the certificate authorities that TLS transfers trust instead of the system's, as a PEM
// file; empty goes back to the system's. Returns the earlier file.
std::string SetTransferCaFileForTests(std::string pemFile);
