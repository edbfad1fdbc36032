// Damaged images: each contradiction in the structures ends in InvalidHeader or CorruptFile, and any
// truncated or bit-flipped copy ends in a status, never a crash, a hang or a runaway allocation.

#include "StorageTestSupport.h"
#include "storage/CompoundFormat.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace storage::test {
namespace {

using Image = std::vector<std::uint8_t>;
using format::Get16;
using format::Get32;
using format::Put16;
using format::Put32;
using format::Put64;

// Builds the tree through the public API in a memory buffer and returns the committed bytes. A
// failure is reported against the running test, not returned.
Image Write(const std::vector<Element>& tree)
{
  auto buffer = std::make_shared<MemoryBuffer>();
  std::unique_ptr<Storage> root;
  EXPECT_EQ(Storage::Create(buffer, ReadWrite(), root), Status::Ok);
  Build(*root, tree);
  EXPECT_EQ(root->Commit(), Status::Ok);
  return buffer->Bytes();
}

// Root: "big" (5000 bytes), storage "Sub" holding "x" (10 bytes), "mini" (100 bytes).
const Image& Small()
{
  // Built on first use and shared, so tests copy it before damaging it. At 5000 bytes "big" is
  // over the format's 4096-byte cutoff and fills ten 512-byte sectors found through the FAT; "x"
  // and "mini" are below it and live in the mini stream.
  static const Image image = Write({{"big", false, Pattern(1, 5000), {}},
                                    {"Sub", true, {}, {}},
                                    {"Sub/x", false, Pattern(2, 10), {}},
                                    {"mini", false, Pattern(3, 100), {}}});
  return image;
}

// The header takes the place of one sector, so sector 0 starts one sector in: with 512-byte
// sectors, sector 3 starts at byte 2048.
std::size_t SectorAt(std::uint32_t sector, std::size_t sectorSize = 512)
{
  return (std::size_t{sector} + 1) * sectorSize;
}

// Offsets inside a small image whose directory, FAT and mini FAT each take one sector.
struct Layout {
  // Trusts the offsets and counts it reads, so it has to be built from the image before the damage
  // is applied.
  explicit Layout(const Image& image)
      : sectorSize(std::size_t{1} << Get16(&image[format::kSectorShiftAt])),
        fat(SectorAt(Get32(&image[format::kHeaderDifatAt]), sectorSize)),
        miniFat(SectorAt(Get32(&image[format::kFirstMiniFatSectorAt]), sectorSize)),
        directory(SectorAt(Get32(&image[format::kFirstDirSectorAt]), sectorSize))
  {
    // Steps through 128-byte entries in file order until an unused one, without following the FAT,
    // so the directory's sectors must be adjacent. Small has five entries and a 512-byte sector
    // holds four, so the walk crosses into a second sector.
    for (std::size_t at = directory; at + 128 <= image.size() && image[at + format::kEntryTypeAt] != 0; at += 128) {
      std::string name;
      // Keeps the low byte of each UTF-16 unit and stops at a zero one, which is enough for the
      // plain ASCII names used here.
      for (std::size_t i = 0; image[at + 2 * i] != 0; ++i)
        name += static_cast<char>(image[at + 2 * i]);
      entries[name] = at;
    }
  }
  // A name that is not in the image throws std::out_of_range instead of damaging some other entry.
  std::size_t Entry(const std::string& name) const { return entries.at(name); }
  std::uint32_t Index(const std::string& name) const
  {
    // The number by which sibling and child fields refer to an entry: one that starts 256 bytes
    // into the directory is number 2.
    return static_cast<std::uint32_t>((Entry(name) - directory) / 128);
  }
  std::uint32_t Start(const Image& image, const std::string& name) const
  {
    // For a stream kept in the mini stream, such as "mini", this counts mini sectors and indexes
    // the mini FAT; for "big" it indexes the FAT.
    return Get32(&image[Entry(name) + format::kEntryStartAt]);
  }

