/*
 * Lays out a node tree as a version 3 compound file and sends it to a sink front to back. Flatten
 * numbers the elements, and Layout assigns sectors to each part and fills both link tables in
 * memory. Only then are bytes written: header, large streams, mini stream, directory, mini table,
 * sector table and its index. The header and links are settled beforehand, so the write steps must
 * keep exactly the order that Layout assumed. The offset of each copied stream is reported through
 * placements.
 */
#include "storage/ImageWriter.h"

#include "storage/CompoundFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>

namespace storage {

using namespace format;

namespace {

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kLinksPerSector = kSectorSize / 4;
constexpr std::uint32_t kEntriesPerSector = kSectorSize / kDirEntrySize;

// An element of the directory; its index in entries_ is the number that links use. For a stream,
// start counts mini sectors or sectors depending on its size.
struct DirEntry {
  // Not owned, so the tree must stay unchanged while the writer runs.
  Node* node;
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::uint8_t colour = kBlack;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
};

class Writer {
public:
  Writer(ImageSink& sink, std::vector<Placement>& placements) : sink_(sink), placements_(placements) {}

  Status Write(Node& root)
  {
    Flatten(root);
    if (const Status status = Layout(); !Succeeded(status))
      return status;
    // Sector numbers leave out the header, hence the extra one: 10 sectors make 5632 bytes. The
    // index sectors come last, so their end is the end of the image.
    sink_.Expect((difatStart_ + difatSectors_ + 1) * kSectorSize);
    Status status = WriteHeader();
    if (Succeeded(status))
      status = WriteStreams();
    if (Succeeded(status))
      status = WriteDirectory();
    if (Succeeded(status))
      status = WriteTable(miniFat_);
    if (Succeeded(status))
      status = WriteTable(fat_);
    if (Succeeded(status))
      status = WriteDifat();
    return status;
  }

private:
  // Numbers the elements and links each storage's children into a red-black tree. The tree is built
  // balanced from the sorted children: every level but the last is full, so colouring the last level
  // red and the rest black gives every path the same number of black elements.
  void Flatten(Node& root)
  {
    // The root must be entry 0; Layout and WriteDirectory treat that entry specially.
    entries_.push_back({&root});
    std::vector<std::uint32_t> storages{0};
    while (!storages.empty()) {
      const std::uint32_t storage = storages.back();
      storages.pop_back();
      std::vector<std::uint32_t> children;
      // The loop runs over the node's own container, so entries_ may grow and move meanwhile.
      // Children must already come in the format's sibling order, as Link does not sort them.
      for (auto& entry : entries_[storage].node->children) {
        children.push_back(static_cast<std::uint32_t>(entries_.size()));
        entries_.push_back({entry.second.get()});
        if (entry.second->IsStorage())
          storages.push_back(children.back());
      }
      // Five children give bit_width(6) - 1 = 2 full levels, so the two on the third level are
      // red. Seven give 3 and no red element. With no children, Link returns kNoEntry.
      const int fullLevels = std::bit_width(children.size() + 1) - 1;
      entries_[storage].child = Link(children, 0, children.size(), 0, fullLevels);
    }
  }

  // Makes the middle element of [begin, end) the parent of the two halves and returns its number.
  // Halving keeps the recursion shallow even for very many children.
  std::uint32_t Link(const std::vector<std::uint32_t>& sorted, std::size_t begin, std::size_t end, int depth,
                     int fullLevels)
  {
    if (begin == end)
      return kNoEntry;
    const std::size_t middle = begin + (end - begin) / 2;
    DirEntry& entry = entries_[sorted[middle]];
    entry.colour = depth >= fullLevels ? kRed : kBlack;
    entry.left = Link(sorted, begin, middle, depth + 1, fullLevels);
    entries_[sorted[middle]].right = Link(sorted, middle + 1, end, depth + 1, fullLevels);
    return sorted[middle];
  }

  // Links count neighbouring places: start 4 and count 3 give 4 to 5, 5 to 6 and an end mark at 6.
  // A count of zero writes nothing, so callers need no test for empty parts.
  static void Chain(std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t count)
  {
    for (std::uint64_t i = 0; i < count; ++i)
      table[start + i] = i + 1 == count ? kEndOfChain : static_cast<std::uint32_t>(start + i + 1);
  }

