#pragma once
// The records the casebook server client hands libcurl as user data, and the callbacks that receive
// them. A record's owner also marks it as live: a callback that finds the record or its owner null
// transfers nothing (0 makes libcurl abort, or for the read callback end the data).

#include <cstddef>
#include <cstdio>
#include <curl/curl.h>
#include <string>

class CCasebookCloud;

// The reply body of a web-service request.
struct CurlStringSink {
  CCasebookCloud* owner = nullptr;
  std::string* target = nullptr;
};

// The local file of a download (written) or an upload (read); opened and closed by the operation.
struct CurlFileStream {
  CCasebookCloud* owner = nullptr;
  std::FILE* file = nullptr;
};

// The header lines of every transfer go to the client.
struct CurlHeaderSink {
  CCasebookCloud* owner = nullptr;
};

std::size_t WriteToStringCallback(char* data, std::size_t size, std::size_t count, void* sink);
std::size_t WriteToFileCallback(char* data, std::size_t size, std::size_t count, void* stream);
std::size_t ReadFromFileCallback(char* buffer, std::size_t size, std::size_t count, void* stream);
std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* header);
// Progress of a file transfer; non-zero (abort) when the user cancelled in the progress dialog.
int ProgressCallback(void* client, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                     curl_off_t uploaded);