  // Must stay declared before the three offsets: members are initialised in declaration order, and
  // their initialisers use it.
  std::size_t sectorSize;
  std::size_t fat;
  std::size_t miniFat;
  std::size_t directory;
  // Keyed by bare name without the path, so of two entries with the same name in different
  // storages the later one would win.
  std::map<std::string, std::size_t> entries;
};

// One row of a damage table: apply edits the image in place with offsets taken beforehand, and
// name identifies the row when the status differs from expected.
struct Damage {
  const char* name;
  std::function<void(Image&, const Layout&)> apply;
  Status expected;
};

// Each row is applied to its own copy of Small, so rows do not build on one another and their
// order does not matter. Most edits go through Layout, which finds the field wherever the writer
// placed it.
const Damage kDamages[] = {
    {"signature", [](Image& i, const Layout&) { i[0] ^= 1; }, Status::InvalidHeader},
    {"major version 5", [](Image& i, const Layout&) { Put16(&i[format::kMajorVersionAt], 5); }, Status::InvalidHeader},
    {"version 3 with 4096-byte sectors", [](Image& i, const Layout&) { Put16(&i[format::kSectorShiftAt], 12); },
     Status::InvalidHeader},
    {"cut inside the header", [](Image& i, const Layout&) { i.resize(300); }, Status::InvalidHeader},
    {"more FAT sectors than the file has",
     [](Image& i, const Layout&) { Put32(&i[format::kFatSectorCountAt], 0xFFFFFF); }, Status::CorruptFile},
    {"FAT sector past the end", [](Image& i, const Layout&) { Put32(&i[format::kHeaderDifatAt], 0xFFFFFF); },
     Status::CorruptFile},
    {"stream chain loops",
     [](Image& i, const Layout& l) {
       const auto s = l.Start(i, "big");
       // FAT entries are 4 bytes each and hold the number of the next sector, so the first sector
       // of "big" becomes its own successor.
       Put32(&i[l.fat + 4 * s], s);
     },
     Status::CorruptFile},
    {"stream chain leaves the file",
     [](Image& i, const Layout& l) { Put32(&i[l.fat + 4 * l.Start(i, "big")], 0xFFFFFF); }, Status::CorruptFile},
    {"stream chain ends early",
     [](Image& i, const Layout& l) { Put32(&i[l.fat + 4 * l.Start(i, "big")], format::kEndOfChain); },
     Status::CorruptFile},
    {"stream larger than the file",
     [](Image& i, const Layout& l) { Put32(&i[l.Entry("big") + format::kEntrySizeAt], 0x7FFFFFF0); },
     Status::CorruptFile},
    {"mini stream entry beyond the mini stream",
     [](Image& i, const Layout& l) { Put32(&i[l.Entry("mini") + format::kEntrySizeAt], 4000); }, Status::CorruptFile},
    {"mini chain loops",
     [](Image& i, const Layout& l) {
       const auto s = l.Start(i, "mini");
       // The same loop in the mini FAT. The 100 bytes of "mini" need two 64-byte mini sectors, so
       // a reader has to follow this link.
       Put32(&i[l.miniFat + 4 * s], s);
     },
     Status::CorruptFile},
    {"directory chain loops",
     [](Image& i, const Layout& l) {
       const auto d = Get32(&i[format::kFirstDirSectorAt]);
       // The five entries spill into a second directory sector, d + 1. Its end-of-chain mark
       // becomes a link back to d, which closes a loop of two sectors.
       Put32(&i[l.fat + 4 * (d + 1)], d);
     },
     Status::CorruptFile},
    {"storage holds the root", [](Image& i, const Layout& l) { Put32(&i[l.Entry("Sub") + format::kEntryChildAt], 0); },
     Status::CorruptFile},
    {"storage holds itself",
     [](Image& i, const Layout& l) { Put32(&i[l.Entry("Sub") + format::kEntryChildAt], l.Index("Sub")); },
     Status::CorruptFile},
    {"sibling is itself",
     [](Image& i, const Layout& l) { Put32(&i[l.Entry("big") + format::kEntryLeftAt], l.Index("big")); },
     Status::CorruptFile},
    {"sibling past the directory",
     [](Image& i, const Layout& l) { Put32(&i[l.Entry("mini") + format::kEntryRightAt], 5000); }, Status::CorruptFile},
    {"first entry is not the root",
     [](Image& i, const Layout& l) { i[l.directory + format::kEntryTypeAt] = format::kTypeStorage; },
     Status::CorruptFile},
    {"unknown entry type", [](Image& i, const Layout& l) { i[l.Entry("big") + format::kEntryTypeAt] = 7; },
     Status::CorruptFile},
    {"name of 32 units", [](Image& i, const Layout& l) { Put16(&i[l.Entry("big") + format::kEntryNameLengthAt], 66); },
     Status::CorruptFile},
    {"two siblings of one name",
     [](Image& i, const Layout& l) {
       const std::size_t at = l.Entry("mini");
       // Ten bytes cover the four UTF-16 units of "mini" and the terminator, so nothing of the
       // longer name is left behind.
       std::fill_n(&i[at], 10, 0);
       for (int c = 0; c < 3; ++c)
         i[at + 2 * static_cast<std::size_t>(c)] = static_cast<std::uint8_t>("big"[c]);
       // The length is in bytes and includes the terminator: (3 + 1) * 2 = 8. Both entries are
       // children of the root, so the names now collide.
       Put16(&i[at + format::kEntryNameLengthAt], 8);
     },
     Status::CorruptFile},
    {"cut inside the directory", [](Image& i, const Layout& l) { i.resize(l.directory + 100); }, Status::CorruptFile},
};

TEST(DamagedFile, EachContradictionHasItsStatus)
{
  for (const Damage& damage : kDamages) {
    Image image = Small();
    // The temporary Layout is complete before apply runs, so it describes the image as it was
    // undamaged.
    damage.apply(image, Layout(image));
    std::unique_ptr<Storage> root;
    EXPECT_EQ(Storage::Open(std::make_shared<MemoryBuffer>(image), ReadOnly(), root), damage.expected) << damage.name;
  }
  // The control: the undamaged image opens, so the statuses above come from the damage and not
  // from the image.
  std::unique_ptr<Storage> root;
  EXPECT_EQ(Storage::Open(std::make_shared<MemoryBuffer>(Small()), ReadOnly(), root), Status::Ok);
}

TEST(DamagedFile, TheExtraAllocationIndexOfLargeFilesIsChecked)
{
  // Past about 7 MB the FAT has more sectors than the header lists, and the rest are listed in a chain.
  const Image large = Write({{"large", false, Pattern(5, 8 << 20), {}}});
  // 8 MiB is 16384 sectors of 512 bytes, and one FAT sector covers 128 of them, so at least 128
  // FAT sectors are needed where the header lists 109. Without the chain the damages below would
  // have nothing to hit.
  ASSERT_NE(Get32(&large[format::kDifatSectorCountAt]), 0u);
  const std::size_t difat = SectorAt(Get32(&large[format::kFirstDifatSectorAt]));
  // In turn: the chain starts outside the file, the first FAT sector it lists lies outside the
  // file, and the count exceeds what is listed. The header and one chain sector list at most 109 +
  // 127 = 236 FAT sectors, while the raised count is at least 328.
  const std::function<void(Image&)> damages[] = {
      [](Image& i) { Put32(&i[format::kFirstDifatSectorAt], 0xFFFFFF); },
      [&](Image& i) { Put32(&i[difat], 0xFFFFFF); },
      [&](Image& i) { Put32(&i[format::kFatSectorCountAt], Get32(&i[format::kFatSectorCountAt]) + 200); },
  };
  for (const auto& damage : damages) {
    Image image = large;
    damage(image);
    std::unique_ptr<Storage> root;
    EXPECT_EQ(Storage::Open(std::make_shared<MemoryBuffer>(image), ReadOnly(), root), Status::CorruptFile);
  }
}

// Opens, reads every stream, rewrites and rereads; returns the first status that is not Ok.
Status Exercise(const Image& image)
{
  auto buffer = std::make_shared<MemoryBuffer>(image);
  std::unique_ptr<Storage> root;
  if (const Status status = Storage::Open(buffer, ReadWrite(), root); !Succeeded(status))
    return status;
  // Owns the storages that pending refers to by raw pointer; they have to outlive the walk.
  std::vector<std::unique_ptr<Storage>> open;
  std::vector<std::pair<Storage*, std::string>> pending{{root.get(), ""}};
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seen;
  // Walks with an explicit stack, so deep nesting in a damaged image does not deepen the call
  // stack.
  while (!pending.empty()) {
    // Copied rather than bound by reference, because pop_back destroys the element.
    const auto [at, prefix] = pending.back();
    pending.pop_back();
    std::vector<ElementStat> children;
    if (const Status status = at->Enumerate(children); !Succeeded(status))
      return status;
    for (const ElementStat& child : children) {
      if (child.type == ElementType::Stream) {
        std::unique_ptr<Stream> stream;
        std::vector<std::uint8_t> bytes;
        if (const Status status = at->OpenStream(child.name, Access::Read, stream); !Succeeded(status))
          return status;
        if (const Status status = stream->ReadToEnd(bytes); !Succeeded(status))
          return status;
        // Paths are joined with slashes, as in "Sub/x", and taken apart again after the rewrite.
        seen.emplace_back(prefix + child.name, std::move(bytes));
      } else {
        std::unique_ptr<Storage> sub;
        if (const Status status = at->OpenStorage(child.name, Access::Read, sub); !Succeeded(status))
          return status;
        pending.emplace_back(sub.get(), prefix + child.name + "/");
        open.push_back(std::move(sub));
      }
    }
  }
  // What was read must survive a rewrite unchanged.
  if (const Status status = root->SetStateBits(1, 1); !Succeeded(status))
    return status;
  // Up to here a bad status is an acceptable outcome for a damaged image. Once the commit succeeds
  // the file has to be sound, so the checks that follow fail the test.
  if (const Status status = root->Commit(); !Succeeded(status))
    return status;
  // The file stays open until its last handle is gone, so all of them are dropped before the
  // buffer is opened afresh.
  open.clear();
  root.reset();
  std::unique_ptr<Storage> again;
  EXPECT_EQ(Storage::Open(buffer, ReadOnly(), again), Status::Ok);
  if (again) {
    for (const auto& [path, bytes] : seen) {
      Storage* at = again.get();
      std::unique_ptr<Storage> holder;
      std::size_t start = 0;
      // For "Sub/x" the loop opens "Sub" and leaves start at 4, so the rest, "x", is the stream's
      // name. A path without a slash skips the loop and is opened at the root.
      for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
        std::unique_ptr<Storage> next;
        EXPECT_EQ(at->OpenStorage(path.substr(start, slash - start), Access::Read, next), Status::Ok) << path;
        if (!next)
          return Status::CorruptFile;
        // at may point into holder, so the old storage is released only after its child has been
        // opened.
        holder = std::move(next);
        at = holder.get();
        start = slash + 1;
      }
      std::unique_ptr<Stream> stream;
      std::vector<std::uint8_t> reread;
      EXPECT_EQ(at->OpenStream(path.substr(start), Access::Read, stream), Status::Ok) << path;
      if (stream) {
        EXPECT_EQ(stream->ReadToEnd(reread), Status::Ok);
        EXPECT_TRUE(reread == bytes) << path;
      }
    }
  }
  return Status::Ok;
}

