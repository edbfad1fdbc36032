#pragma once
// The state one open compound file shares among all its storage and stream handles: the backing, the
// directory tree in memory and the mode. Not thread-safe: one thread uses a file at a time.

#include "storage/Backing.h"
#include "storage/Node.h"
#include "storage/OpenOptions.h"

#include <memory>

namespace storage {

class CompoundFile {
public:
  CompoundFile(std::unique_ptr<Backing> backing, const OpenOptions& options);
  // A direct-mode file with changes writes them now; a failure here is lost, so callers that must
  // know commit first.
  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  // Reads the tree from the backing's image.
  Status Load();
  // Starts an empty tree and writes it as the backing's first image.
  Status Initialise();

  const std::shared_ptr<Node>& Root() const { return root_; }
  bool Writable() const { return options_.access == Access::ReadWrite; }
  void MarkDirty() { dirty_ = true; }
  // Where streams being written keep their bytes when they grow large (see WorkingCopy).
  const std::filesystem::path& ScratchFolder() const { return scratchFolder_; }

  // Writes the whole tree as a new image of the backing.
  Status Commit();
  // Transacted: drops every change since the last commit; handles below the root answer Reverted.
  Status Revert();

private:
  std::unique_ptr<Backing> backing_;
  OpenOptions options_;
  std::filesystem::path scratchFolder_;
  std::shared_ptr<Node> root_;
  bool dirty_ = false;
};

}  // namespace storage
