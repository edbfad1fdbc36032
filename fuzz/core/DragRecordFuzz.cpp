// Blocks offered under the drag record's format name: a block of any size but a record's is refused;
// a record read from a block of that size, written again, reads back as the same record.

#include "core/display/DragRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

bool Same(const DragRecord& a, const DragRecord& b)
{
  return a.keyword == b.keyword && a.value1 == b.value1 && a.cursorName == b.cursorName && a.value2 == b.value2 &&
         a.value3 == b.value3 && a.value4 == b.value4 && a.value6 == b.value6;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::optional<DragRecord> record = DragRecord::Read(GlobalBlock(data, size));
  if (!record) {
    if (size == DragRecord::kSize) {
      std::fputs("a block of a record's size was refused\n", stderr);
      std::abort();
    }
    return 0;
  }
  if (size != DragRecord::kSize) {
    std::fputs("a block of another size than a record's was read\n", stderr);
    std::abort();
  }
  const std::optional<DragRecord> again = DragRecord::Read(record->Write());
  if (again && Same(*record, *again))
    return 0;
  std::fputs("a record written again reads back otherwise\n", stderr);
  std::abort();
}