// Without QUENDA_SOURCE_DIR the path is relative to the working directory, two levels up. Callers
// check the size of the result before they rely on it.
Image FixtureImage(const char* name)
{
  const char* sourceDir = std::getenv("QUENDA_SOURCE_DIR");
  return ReadFile(std::filesystem::path(sourceDir ? sourceDir : "../..") / "tests/data/cfb" / name);
}

// Version 4 sizes have 64 bits. Rows on v4-small.cfb: "Inner" (5000 bytes in two 4096-byte sectors),
// a root whose mini stream is 128 bytes, 28672 bytes in all.
constexpr std::uint64_t kV4FileSize = 28672;
// Writes all 8 bytes of the size field, where the rows for the small image change only the low 4.
void SetSize(Image& image, const Layout& layout, const char* name, std::uint64_t size)
{
  Put64(&image[layout.Entry(name) + format::kEntrySizeAt], size);
}
// "Inner" owns two 4096-byte sectors, so 8192 is the largest size that fits and 8193 would need a
// third. Sizes near 2^64 catch rounding that overflows: 2^64 - 4095 plus 4095 wraps to 0 and would
// seem to need no sectors. The size with a high half looks like the true 5000 if cut to 32 bits.
const Damage kVersion4Damages[] = {
    {"stream size 2^64 - 1", [](Image& i, const Layout& l) { SetSize(i, l, "Inner", ~std::uint64_t{0}); },
     Status::CorruptFile},
    {"stream size 2^64 - 4095", [](Image& i, const Layout& l) { SetSize(i, l, "Inner", 0ull - 4095); },
     Status::CorruptFile},
    {"stream size with a high half", [](Image& i, const Layout& l) { SetSize(i, l, "Inner", (1ull << 32) + 5000); },
     Status::CorruptFile},
    {"stream size just under the file", [](Image& i, const Layout& l) { SetSize(i, l, "Inner", kV4FileSize - 1); },
     Status::CorruptFile},
    {"stream size just over the file", [](Image& i, const Layout& l) { SetSize(i, l, "Inner", kV4FileSize + 1); },
     Status::CorruptFile},
    {"stream filling its sectors", [](Image& i, const Layout& l) { SetSize(i, l, "Inner", 8192); }, Status::Ok},
    {"stream one byte past its sectors", [](Image& i, const Layout& l) { SetSize(i, l, "Inner", 8193); },
     Status::CorruptFile},
    {"root size 2^64 - 1", [](Image& i, const Layout& l) { SetSize(i, l, "Root Entry", ~std::uint64_t{0}); },
     Status::CorruptFile},
    {"root size 2^64 - 4095", [](Image& i, const Layout& l) { SetSize(i, l, "Root Entry", 0ull - 4095); },
     Status::CorruptFile},
    {"root size just under the file", [](Image& i, const Layout& l) { SetSize(i, l, "Root Entry", kV4FileSize - 1); },
     Status::CorruptFile},
    {"root size just over the file", [](Image& i, const Layout& l) { SetSize(i, l, "Root Entry", kV4FileSize + 1); },
     Status::CorruptFile},
    {"root size filling its sector", [](Image& i, const Layout& l) { SetSize(i, l, "Root Entry", 4096); }, Status::Ok},
};

