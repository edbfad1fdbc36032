/*
 * Checks the version test for TLS on active FTP data connections at both edges of the distrusted
 * range.
 */
#include "exchange/cloud/FtpDataMode.h"

#include <gtest/gtest.h>

namespace {

TEST(FtpDataModeTest, OnlyTheLibcurlsThatLostTlsOnActiveDataConnectionsAreDistrusted)
{
  // Bytes hold major, minor and patch: 0x0756ff is the last before 7.87.0.
  const struct {
    unsigned int version;
    bool secured;
  } versions[] = {{0x074a00, true},  {0x075600, true},  {0x0756ff, true}, {0x075700, false},
                  {0x075801, false}, {0x07ffff, false}, {0x080000, true}, {0x080b00, true}};
  for (const auto& row : versions)
    EXPECT_EQ(SecuresActiveFtpData(row.version), row.secured) << std::hex << row.version;
}

}  // namespace
