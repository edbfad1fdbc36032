#pragma once
// A file written beside its target and moved over it once complete, so that a failed or killed writer
// leaves no partly written target behind (nor a changed one).
//
// The file is named ".<target's name>.<random number>.part" in the target's folder. The object holds a
// shared lock (flock) on it for its whole life, the sign of a living writer; a writer that dies loses
// its lock with it. So each new part file of a target first removes the part files of that target
// nobody holds a lock on, and the image files a compound file's commit makes beside them
// ("..<target's name>.<number>.part.<six letters>"): the leftovers of killed writers, swept the next
// time the target is written.

#include "storage/Status.h"

#include <filesystem>
#include <memory>

namespace storage {

class Storage;

class PartFile {
public:
  // Sweeps the target's abandoned part files and makes a new one, locked; when none can be made in the
  // target's folder, the writer writes the target itself.
  explicit PartFile(std::filesystem::path target);
  // Removes the part file when it was not committed.
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // Where the writer writes.
  const std::filesystem::path& WritePath() const { return m_writePath; }
  // A new compound file at WritePath(), read-write. Its commits put new images at the name by rename;
  // it holds a shared lock on each, as the part file does, so kept open until Commit, the file at the
  // name is never without a lock.
  Status CreateStorage(bool transacted, std::unique_ptr<Storage>& out) const;
  // Syncs the written file, moves it over the target and syncs the folder. Ok, or the status of the
  // errno of the step that failed (the part file is then removed with the object; a failed folder sync comes after the
  // move, so the target holds the new file but may lose it in a crash).
  Status Commit();

private:
  std::filesystem::path m_target;
  std::filesystem::path m_writePath;
  int m_lock = -1;
  bool m_committed = false;
};

}  // namespace storage
