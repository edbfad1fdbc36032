/*
 * Gives callers handles on the element tree of a compound file. Opening or creating makes a
 * backing, then a CompoundFile that loads or initialises itself, then the root handle; handles to
 * children share that CompoundFile and hold their own node. Operations resolve the node first,
 * which fails once it is detached, and changes also need write access. Edits are made in the tree
 * in memory and mark the file dirty; the root's Commit and Revert pass to the CompoundFile, while
 * on a child they only check that the element still exists.
 */
#include "storage/Storage.h"

#include "storage/CompoundFile.h"
#include "storage/CompoundFormat.h"
#include "storage/FileBacking.h"
#include "storage/MemoryBacking.h"
#include "storage/Node.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace storage {

namespace {

// Counts the levels of storages below the node; streams add none. A node with only streams gives
// 0, and one with a storage that holds another storage gives 2.
int Height(const Node& node)
{
  int height = 0;
  for (const auto& entry : node.children) {
    if (entry.second->IsStorage())
      height = std::max(height, 1 + Height(*entry.second));
  }
  return height;
}

// Merges rather than replaces: storages of the same name are merged in turn, any other clash is
// won by the source, and elements found only in the destination stay. A merged storage takes the
// source's class but keeps its own state bits and times, while a cloned element brings all of its
// own.
void CopyChildren(const Node& from, Node& to)
{
  to.clsid = from.clsid;
  for (const auto& [name, child] : from.children) {
    auto existing = to.children.find(name);
    if (existing != to.children.end() && child->IsStorage() && existing->second->IsStorage()) {
      CopyChildren(*child, *existing->second);
      continue;
    }
    if (existing != to.children.end()) {
      // Detached before it is erased, so that open handles to it answer Reverted instead of
      // working on an element outside the tree.
      existing->second->Detach();
      to.children.erase(existing);
    }
    to.children.emplace(name, child->Clone());
  }
}

}  // namespace

Storage::Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<Node> node, Access access, int depth)
    : file_(std::move(file)), node_(std::move(node)), access_(access), depth_(depth)
{}

Storage::~Storage() = default;

Status Storage::Start(std::unique_ptr<Backing> backing, const OpenOptions& options, bool create,
                      std::unique_ptr<Storage>& out)
{
  auto file = std::make_shared<CompoundFile>(std::move(backing), options);
  const Status status = create ? file->Initialise() : file->Load();
  if (!Succeeded(status))
    return status;
  // The null node marks the root handle, at depth 0. out is set only on success, which is why the
  // callers test the status before they store the path.
  out.reset(new Storage(std::move(file), nullptr, options.access, 0));
  return Status::Ok;
}

Status Storage::Open(const std::filesystem::path& path, const OpenOptions& options, std::unique_ptr<Storage>& out)
{
  std::unique_ptr<FileBacking> backing;
  if (const Status status = FileBacking::Open(path, options, backing); !Succeeded(status))
    return status;
  const Status status = Start(std::move(backing), options, false, out);
  if (Succeeded(status))
    out->path_ = path;
  return status;
}

Status Storage::Create(const std::filesystem::path& path, CreateDisposition disposition, const OpenOptions& options,
                       std::unique_ptr<Storage>& out)
{
  std::unique_ptr<FileBacking> backing;
  if (const Status status = FileBacking::Create(path, disposition, options, backing); !Succeeded(status))
    return status;
  const Status status = Start(std::move(backing), options, true, out);
  if (Succeeded(status))
    out->path_ = path;
  return status;
}

Status Storage::Open(std::shared_ptr<MemoryBuffer> buffer, const OpenOptions& options, std::unique_ptr<Storage>& out)
{
  std::unique_ptr<MemoryBacking> backing;
  // The access becomes the backing's writable flag, which decides whether Replace is allowed.
  if (const Status status =
          MemoryBacking::Open(std::move(buffer), options.share, options.access == Access::ReadWrite, backing);
      !Succeeded(status))
    return status;
  return Start(std::move(backing), options, false, out);
}

Status Storage::Create(std::shared_ptr<MemoryBuffer> buffer, const OpenOptions& options, std::unique_ptr<Storage>& out)
{
  // Refused before the backing is opened, so a read-only request takes no lock on the buffer.
  if (options.access != Access::ReadWrite)
    return Status::InvalidParameter;
  std::unique_ptr<MemoryBacking> backing;
  if (const Status status = MemoryBacking::Open(std::move(buffer), options.share, true, backing); !Succeeded(status))
    return status;
  return Start(std::move(backing), options, true, out);
}

Status Storage::IsCompoundFile(const std::filesystem::path& path)
{
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return StatusFromErrno(errno, Status::ReadFault);
  std::array<std::uint8_t, format::kSignature.size()> start{};
  const ssize_t got = ::read(fd, start.data(), start.size());
  // Saved first because close may change errno.
  const int error = errno;
  ::close(fd);
  if (got < 0)
    return StatusFromErrno(error, Status::ReadFault);
  // The count goes along because a short file fills only part of start.
  return format::StartsWithSignature(start.data(), static_cast<std::size_t>(got)) ? Status::Ok : Status::InvalidHeader;
}

