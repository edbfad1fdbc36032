#pragma once
// The named cases of the "create if slow" rule, shared by the rule's own test and the dialog's, so that
// the dialog is held to the very table the rule is.

#include "afx/WinTypes.h"

#include <gtest/gtest.h>
#include <string>

struct ProgressSlowCase {
  const char* name;
  DWORD start;
  DWORD delay;
  DWORD now;
  int position;
  int total;
  bool force;
  bool shown;
};

inline const auto kProgressSlowCases =
    testing::Values(ProgressSlowCase{"WithinTheDelay", 1000, 500, 1400, 1, 10, false, false},
                    ProgressSlowCase{"ExactlyTheDelay", 1000, 500, 1500, 1, 10, false, false},
                    ProgressSlowCase{"PastTheDelay", 1000, 500, 1600, 4, 10, false, true},
                    ProgressSlowCase{"HalfDone", 1000, 500, 1600, 5, 10, false, false},
                    ProgressSlowCase{"HalfOfAnOddTotalTruncates", 1000, 500, 1600, 5, 11, false, false},
                    ProgressSlowCase{"ForcedAtOnce", 1000, 500, 1000, 0, 10, true, true},
                    ProgressSlowCase{"ForcedPastHalf", 1000, 500, 1000, 9, 10, true, true},
                    ProgressSlowCase{"TickCounterWrapped", 0xFFFFFF00u, 500, 0x00000200u, 1, 10, false, true},
                    ProgressSlowCase{"WrappedButWithinTheDelay", 0xFFFFFF00u, 500, 0x000000F0u, 1, 10, false, false});

inline std::string ProgressSlowCaseName(const testing::TestParamInfo<ProgressSlowCase>& info)
{
  return info.param.name;
}