  // Places the parts one behind the other, so each is an unbroken run of sectors, then sizes the
  // sector table and fills in the links.
  Status Layout()
  {
    std::uint64_t miniSectors = 0;
    std::uint64_t sectors = 0;
    for (DirEntry& entry : entries_) {
      if (entry.node->IsStorage())
        continue;
      entry.size = entry.node->content.Size();
      // An empty stream keeps kEndOfChain as its start and joins neither list, so it gets no
      // placement either.
      if (entry.size == 0)
        continue;
      if (entry.size < kMiniStreamCutoff) {
        // Counted in mini sectors from the start of the mini stream, not in sectors of the file.
        entry.start = static_cast<std::uint32_t>(miniSectors);
        miniSectors += SectorsFor(entry.size, kMiniSectorSize);
        miniStreams_.push_back(&entry);
      } else {
        entry.start = static_cast<std::uint32_t>(sectors);
        sectors += SectorsFor(entry.size, kSectorSize);
        bigStreams_.push_back(&entry);
      }
    }
    const std::uint64_t miniStreamBytes = miniSectors * kMiniSectorSize;
    miniStreamStart_ = sectors;
    const std::uint64_t miniStreamSectors = SectorsFor(miniStreamBytes, kSectorSize);
    sectors += miniStreamSectors;
    dirStart_ = sectors;
    const std::uint64_t dirSectors = SectorsFor(entries_.size(), kEntriesPerSector);
    sectors += dirSectors;
    miniFatStart_ = sectors;
    miniFatSectors_ = SectorsFor(miniSectors, kLinksPerSector);
    sectors += miniFatSectors_;
    // The table must also describe its own sectors and those of the extra allocation-table index.
    fatSectors_ = SectorsFor(sectors, kLinksPerSector);
    // The first guess leaves those extra sectors out, so it grows until they fit. For 128 sectors
    // one table sector is guessed, but 129 links exceed its 128; with two, 130 fit in 256. A step
    // adds 128 links and at most two sectors, so the loop ends.
    for (;;) {
      difatSectors_ =
          fatSectors_ > kHeaderDifatCount ? SectorsFor(fatSectors_ - kHeaderDifatCount, kLinksPerSector - 1) : 0;
      if (sectors + fatSectors_ + difatSectors_ <= fatSectors_ * kLinksPerSector)
        break;
      ++fatSectors_;
    }
    fatStart_ = sectors;
    difatStart_ = fatStart_ + fatSectors_;
    // Refusing here, before anything is sent, leaves the sink untouched. It also ensures that the
    // sector numbers cast to 32 bits lost nothing.
    if (difatStart_ + difatSectors_ > kMaxRegularSector)
      return Status::FileTooLarge;

    // The root entry carries the start and size of the mini stream, which is where ReadImage looks
    // for them.
    entries_[0].start = miniSectors > 0 ? static_cast<std::uint32_t>(miniStreamStart_) : kEndOfChain;
    entries_[0].size = miniStreamBytes;
    // Places beyond the last sector in use stay marked free.
    fat_.assign(fatSectors_ * kLinksPerSector, kFreeSector);
    miniFat_.assign(miniFatSectors_ * kLinksPerSector, kFreeSector);
    for (const DirEntry* entry : bigStreams_)
      Chain(fat_, entry->start, SectorsFor(entry->size, kSectorSize));
    for (const DirEntry* entry : miniStreams_)
      Chain(miniFat_, entry->start, SectorsFor(entry->size, kMiniSectorSize));
    Chain(fat_, static_cast<std::uint32_t>(miniStreamStart_), miniStreamSectors);
    Chain(fat_, static_cast<std::uint32_t>(dirStart_), dirSectors);
    Chain(fat_, static_cast<std::uint32_t>(miniFatStart_), miniFatSectors_);
    // The table's own sectors and the index sectors get marks instead of chain links; they are
    // found through the header and the index.
    std::fill_n(fat_.begin() + static_cast<std::ptrdiff_t>(fatStart_), fatSectors_, kFatSector);
    std::fill_n(fat_.begin() + static_cast<std::ptrdiff_t>(difatStart_), difatSectors_, kDifatSector);
    return Status::Ok;
  }