TEST(DamagedFile, Version4SizesAreChecked)
{
  const Image original = FixtureImage("v4-small.cfb");
  // The rows just under and just over the file size mean what they say only for a fixture of
  // exactly this length.
  ASSERT_EQ(original.size(), kV4FileSize);
  for (const Damage& damage : kVersion4Damages) {
    Image image = original;
    damage.apply(image, Layout(image));
    // Opening lists every stream; Exercise then reads each one to its end and rewrites the file.
    EXPECT_EQ(Exercise(image), damage.expected) << damage.name;
  }
}

TEST(DamagedFile, TruncatedAndBitFlippedCopiesEndInAStatus)
{
  const Image fixture = FixtureImage("gsf-nested.cfb");
  ASSERT_FALSE(fixture.empty());
  // A fixed seed gives the same flips on each run, so a failure can be repeated.
  std::mt19937 random(20261214);
  for (const Image* original : {&Small(), &fixture}) {
    std::map<Status, int> outcomes;
    // Gives at most 150 cuts whatever the size, and the + 1 keeps the step from being 0. An image
    // of 15000 bytes is cut every 101 bytes, 149 times, starting with an empty one.
    const std::size_t step = original->size() / 150 + 1;
    for (std::size_t size = 0; size < original->size(); size += step)
      ++outcomes[Exercise(Image(original->begin(), original->begin() + static_cast<std::ptrdiff_t>(size)))];
    for (int flip = 0; flip < 1500; ++flip) {
      Image image = *original;
      // A third of the flips land in the header, where every field matters.
      const std::size_t span = flip % 3 == 0 ? format::kHeaderSize : image.size();
      // The same remainder sets the number of flips: images hit in the header get one, the others
      // two or three anywhere.
      for (int bits = 1 + flip % 3; bits > 0; --bits)
        image[random() % span] ^= static_cast<std::uint8_t>(1u << (random() % 8));
      // Any status is accepted here; what fails is a crash, a hang, or a file that changes its
      // contents when rewritten.
      ++outcomes[Exercise(image)];
    }
    // The two minimums guard the test itself: enough copies must be refused to exercise the
    // checks, and enough accepted to exercise reading and rewriting.
    EXPECT_GT(outcomes[Status::CorruptFile] + outcomes[Status::InvalidHeader], 100);
    EXPECT_GT(outcomes[Status::Ok], 100);
  }
}

}  // namespace
}  // namespace storage::test