Status Storage::IsCompoundFile(const MemoryBuffer& buffer)
{
  const auto bytes = buffer.Snapshot();
  return format::StartsWithSignature(bytes->data(), bytes->size()) ? Status::Ok : Status::InvalidHeader;
}

Status Storage::Resolve(Node*& node) const
{
  // The root is asked for anew on each call, so the root handle follows whichever root the file
  // holds. The pointer is borrowed and owns nothing.
  node = node_ ? node_.get() : file_->Root().get();
  return node->detached ? Status::Reverted : Status::Ok;
}

Status Storage::ResolveForWrite(Node*& node) const
{
  if (const Status status = Resolve(node); !Succeeded(status))
    return status;
  // Both the handle and the file must allow writing: a read-only handle is refused even in a
  // writable file.
  return access_ == Access::ReadWrite && file_->Writable() ? Status::Ok : Status::AccessDenied;
}

// parent is set even when the name is not found. child shares ownership, so it outlives its
// removal from the parent's map.
Status Storage::Find(std::string_view name, Node*& parent, std::shared_ptr<Node>& child) const
{
  if (const Status status = Resolve(parent); !Succeeded(status))
    return status;
  std::u16string key;
  if (const Status status = ToLookupName(name, key); !Succeeded(status))
    return status;
  const auto found = parent->children.find(key);
  if (found == parent->children.end())
    return Status::FileNotFound;
  child = found->second;
  return Status::Ok;
}

// Only the given node gets a new time; the storages above it keep theirs.
void Storage::Touch(Node& node) const
{
  node.modified = FileTimeNow();
  file_->MarkDirty();
}

Status Storage::OpenChild(std::string_view name, Access access, bool storage, std::shared_ptr<Node>& child) const
{
  // A child handle cannot gain write access that its parent handle lacks.
  if (access == Access::ReadWrite && (access_ != Access::ReadWrite || !file_->Writable()))
    return Status::AccessDenied;
  Node* parent = nullptr;
  if (const Status status = Find(name, parent, child); !Succeeded(status))
    return status;
  // A stream asked for as a storage, or the reverse, is answered as if the name did not exist.
  return child->IsStorage() == storage ? Status::Ok : Status::FileNotFound;
}

Status Storage::OpenStorage(std::string_view name, Access access, std::unique_ptr<Storage>& out)
{
  std::shared_ptr<Node> child;
  if (const Status status = OpenChild(name, access, true, child); !Succeeded(status))
    return status;
  // The new handle shares file_, so the file stays open even if the parent handle goes first.
  out.reset(new Storage(file_, std::move(child), access, depth_ + 1));
  return Status::Ok;
}

Status Storage::OpenStream(std::string_view name, Access access, std::unique_ptr<Stream>& out)
{
  std::shared_ptr<Node> child;
  if (const Status status = OpenChild(name, access, false, child); !Succeeded(status))
    return status;
  out.reset(new Stream(file_, std::move(child), access));
  return Status::Ok;
}

Status Storage::MakeChild(std::string_view name, CreateDisposition disposition, ElementType type,
                          std::shared_ptr<Node>& made)
{
  Node* parent = nullptr;
  if (const Status status = ResolveForWrite(parent); !Succeeded(status))
    return status;
  std::u16string key;
  if (const Status status = ToElementName(name, key); !Succeeded(status))
    return status;
  // The root has depth 0, so a storage made in it is at depth 1. Streams are not held to this
  // limit.
  if (type == ElementType::Storage && depth_ + 1 > format::kMaxNesting)
    return Status::InvalidFunction;
  const auto existing = parent->children.find(key);
  if (existing != parent->children.end()) {
    if (disposition == CreateDisposition::FailIfExists)
      return Status::FileAlreadyExists;
    // All checks are done by now, so a refused call leaves the old element alone. Replacing drops
    // it whatever its type, with everything below it.
    existing->second->Detach();
    parent->children.erase(existing);
  }
  made = std::make_shared<Node>();
  made->name = key;
  made->type = type;
  // Streams keep both times at 0.
  if (type == ElementType::Storage)
    made->created = made->modified = FileTimeNow();
  parent->children.emplace(key, made);
  Touch(*parent);
  return Status::Ok;
}

Status Storage::CreateStorage(std::string_view name, CreateDisposition disposition, std::unique_ptr<Storage>& out)
{
  std::shared_ptr<Node> made;
  if (const Status status = MakeChild(name, disposition, ElementType::Storage, made); !Succeeded(status))
    return status;
  out.reset(new Storage(file_, std::move(made), Access::ReadWrite, depth_ + 1));
  return Status::Ok;
}

Status Storage::CreateStream(std::string_view name, CreateDisposition disposition, std::unique_ptr<Stream>& out)
{
  std::shared_ptr<Node> made;
  if (const Status status = MakeChild(name, disposition, ElementType::Stream, made); !Succeeded(status))
    return status;
  out.reset(new Stream(file_, std::move(made), Access::ReadWrite));
  return Status::Ok;
}

