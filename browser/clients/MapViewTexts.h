#pragma once
// The texts the map view puts into the frame's status bar, and the address of the web search it runs
// for a host name that did not resolve.

#include "browser/clients/DownloadInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

// A byte count: below 1024 "1023 B", below 1048576 "1.0 KB" (kilobytes with one decimal), else
// "1.00 MB" (megabytes with two decimals); decimals with a point whatever the locale.
std::string FormatDownloadSize(std::uint64_t bytes);
// "File Download Complete." once the download is complete, else "Downloading file. Received %s of %s."
// with the received and the total size.
std::string DownloadStatusText(const DownloadInfo& download);

// The host part of a failed address: without its scheme and "://" (whatever the scheme's length) and
// without one trailing "/".
std::string FailedHostText(std::string_view failedAddress);
// The search page's address (one whose query text follows "/#q=") joined with the host part; empty
// when there is no search page.
std::string WebSearchAddress(std::string_view searchPage, std::string_view failedAddress);
