/*
 * Pins the exact wording of the texts that the map view shows for downloads and failed addresses.
 * Sizes are checked on both sides of each unit's limit, the download text before and after
 * completion, and the host cut from an address both alone and inside the search address.
 */
#include "browser/clients/MapViewTexts.h"

#include <gtest/gtest.h>

namespace {
TEST(MapViewTexts, DownloadSizesTakeTheirUnitByMagnitude)
{
  // The unit follows the byte count before rounding: 1048575 / 1024 is 1023.999, which prints as
  // 1024.0 KB and not as 1.00 MB.
  const struct {
    const char* name;
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {"bytes", 1023, "1023 B"},
      {"one kilobyte", 1024, "1.0 KB"},
      {"just below a megabyte", 1048575, "1024.0 KB"},
      {"one megabyte", 1048576, "1.00 MB"},
      {"beyond 32 bits", 5ull << 32, "20480.00 MB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatDownloadSize(c.bytes), c.text) << c.name;
}

TEST(MapViewTexts, TheDownloadTextSaysWhatArrivedOrThatItIsComplete)
{
  DownloadInfo download;
  download.receivedBytes = 1023;
  download.totalBytes = 1048576;
  EXPECT_EQ(DownloadStatusText(download), "Downloading file. Received 1023 B of 1.00 MB.");
  // Only the flag changes here: the received count still stands at 1023, so completion must win
  // over the counts.
  download.complete = 1;
  EXPECT_EQ(DownloadStatusText(download), "File Download Complete.");
}

TEST(MapViewTexts, AFailedAddressIsSearchedForByItsHostAlone)
{
  const struct {
    const char* name;
    const char* failed;
    const char* host;
  } cases[] = {
      {"http", "http://h/", "h"},
      {"https", "https://h/", "h"},
      {"no trailing slash", "https://h", "h"},
      {"no scheme", "h/", "h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailedHostText(c.failed), c.host) << c.name;
    EXPECT_EQ(WebSearchAddress("http://search.test/#q=", c.failed), std::string("http://search.test/#q=") + c.host)
        << c.name;
  }
  // Without a search page there is nothing to load.
  EXPECT_EQ(WebSearchAddress("", "http://h/"), "");
}
}  // namespace