  // Fields not set here stay zero.
  Status WriteHeader()
  {
    std::array<std::uint8_t, kHeaderSize> header{};
    std::copy(kSignature.begin(), kSignature.end(), header.begin());
    Put16(&header[kMinorVersionAt], 0x3E);
    Put16(&header[kMajorVersionAt], 3);
    Put16(&header[kByteOrderAt], 0xFFFE);
    Put16(&header[kSectorShiftAt], 9);
    Put16(&header[kMiniSectorShiftAt], 6);
    Put32(&header[kFatSectorCountAt], static_cast<std::uint32_t>(fatSectors_));
    Put32(&header[kFirstDirSectorAt], static_cast<std::uint32_t>(dirStart_));
    Put32(&header[kMiniCutoffAt], static_cast<std::uint32_t>(kMiniStreamCutoff));
    Put32(&header[kFirstMiniFatSectorAt],
          miniFatSectors_ > 0 ? static_cast<std::uint32_t>(miniFatStart_) : kEndOfChain);
    Put32(&header[kMiniFatSectorCountAt], static_cast<std::uint32_t>(miniFatSectors_));
    Put32(&header[kFirstDifatSectorAt], difatSectors_ > 0 ? static_cast<std::uint32_t>(difatStart_) : kEndOfChain);
    Put32(&header[kDifatSectorCountAt], static_cast<std::uint32_t>(difatSectors_));
    // The table's sectors are consecutive, so the numbers can be computed. Those that do not fit
    // in the header are listed by WriteDifat.
    for (std::size_t i = 0; i < kHeaderDifatCount; ++i)
      Put32(&header[kHeaderDifatAt + 4 * i], i < fatSectors_ ? static_cast<std::uint32_t>(fatStart_ + i) : kFreeSector);
    return Emit(header.data(), header.size());
  }

  // All output passes through here, so written_ is the image offset of the next byte; padding and
  // placements depend on that.
  Status Emit(const void* data, std::size_t count)
  {
    written_ += count;
    return sink_.Write(data, count);
  }

  // unit must not exceed kSectorSize, the length of the zero block. After 100 bytes from an
  // aligned start, a unit of 64 leaves a rest of 36 and adds 28 zeros.
  Status PadTo(std::uint64_t unit)
  {
    static const std::array<std::uint8_t, kSectorSize> zeros{};
    const std::uint64_t rest = written_ % unit;
    return rest == 0 ? Status::Ok : Emit(zeros.data(), static_cast<std::size_t>(unit - rest));
  }

  Status CopyContent(DirEntry& entry, std::uint64_t unit)
  {
    // Noted before the copy, while written_ is still the offset of the stream's first byte. The
    // stream is written in one piece, so this offset is enough to find all of it.
    placements_.push_back({entry.node, written_});
    const Content& content = entry.node->content;
    for (std::uint64_t at = 0; at < entry.size;) {
      std::size_t read = 0;
      const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(Content::kCopyChunk, entry.size - at));
      if (const Status status = content.Read(at, chunk_.data(), want, read); !Succeeded(status))
        return status;
      // A short read would shift what follows away from the sectors Layout assigned, so the write
      // is given up.
      if (read != want)
        return Status::CorruptFile;
      if (const Status status = Emit(chunk_.data(), read); !Succeeded(status))
        return status;
      at += read;
    }
    return PadTo(unit);
  }

