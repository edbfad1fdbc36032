#include "browser/clients/MapViewTexts.h"

#include <cinttypes>
#include <cstdio>

namespace {
constexpr std::uint64_t kKilobyte = 1024;
constexpr std::uint64_t kMegabyte = 1024 * 1024;

// printf's own %f follows the process locale; the status bar shows the program's classic form.
std::string FormatFixed(double value, int decimals)
{
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result(text);
  for (char& c : result)
    if (c == ',')
      c = '.';
  return result;
}
}  // namespace

std::string FormatDownloadSize(std::uint64_t bytes)
{
  if (bytes < kKilobyte) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64 " B", bytes);
    return text;
  }
  if (bytes < kMegabyte)
    return FormatFixed(static_cast<double>(bytes) / static_cast<double>(kKilobyte), 1) + " KB";
  return FormatFixed(static_cast<double>(bytes) / static_cast<double>(kMegabyte), 2) + " MB";
}

std::string DownloadStatusText(const DownloadInfo& download)
{
  if (download.complete)
    return "File Download Complete.";
  // The engine's counts are never negative; they are shown as the unsigned counts they are.
  return "Downloading file. Received " + FormatDownloadSize(static_cast<std::uint64_t>(download.receivedBytes)) +
         " of " + FormatDownloadSize(static_cast<std::uint64_t>(download.totalBytes)) + ".";
}

std::string FailedHostText(std::string_view failedAddress)
{
  std::string_view host = failedAddress;
  if (const std::size_t separator = host.find("://"); separator != std::string_view::npos)
    host.remove_prefix(separator + 3);
  if (host.ends_with('/'))
    host.remove_suffix(1);
  return std::string(host);
}

std::string WebSearchAddress(std::string_view searchPage, std::string_view failedAddress)
{
  if (searchPage.empty())
    return {};
  return std::string(searchPage) + FailedHostText(failedAddress);
}
