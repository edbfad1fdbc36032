/*
 * Turns the bytes of a compound file into a tree of nodes whose streams are lists of byte ranges
 * in the image. ReadImage drives a Reader through fixed steps: the header gives the sector size
 * and starting points, the sector table lets chains be followed, the directory chain gives the
 * entries, and the root entry locates the mini stream. The tree comes last, because placing a
 * small stream needs both tables. The steps pass their results on through the Reader's fields, and
 * the first failure ends the read.
 */
#include "storage/ImageReader.h"

#include "storage/CompoundFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace storage {

using namespace format;

namespace {

// A parsed directory entry, still linked to others by entry number. The defaults describe an
// unused slot, with no neighbours and no data.
struct Entry {
  std::u16string name;
  std::uint8_t type = kTypeUnused;
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  Clsid clsid;
  std::uint32_t stateBits = 0;
  std::uint64_t created = 0;
  std::uint64_t modified = 0;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
};

// Serves one Read only: entries_ and miniFat_ are appended to without being cleared first.
class Reader {
public:
  explicit Reader(std::shared_ptr<const ImageSource> image) : image_(std::move(image)) {}

  // root is assigned as the last act of BuildTree, so after a failure the caller's pointer keeps
  // its old value.
  Status Read(std::shared_ptr<Node>& root)
  {
    Status status = ReadHeader();
    if (Succeeded(status))
      status = ReadFat();
    if (Succeeded(status))
      status = ReadDirectory();
    if (Succeeded(status))
      status = ReadMiniStructures();
    if (Succeeded(status))
      status = BuildTree(root);
    return status;
  }

private:
  // The header takes up the whole first sector, so sector 0 starts one sector in: with 512-byte
  // sectors, sector 2 is at 1536. The product needs 64 bits because it can pass 4 GiB.
  std::uint64_t SectorOffset(std::uint32_t sector) const { return (std::uint64_t{sector} + 1) * sectorSize_; }

  // out must have room for sectorSize_ bytes. A last sector cut short by the end of the image
  // passes the number check, as sectorCount_ rounds up, but then fails in ReadAt.
  Status ReadSector(std::uint32_t sector, std::uint8_t* out) const
  {
    if (sector >= sectorCount_)
      return Status::CorruptFile;
    return image_->ReadAt(SectorOffset(sector), out, sectorSize_);
  }