Status Storage::DestroyElement(std::string_view name)
{
  Node* parent = nullptr;
  if (const Status status = ResolveForWrite(parent); !Succeeded(status))
    return status;
  std::shared_ptr<Node> child;
  if (const Status status = Find(name, parent, child); !Succeeded(status))
    return status;
  child->Detach();
  // The key is a reference into the node itself; child keeps the node alive while the map drops
  // its entry.
  parent->children.erase(child->name);
  Touch(*parent);
  return Status::Ok;
}

Status Storage::RenameElement(std::string_view from, std::string_view to)
{
  Node* parent = nullptr;
  if (const Status status = ResolveForWrite(parent); !Succeeded(status))
    return status;
  std::shared_ptr<Node> child;
  if (const Status status = Find(from, parent, child); !Succeeded(status))
    return status;
  std::u16string key;
  if (const Status status = ToElementName(to, key); !Succeeded(status))
    return status;
  if (parent->children.count(key) > 0)
    return Status::FileAlreadyExists;
  // Moving the map entry under a new key keeps the same node, so open handles stay with the
  // renamed element. The key and the node's name change together, because DestroyElement erases by
  // the name.
  auto handle = parent->children.extract(child->name);
  handle.key() = key;
  child->name = key;
  parent->children.insert(std::move(handle));
  Touch(*parent);
  return Status::Ok;
}

Status Storage::Enumerate(std::vector<ElementStat>& elements) const
{
  // Cleared first, so a failed call leaves an empty list and not old entries.
  elements.clear();
  Node* node = nullptr;
  if (const Status status = Resolve(node); !Succeeded(status))
    return status;
  // Lists direct children only, in the order of the map.
  for (const auto& entry : node->children)
    elements.push_back(entry.second->Stat());
  return Status::Ok;
}

Status Storage::Stat(ElementStat& stat) const
{
  Node* node = nullptr;
  if (const Status status = Resolve(node); !Succeeded(status))
    return status;
  stat = node->Stat();
  return Status::Ok;
}

Status Storage::SetClass(const Clsid& clsid)
{
  Node* node = nullptr;
  if (const Status status = ResolveForWrite(node); !Succeeded(status))
    return status;
  node->clsid = clsid;
  // Marks the file dirty without Touch, so the modified time stays as it was.
  file_->MarkDirty();
  return Status::Ok;
}

Status Storage::SetStateBits(std::uint32_t bits, std::uint32_t mask)
{
  Node* node = nullptr;
  if (const Status status = ResolveForWrite(node); !Succeeded(status))
    return status;
  // Only the bits in mask change. State 0xF0 with bits 0x0F and mask 0x3C keeps 0xC0, takes 0x0C
  // and becomes 0xCC.
  node->stateBits = (node->stateBits & ~mask) | (bits & mask);
  file_->MarkDirty();
  return Status::Ok;
}

Status Storage::SetTimes(std::uint64_t created, std::uint64_t modified)
{
  Node* node = nullptr;
  if (const Status status = ResolveForWrite(node); !Succeeded(status))
    return status;
  node->created = created;
  node->modified = modified;
  file_->MarkDirty();
  return Status::Ok;
}

Status Storage::CopyTo(Storage& destination) const
{
  Node* from = nullptr;
  Node* to = nullptr;
  if (const Status status = Resolve(from); !Succeeded(status))
    return status;
  if (const Status status = destination.ResolveForWrite(to); !Succeeded(status))
    return status;
  // Refuses a destination that is the source or lies inside it, where the copy would add to the
  // tree it is reading.
  if (from->Contains(to))
    return Status::AccessDenied;
  // A source of height 3 copied into a storage at depth 2 reaches depth 5. This is tested before
  // the first change, so a copy that is too deep leaves the destination untouched.
  if (destination.depth_ + Height(*from) > format::kMaxNesting)
    return Status::InvalidFunction;
  // Copying into an ancestor changes the source on the way: copy from a snapshot then.
  std::shared_ptr<Node> snapshot = to->Contains(from) ? from->Clone() : nullptr;
  CopyChildren(snapshot ? *snapshot : *from, *to);
  // Only the destination itself gets a new modified time, not the storages merged below it.
  destination.Touch(*to);
  return Status::Ok;
}

Status Storage::Commit()
{
  Node* node = nullptr;
  if (const Status status = Resolve(node); !Succeeded(status))
    return status;
  // A child's changes are already in the shared tree, so its Commit writes nothing; they reach the
  // backing with the root's.
  return node_ ? Status::Ok : file_->Commit();
}

Status Storage::Revert()
{
  Node* node = nullptr;
  if (const Status status = Resolve(node); !Succeeded(status))
    return status;
  // On a child handle nothing is undone; only the root's Revert drops changes.
  return node_ ? Status::Ok : file_->Revert();
}

}  // namespace storage
