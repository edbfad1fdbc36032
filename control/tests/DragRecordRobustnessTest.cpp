// Blocks of other programs under the drag record's format name, read by the drag record reader of a
// build with AddressSanitizer: a short block is refused without a read past its end.

#include "control/DragRecord.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(DragRecordRobustness, AShortBlockIsRefusedWithoutReadingPastItsEnd)
{
  // A heap block of exactly 100 bytes (a shared block may carry spare capacity; this one does not):
  // any read past it is an AddressSanitizer failure.
  const std::vector<BYTE> bytes(100, 'x');
  const GlobalBlock block(bytes.data(), bytes.size());
  EXPECT_FALSE(DragRecord::Read(block));
}

}  // namespace
