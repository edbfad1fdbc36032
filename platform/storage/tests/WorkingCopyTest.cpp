// The working copy of a changed stream against a plain vector of bytes: chunk edges, gaps, shrinking
// and growing, and the move to a scratch file past the threshold.

#include "storage/WorkingCopy.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace storage::test {
namespace {

constexpr std::uint64_t kChunk = WorkingCopy::kChunkSize;
constexpr std::uint64_t kSpill = WorkingCopy::kSpillThreshold;

// One step: a write of count bytes at position (count 0: a resize to position).
struct Step {
  std::uint64_t position;
  std::size_t count;
};

// The spilled flag is the state expected after the last step, not after each one.
struct Case {
  const char* name;
  std::vector<Step> steps;
  bool spilled;
};

// Sizes are built from the class's own constants, so the cases keep hitting the edges if those
// change. The write across chunk edges puts 7 bytes in the first chunk, fills two and leaves 13 in
// a fourth.
const Case kCases[] = {
    {"small writes grow the first chunk", {{0, 10}, {10, 100}, {5, 3000}}, false},
    {"a write across chunk edges", {{kChunk - 7, 2 * kChunk + 20}}, false},
    {"a gap past the end reads as zeros", {{0, 100}, {kChunk + 9, 50}}, false},
    {"bytes cut off come back as zeros", {{0, 3 * kChunk}, {kChunk / 2, 0}, {2 * kChunk, 0}, {3 * kChunk, 10}}, false},
    {"a shrink to nothing, then writes", {{0, 5000}, {0, 0}, {40, 40}}, false},
    {"a write past the threshold keeps the bytes before it", {{0, 1000}, {100, kSpill}}, true},
    {"a gap in the scratch file reads as zeros", {{0, 10}, {kSpill, 10}, {kSpill + 3 * kChunk, 10}}, true},
    {"a scratch file shrinks and grows with zeros",
     {{0, kSpill + 5}, {kChunk + 1, 0}, {kSpill * 2, 0}, {kSpill, 4}},
     true},
    {"a resize past the threshold writes nothing", {{kSpill + kChunk, 0}, {7, 7}}, true},
};

// The value depends on the position as well as the index: a write at 0 gives 1, 8, 15 and one at
// 10 starts with 71. The added 1 keeps the first byte at position 0 from looking like a zero gap.
std::vector<std::uint8_t> Bytes(std::uint64_t position, std::size_t count)
{
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i)
    bytes[i] = static_cast<std::uint8_t>((position + i) * 7 + (position >> 12) + 1);
  return bytes;
}

// Performs the step on both sides. The vector's resize fills new bytes with zeros, which is
// exactly what the working copy must return for gaps and regrown space.
void Apply(const Step& step, WorkingCopy& copy, std::vector<std::uint8_t>& model)
{
  if (step.count == 0) {
    ASSERT_EQ(copy.Resize(step.position), Status::Ok);
    model.resize(step.position);
    return;
  }
  const std::vector<std::uint8_t> bytes = Bytes(step.position, step.count);
  ASSERT_EQ(copy.Write(step.position, bytes.data(), bytes.size()), Status::Ok);
  // Only grows: the first case goes through sizes 10, 110 and 3005, and a write inside the
  // existing bytes leaves the length alone.
  if (model.size() < step.position + step.count)
    model.resize(step.position + step.count);
  std::copy(bytes.begin(), bytes.end(), model.begin() + static_cast<std::ptrdiff_t>(step.position));
}

class WorkingCopyCases : public ::testing::TestWithParam<Case> {};

TEST_P(WorkingCopyCases, ReadsBackWhatAVectorHolds)
{
  const TempFolder folder;
  WorkingCopy copy(folder.Path());
  std::vector<std::uint8_t> model;
  for (const Step& step : GetParam().steps) {
    Apply(step, copy, model);
    ASSERT_EQ(copy.Size(), model.size());
    // Rereads everything after each step, so a failure points at the step that caused it. After a
    // shrink to nothing this is a read of zero bytes, which must still succeed.
    std::vector<std::uint8_t> read(model.size());
    ASSERT_EQ(copy.Read(0, read.data(), read.size()), Status::Ok);
    ASSERT_TRUE(read == model) << "after the step at " << step.position;
  }
  EXPECT_EQ(copy.Spilled(), GetParam().spilled);
  // The copy is still open here, so an empty folder means the file is unlisted, not that it was
  // already cleaned up.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 0)
      << "the scratch file has no name";
}

// Test names may hold only letters, digits and underscores, so case names must stay distinct after
// the replacement.
INSTANTIATE_TEST_SUITE_P(Steps, WorkingCopyCases, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

TEST(WorkingCopy, AMissingScratchFolderFallsBackToTheTemporaryFolder)
{
  const TempFolder folder;
  WorkingCopy copy(folder / "missing");
  const std::vector<std::uint8_t> bytes = Bytes(0, kSpill + 1);
  ASSERT_EQ(copy.Write(0, bytes.data(), bytes.size()), Status::Ok);
  EXPECT_TRUE(copy.Spilled());
  std::vector<std::uint8_t> read(bytes.size());
  ASSERT_EQ(copy.Read(0, read.data(), read.size()), Status::Ok);
  EXPECT_TRUE(read == bytes);
}

TEST(WorkingCopy, PastTheMostScratchFilesLargeStreamsStayInMemory)
{
  const TempFolder folder;
  const std::vector<std::uint8_t> bytes = Bytes(0, kSpill + 1);
  std::vector<std::unique_ptr<WorkingCopy>> copies;
  // Runs one time more than the limit. The vector keeps each copy alive, and so its scratch file
  // open, which leaves only the last copy without one.
  for (int i = 0; i <= ScratchFile::kMostOpen; ++i) {
    copies.push_back(std::make_unique<WorkingCopy>(folder.Path()));
    ASSERT_EQ(copies.back()->Write(0, bytes.data(), bytes.size()), Status::Ok);
  }
  EXPECT_TRUE(copies.front()->Spilled());
  EXPECT_FALSE(copies.back()->Spilled());
  std::vector<std::uint8_t> read(bytes.size());
  ASSERT_EQ(copies.back()->Read(0, read.data(), read.size()), Status::Ok);
  EXPECT_TRUE(read == bytes);

  // Frees one place. The last copy does not take it, as it writes nothing more, so the new copy
  // can.
  copies.front().reset();
  WorkingCopy again(folder.Path());
  ASSERT_EQ(again.Write(0, bytes.data(), bytes.size()), Status::Ok);
  EXPECT_TRUE(again.Spilled()) << "a closed scratch file makes room for another";
}

}  // namespace
}  // namespace storage::test
