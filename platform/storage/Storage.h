#pragma once
// A handle to the root or to one storage of a compound file: opening and creating files on disk or in
// memory, the elements below a storage, and commit and revert of the whole file at the root.
//
// Handles share their file: the file stays open until its last storage or stream handle is gone. A
// handle to an element that is destroyed, or whose creation is reverted, answers Reverted.

#include "storage/Clsid.h"
#include "storage/ElementStat.h"
#include "storage/MemoryBuffer.h"
#include "storage/OpenOptions.h"
#include "storage/Status.h"
#include "storage/Stream.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace storage {

class Backing;
class CompoundFile;
struct Node;

class Storage {
public:
  static Status Open(const std::filesystem::path& path, const OpenOptions& options, std::unique_ptr<Storage>& out);
  // Writes an empty compound file at once; options.access must be ReadWrite.
  static Status Create(const std::filesystem::path& path, CreateDisposition disposition, const OpenOptions& options,
                       std::unique_ptr<Storage>& out);
  static Status Open(std::shared_ptr<MemoryBuffer> buffer, const OpenOptions& options, std::unique_ptr<Storage>& out);
  // Replaces the buffer's bytes with an empty compound file.
  static Status Create(std::shared_ptr<MemoryBuffer> buffer, const OpenOptions& options, std::unique_ptr<Storage>& out);
  // Ok when the file starts with the compound-file signature, InvalidHeader when it does not, or the
  // status of opening it.
  static Status IsCompoundFile(const std::filesystem::path& path);
  static Status IsCompoundFile(const MemoryBuffer& buffer);

  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // Access of a child cannot exceed the file's: ReadWrite on a read-only file is AccessDenied.
  Status OpenStorage(std::string_view name, Access access, std::unique_ptr<Storage>& out);
  Status OpenStream(std::string_view name, Access access, std::unique_ptr<Stream>& out);
  // Replace destroys an existing element of that name, of either kind; FailIfExists answers
  // FileAlreadyExists.
  Status CreateStorage(std::string_view name, CreateDisposition disposition, std::unique_ptr<Storage>& out);
  Status CreateStream(std::string_view name, CreateDisposition disposition, std::unique_ptr<Stream>& out);
  Status DestroyElement(std::string_view name);
  Status RenameElement(std::string_view from, std::string_view to);
  // The children in the directory tree's order.
  Status Enumerate(std::vector<ElementStat>& elements) const;
  Status Stat(ElementStat& stat) const;
  // The path a root opened or created on disk was given; empty below the root and in memory.
  const std::filesystem::path& FilePath() const { return path_; }
  Status SetClass(const Clsid& clsid);
  Status SetStateBits(std::uint32_t bits, std::uint32_t mask);
  // Stamps this storage with the times (FILETIME ticks): a writer that must make the same bytes on every
  // run sets them after its last change below this storage, which stamps the time of the change.
  Status SetTimes(std::uint64_t created, std::uint64_t modified);
  // Copies every child into destination, which may be in another file: a stream replaces any element
  // of its name there, a storage merges into a storage of its name. The class id is copied too.
  // Copying into this storage or one below it is AccessDenied.
  Status CopyTo(Storage& destination) const;
  // At the root, writes the file (see OpenOptions); below the root there is nothing to do.
  Status Commit();
  // At the root of a transacted file, drops every change since the last commit.
  Status Revert();

private:
  Storage(std::shared_ptr<CompoundFile> file, std::shared_ptr<Node> node, Access access, int depth);
  static Status Start(std::unique_ptr<Backing> backing, const OpenOptions& options, bool create,
                      std::unique_ptr<Storage>& out);
  // The element this handle stands for: the current root for a root handle.
  Status Resolve(Node*& node) const;
  Status ResolveForWrite(Node*& node) const;
  Status Find(std::string_view name, Node*& parent, std::shared_ptr<Node>& child) const;
  // An existing child of the wanted kind (FileNotFound for the other kind), access permitting.
  Status OpenChild(std::string_view name, Access access, bool storage, std::shared_ptr<Node>& child) const;
  Status MakeChild(std::string_view name, CreateDisposition disposition, ElementType type, std::shared_ptr<Node>& made);
  void Touch(Node& node) const;

  std::shared_ptr<CompoundFile> file_;
  std::shared_ptr<Node> node_;  // null for the root
  Access access_;
  int depth_;
  std::filesystem::path path_;
};

}  // namespace storage