  // Streams go out in list order, the same order in which Layout numbered them.
  Status WriteStreams()
  {
    std::uint64_t largest = 0;
    // Storages count as zero because Layout gave entry 0 the size of the whole mini stream, which
    // is never copied as one content.
    for (const DirEntry& entry : entries_)
      largest = std::max(largest, entry.node->IsStorage() ? 0 : entry.size);
    chunk_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(Content::kCopyChunk, largest)));
    for (DirEntry* entry : bigStreams_) {
      if (const Status status = CopyContent(*entry, kSectorSize); !Succeeded(status))
        return status;
    }
    for (DirEntry* entry : miniStreams_) {
      if (const Status status = CopyContent(*entry, kMiniSectorSize); !Succeeded(status))
        return status;
    }
    // Small streams end on 64-byte boundaries, but the directory has to begin on a sector
    // boundary.
    return PadTo(kSectorSize);
  }

  // Builds the whole directory in memory, filling its last sector with unused slots.
  Status WriteDirectory()
  {
    const std::size_t slots = SectorsFor(entries_.size(), kEntriesPerSector) * kEntriesPerSector;
    std::vector<std::uint8_t> bytes(slots * kDirEntrySize, 0);
    for (std::size_t i = 0; i < slots; ++i) {
      std::uint8_t* p = &bytes[i * kDirEntrySize];
      if (i >= entries_.size()) {
        // A zero link would name entry 0, the root, so unused slots need explicit empty links.
        Put32(p + kEntryLeftAt, kNoEntry);
        Put32(p + kEntryRightAt, kNoEntry);
        Put32(p + kEntryChildAt, kNoEntry);
        continue;
      }
      const DirEntry& entry = entries_[i];
      const Node& node = *entry.node;
      for (std::size_t u = 0; u < node.name.size(); ++u)
        Put16(p + 2 * u, node.name[u]);
      // The length includes the terminator, already present as zero bytes: five characters give
      // 12. The name field has 64 bytes, so a name may have at most 31 characters.
      Put16(p + kEntryNameLengthAt, static_cast<std::uint16_t>((node.name.size() + 1) * 2));
      // Entry 0 is written as the root whatever its node's type says, since ReadImage refuses an
      // image without one there.
      p[kEntryTypeAt] = static_cast<std::uint8_t>(i == 0 ? kTypeRoot : static_cast<std::uint8_t>(node.type));
      p[kEntryColourAt] = entry.colour;
      Put32(p + kEntryLeftAt, entry.left);
      Put32(p + kEntryRightAt, entry.right);
      Put32(p + kEntryChildAt, entry.child);
      std::copy(node.clsid.bytes.begin(), node.clsid.bytes.end(), p + kEntryClsidAt);
      Put32(p + kEntryStateBitsAt, node.stateBits);
      Put64(p + kEntryCreatedAt, node.created);
      Put64(p + kEntryModifiedAt, node.modified);
      Put32(p + kEntryStartAt, entry.start);
      Put64(p + kEntrySizeAt, entry.size);
    }
    return Emit(bytes.data(), bytes.size());
  }

  // Tables are sized in whole sectors, so no padding is needed. An empty table still reaches the
  // sink, as a write of zero bytes.
  Status WriteTable(const std::vector<std::uint32_t>& table)
  {
    std::vector<std::uint8_t> bytes(table.size() * 4);
    for (std::size_t i = 0; i < table.size(); ++i)
      Put32(&bytes[4 * i], table[i]);
    return Emit(bytes.data(), bytes.size());
  }

  // Lists the table sectors the header has no room for. With 240 of them, 131 remain after the
  // header's 109, so two index sectors hold 127 and 4.
  Status WriteDifat()
  {
    std::vector<std::uint32_t> links(difatSectors_ * kLinksPerSector, kFreeSector);
    std::uint64_t fatSector = kHeaderDifatCount;
    for (std::uint64_t d = 0; d < difatSectors_; ++d) {
      for (std::uint32_t i = 0; i + 1 < kLinksPerSector && fatSector < fatSectors_; ++i, ++fatSector)
        links[d * kLinksPerSector + i] = static_cast<std::uint32_t>(fatStart_ + fatSector);
      // The last place in an index sector links to the next one, the layout ReadFat follows.
      links[d * kLinksPerSector + kLinksPerSector - 1] =
          d + 1 < difatSectors_ ? static_cast<std::uint32_t>(difatStart_ + d + 1) : kEndOfChain;
    }
    return WriteTable(links);
  }

  ImageSink& sink_;
  std::vector<Placement>& placements_;
  // Must not grow after Flatten, because bigStreams_ and miniStreams_ point into it.
  std::vector<DirEntry> entries_;
  std::vector<DirEntry*> bigStreams_;
  std::vector<DirEntry*> miniStreams_;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> miniFat_;
  std::vector<std::uint8_t> chunk_;
  // Starts are sector numbers, not byte offsets. They are 64 bits wide so that Layout can add them
  // up before it checks the limit.
  std::uint64_t miniStreamStart_ = 0;
  std::uint64_t dirStart_ = 0;
  std::uint64_t miniFatStart_ = 0;
  std::uint64_t miniFatSectors_ = 0;
  std::uint64_t fatStart_ = 0;
  std::uint64_t fatSectors_ = 0;
  std::uint64_t difatStart_ = 0;
  std::uint64_t difatSectors_ = 0;
  std::uint64_t written_ = 0;
};

}  // namespace

// placements is filled as streams are copied, so after a failure it may hold only some of them,
// and the sink may have received part of an image. Use both only when the status is Ok.
Status WriteImage(Node& root, ImageSink& sink, std::vector<Placement>& placements)
{
  placements.clear();
  try {
    return Writer(sink, placements).Write(root);
  } catch (const std::bad_alloc&) {
    return Status::InsufficientMemory;
  }
}

}  // namespace storage
