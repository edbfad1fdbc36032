/*
 * Compares the packed version as a plain number: 0x075800 (7.88.0) answers false, 0x080000 answers
 * true.
 */
#include "exchange/cloud/FtpDataMode.h"

namespace {

constexpr unsigned int kFirstWithoutActiveTls = 0x075700;    // 7.87.0
constexpr unsigned int kFirstWithActiveTlsAgain = 0x080000;  // 8.0.0

}  // namespace

bool SecuresActiveFtpData(unsigned int versionNumber)
{
  return versionNumber < kFirstWithoutActiveTls || versionNumber >= kFirstWithActiveTlsAgain;
}