  Status ReadHeader()
  {
    if (image_->Size() < kHeaderSize)
      return Status::InvalidHeader;
    if (const Status status = image_->ReadAt(0, header_.data(), kHeaderSize); !Succeeded(status))
      return status;
    if (!StartsWithSignature(header_.data(), header_.size()))
      return Status::InvalidHeader;
    const std::uint16_t major = Get16(&header_[kMajorVersionAt]);
    const std::uint16_t shift = Get16(&header_[kSectorShiftAt]);
    // Other mini sector shifts and cutoffs are refused because StreamContent uses constants for
    // both, not values from the header.
    if (Get16(&header_[kByteOrderAt]) != 0xFFFE || Get16(&header_[kMiniSectorShiftAt]) != 6 ||
        Get32(&header_[kMiniCutoffAt]) != kMiniStreamCutoff)
      return Status::InvalidHeader;
    // Shift 9 means 512-byte sectors and shift 12 means 4096; a version paired with the other's
    // shift is refused.
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)))
      return Status::InvalidHeader;
    major_ = major;
    sectorSize_ = 1u << shift;
    const std::uint64_t size = image_->Size();
    // The header's sector is not counted, and a partial last sector counts as one: 1600 bytes at
    // 512 leave 1088, hence 3 sectors. Testing for a short image first keeps the subtraction from
    // wrapping.
    const std::uint64_t sectors = size <= sectorSize_ ? 0 : SectorsFor(size - sectorSize_, sectorSize_);
    // The cap keeps the count within 32 bits. Chains are held below it, so special link values
    // cannot pass as sector numbers.
    sectorCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, kMaxRegularSector + 1ull));
    entriesPerSector_ = sectorSize_ / 4;
    return Status::Ok;
  }

  // Gathers the numbers of the table's own sectors, first from the header and then from the chain
  // of index sectors, and joins those sectors into fat_, where fat_[n] is the sector that follows
  // n.
  Status ReadFat()
  {
    // This count comes from the file, so it is held to the sectors present before it sizes a
    // buffer.
    const std::uint32_t fatSectorCount = Get32(&header_[kFatSectorCountAt]);
    if (fatSectorCount > sectorCount_)
      return Status::CorruptFile;
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatSectorCount);
    for (std::size_t i = 0; i < kHeaderDifatCount && fatSectors.size() < fatSectorCount; ++i)
      fatSectors.push_back(Get32(&header_[kHeaderDifatAt + 4 * i]));
    std::vector<std::uint8_t> sector(sectorSize_);
    std::uint32_t difat = Get32(&header_[kFirstDifatSectorAt]);
    std::uint32_t difatRead = 0;
    // If the index chain ends before the count is reached, its end mark is no valid sector number
    // and ReadSector refuses it.
    while (fatSectors.size() < fatSectorCount) {
      if (difatRead++ >= sectorCount_)
        return Status::CorruptFile;
      if (const Status status = ReadSector(difat, sector.data()); !Succeeded(status))
        return status;
      // The last four bytes of an index sector link to the next one, so a 512-byte sector lists
      // 127 table sectors, not 128.
      for (std::uint32_t i = 0; i + 1 < entriesPerSector_ && fatSectors.size() < fatSectorCount; ++i)
        fatSectors.push_back(Get32(&sector[4 * i]));
      difat = Get32(&sector[sectorSize_ - 4]);
    }
    fat_.resize(std::size_t{fatSectorCount} * entriesPerSector_);
    for (std::size_t i = 0; i < fatSectors.size(); ++i) {
      if (const Status status = ReadSector(fatSectors[i], sector.data()); !Succeeded(status))
        return status;
      for (std::uint32_t j = 0; j < entriesPerSector_; ++j)
        fat_[i * entriesPerSector_ + j] = Get32(&sector[4 * j]);
    }
    // ChainPrefix raises stamp_ before using it, so zero means never visited.
    marks_.assign(fat_.size(), 0);
    return Status::Ok;
  }

  // Follows a chain through table until its end, at most limit links; a loop, a link outside the
  // table or beyond bound, or a longer chain is corrupt.
  static Status WholeChain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::uint32_t bound,
                           std::vector<std::uint32_t>& out)
  {
    out.clear();
    const std::size_t limit = std::min<std::size_t>(table.size(), bound);
    for (std::uint32_t link = start; link != kEndOfChain; link = table[link]) {
      // A chain without a loop meets a link at most once, so having limit links and still more to
      // come proves a loop. The range test runs before link is used as an index.
      if (link >= limit || out.size() >= limit)
        return Status::CorruptFile;
      out.push_back(link);
    }
    return Status::Ok;
  }

  // The first count links of a chain, each visited once; marks tells a loop from a fresh link.
  Status ChainPrefix(std::uint32_t start, const std::vector<std::uint32_t>& table, std::uint32_t bound,
                     std::uint64_t count, std::vector<std::uint32_t>& marks, std::vector<std::uint32_t>& out)
  {
    out.clear();
    const std::size_t limit = std::min<std::size_t>(table.size(), bound);
    // Refusing the count here bounds both the work and the size of out by the table.
    if (count > limit)
      return Status::CorruptFile;
    // A fresh stamp makes all older marks stale at once, so nothing has to be cleared between
    // streams. One counter can serve both mark tables.
    ++stamp_;
    std::uint32_t link = start;
    for (std::uint64_t i = 0; i < count; ++i) {
      if (link >= limit || marks[link] == stamp_)
        return Status::CorruptFile;
      marks[link] = stamp_;
      out.push_back(link);
      link = table[link];
    }
    return Status::Ok;
  }

  // An entry's place in entries_ is the number that sibling and child links use, so unused slots
  // are stored as well.
  Status ReadDirectory()
  {
    std::vector<std::uint32_t> chain;
    if (const Status status = WholeChain(Get32(&header_[kFirstDirSectorAt]), fat_, sectorCount_, chain);
        !Succeeded(status))
      return status;
    if (chain.empty())
      return Status::CorruptFile;
    std::vector<std::uint8_t> sector(sectorSize_);
    entries_.reserve(chain.size() * (sectorSize_ / kDirEntrySize));
    for (const std::uint32_t s : chain) {
      if (const Status status = ReadSector(s, sector.data()); !Succeeded(status))
        return status;
      for (std::size_t at = 0; at < sectorSize_; at += kDirEntrySize) {
        Entry entry;
        if (const Status status = ParseEntry(&sector[at], entry); !Succeeded(status))
          return status;
        entries_.push_back(std::move(entry));
      }
    }
    return entries_[0].type == kTypeRoot ? Status::Ok : Status::CorruptFile;
  }

  Status ParseEntry(const std::uint8_t* p, Entry& entry) const
  {
    entry.type = p[kEntryTypeAt];
    // An unused slot keeps the defaults whatever its other bytes hold; BuildTree refuses a link
    // that leads to one.
    if (entry.type == kTypeUnused)
      return Status::Ok;
    if (entry.type != kTypeStorage && entry.type != kTypeStream && entry.type != kTypeRoot)
      return Status::CorruptFile;
    const std::uint16_t nameBytes = Get16(p + kEntryNameLengthAt);
    // The length is in bytes and includes the terminator: 12 means five characters, and the
    // maximum of 64 means 31.
    if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0)
      return Status::CorruptFile;
    for (std::size_t i = 0; i + 1 < nameBytes / 2u; ++i)
      entry.name.push_back(static_cast<char16_t>(Get16(p + 2 * i)));
    entry.left = Get32(p + kEntryLeftAt);
    entry.right = Get32(p + kEntryRightAt);
    entry.child = Get32(p + kEntryChildAt);
    std::memcpy(entry.clsid.bytes.data(), p + kEntryClsidAt, 16);
    entry.stateBits = Get32(p + kEntryStateBitsAt);
    entry.created = Get64(p + kEntryCreatedAt);
    entry.modified = Get64(p + kEntryModifiedAt);
    entry.start = Get32(p + kEntryStartAt);
    // Version 3 writers may leave garbage in the high half of the size.
    entry.size = major_ == 3 ? Get32(p + kEntrySizeAt) : Get64(p + kEntrySizeAt);
    return Status::Ok;
  }

  // Loads the mini table and finds the sectors of the mini stream, whose start and size stand in
  // the root entry. ReadDirectory has already made sure that entry 0 is the root.
  Status ReadMiniStructures()
  {
    std::vector<std::uint32_t> chain;
    const std::uint32_t first = Get32(&header_[kFirstMiniFatSectorAt]);
    // Either marker means there is no mini table. chain then stays empty, and a small stream that
    // has data is refused later.
    if (first != kEndOfChain && first != kFreeSector) {
      if (const Status status = WholeChain(first, fat_, sectorCount_, chain); !Succeeded(status))
        return status;
    }
    std::vector<std::uint8_t> sector(sectorSize_);
    miniFat_.reserve(chain.size() * entriesPerSector_);
    for (const std::uint32_t s : chain) {
      if (const Status status = ReadSector(s, sector.data()); !Succeeded(status))
        return status;
      for (std::uint32_t j = 0; j < entriesPerSector_; ++j)
        miniFat_.push_back(Get32(&sector[4 * j]));
    }
    miniMarks_.assign(miniFat_.size(), 0);
    miniStreamSize_ = entries_[0].size;
    if (miniStreamSize_ == 0)
      return Status::Ok;
    // Bounding the size by the file first keeps the rounding below from wrapping a 64-bit size.
    if (miniStreamSize_ > image_->Size())
      return Status::CorruptFile;
    const std::uint64_t sectors = SectorsFor(miniStreamSize_, sectorSize_);
    return ChainPrefix(entries_[0].start, fat_, sectorCount_, sectors, marks_, miniStreamSectors_);
  }

  // Extends the last run when the new piece starts where it ends: 512-byte sectors 4, 5 and 9
  // become two runs, at 2560 and 5120.
  static void AddRun(std::vector<Content::Run>& runs, std::uint64_t offset, std::uint64_t length)
  {
    if (!runs.empty() && runs.back().offset + runs.back().length == offset)
      runs.back().length += length;
    else
      runs.push_back({offset, length});
  }

  // Translates an entry's chain into byte runs without reading stream data. A small stream is
  // mapped twice, from mini sector to a position in the mini stream and from there to the sector
  // holding it.
  Status StreamContent(const Entry& entry, Content& content)
  {
    if (entry.size == 0) {
      content = Content();
      return Status::Ok;
    }
    // A version 4 size has 64 bits; bounding it by the file keeps the sector counts below from wrapping.
    if (entry.size > image_->Size())
      return Status::CorruptFile;
    std::vector<Content::Run> runs;
    std::vector<std::uint32_t> chain;
    if (entry.size < kMiniStreamCutoff) {
      if (entry.size > miniStreamSize_)
        return Status::CorruptFile;
      const std::uint64_t count = SectorsFor(entry.size, kMiniSectorSize);
      // Derived from the mini stream's size, this bound keeps the index into miniStreamSectors_
      // below in range.
      const auto bound = static_cast<std::uint32_t>(SectorsFor(miniStreamSize_, kMiniSectorSize));
      if (const Status status = ChainPrefix(entry.start, miniFat_, bound, count, miniMarks_, chain); !Succeeded(status))
        return status;
      for (std::size_t i = 0; i < chain.size(); ++i) {
        // With 512-byte sectors, mini sector 10 starts at 640 in the mini stream, which is byte
        // 128 of its second sector.
        const std::uint64_t at = std::uint64_t{chain[i]} * kMiniSectorSize;
        const std::uint64_t offset = SectorOffset(miniStreamSectors_[at / sectorSize_]) + at % sectorSize_;
        // The last piece is trimmed to the stream's end: 100 bytes give pieces of 64 and 36.
        AddRun(runs, offset, std::min<std::uint64_t>(kMiniSectorSize, entry.size - i * kMiniSectorSize));
      }
    } else {
      const std::uint64_t count = SectorsFor(entry.size, sectorSize_);
      if (const Status status = ChainPrefix(entry.start, fat_, sectorCount_, count, marks_, chain); !Succeeded(status))
        return status;
      for (std::size_t i = 0; i < chain.size(); ++i)
        AddRun(runs, SectorOffset(chain[i]), std::min<std::uint64_t>(sectorSize_, entry.size - i * sectorSize_));
    }
    // The last sector of the image may be partial, so the bytes really used are checked here. A
    // stream that stops before the cut is accepted.
    for (const Content::Run& run : runs) {
      if (run.offset + run.length > image_->Size())
        return Status::CorruptFile;
    }
    content = Content(image_, std::move(runs), entry.size);
    return Status::Ok;
  }

  // Fills in the plain properties; BuildTree adds the content or the children.
  std::shared_ptr<Node> MakeNode(const Entry& entry) const
  {
    auto node = std::make_shared<Node>();
    node->name = entry.name;
    node->type = static_cast<ElementType>(entry.type);
    node->clsid = entry.clsid;
    node->stateBits = entry.stateBits;
    node->created = entry.created;
    node->modified = entry.modified;
    return node;
  }

  // Uses explicit stacks instead of recursion, so deep or lopsided links in a damaged image cannot
  // exhaust the call stack.
  Status BuildTree(std::shared_ptr<Node>& result)
  {
    auto root = MakeNode(entries_[0]);
    // One set of marks covers the whole tree: an entry reached twice, through a loop or from two
    // parents, is corrupt. This also guarantees that the walk ends.
    std::vector<bool> visited(entries_.size(), false);
    visited[0] = true;
    struct Pending {
      // Not owning: the node is kept alive by its parent's children, or by root for the first
      // item.
      Node* storage;
      std::uint32_t children;
      int depth;
    };
    std::vector<Pending> storages{{root.get(), entries_[0].child, 0}};
    std::vector<std::uint32_t> path;
    while (!storages.empty()) {
      const Pending pending = storages.back();
      storages.pop_back();
      // In-order walk of the sibling tree: the order the format keeps children in.
      std::uint32_t at = pending.children;
      path.clear();
      while (at != kNoEntry || !path.empty()) {
        while (at != kNoEntry) {
          if (at >= entries_.size() || visited[at])
            return Status::CorruptFile;
          const std::uint8_t type = entries_[at].type;
          if (type != kTypeStorage && type != kTypeStream)
            return Status::CorruptFile;
          visited[at] = true;
          // path holds the entries whose left side is still being walked; each is handled once
          // that side is done, before its right side.
          path.push_back(at);
          at = entries_[at].left;
        }
        const Entry& entry = entries_[path.back()];
        path.pop_back();
        auto node = MakeNode(entry);
        if (entry.type == kTypeStream) {
          if (const Status status = StreamContent(entry, node->content); !Succeeded(status))
            return status;
        } else {
          // The root has depth 0, so a storage exactly kMaxNesting levels below it is still
          // accepted.
          if (pending.depth + 1 > kMaxNesting)
            return Status::CorruptFile;
          storages.push_back({node.get(), entry.child, pending.depth + 1});
        }
        // Siblings whose names count as the same key make the image corrupt.
        if (!pending.storage->children.emplace(entry.name, std::move(node)).second)
          return Status::CorruptFile;
        at = entry.right;
      }
    }
    result = std::move(root);
    return Status::Ok;
  }

  std::shared_ptr<const ImageSource> image_;
  std::array<std::uint8_t, kHeaderSize> header_{};
  std::uint16_t major_ = 3;
  std::uint32_t sectorSize_ = 512;
  std::uint32_t sectorCount_ = 0;
  std::uint32_t entriesPerSector_ = 128;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> miniFat_;
  std::vector<std::uint32_t> marks_;
  std::vector<std::uint32_t> miniMarks_;
  std::uint32_t stamp_ = 0;
  // The mini stream's sectors in order; element k holds its bytes from k * sectorSize_ on.
  std::vector<std::uint32_t> miniStreamSectors_;
  std::uint64_t miniStreamSize_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace

// The containers throw when memory runs out; that becomes a status here, so callers need to handle
// statuses only.
Status ReadImage(const std::shared_ptr<const ImageSource>& image, std::shared_ptr<Node>& root)
{
  try {
    return Reader(image).Read(root);
  } catch (const std::bad_alloc&) {
    return Status::InsufficientMemory;
  }
}

}  // namespace storage
