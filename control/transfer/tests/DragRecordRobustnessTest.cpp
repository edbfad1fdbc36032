// Blocks of other programs under the drag record's format name, read by the drag record reader of a
// build with AddressSanitizer: a block of another size than a record's is refused without a read
// past its end.

#include "core/display/DragRecord.h"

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

TEST(DragRecordRobustness, ABlockOfAThousandBytesIsRefusedWithoutReadingPastItsEnd)
{
  // Long enough to hold the first fields, too short for the last.
  const std::vector<BYTE> bytes(1000, 'x');
  EXPECT_FALSE(DragRecord::Read(GlobalBlock(bytes.data(), bytes.size())));
}

}  // namespace
