#pragma once
// The registry file on disk. Every operation re-reads the file under a lock, so several processes
// share one registry: a reader holds a shared lock, a writer an exclusive one for its whole
// read-change-write, and a write replaces the file through a temporary file and a rename, so no reader
// ever sees half a file and no writer loses another's change. The lock is taken on a companion file
// (the file's name plus ".lock"), because the rename replaces the registry file itself.
//
// A write keeps what the user set on the file: its permission bits stay, and when the file is a
// symbolic link the link stays and its target is replaced. A process killed in the middle of a write
// leaves the old file and at most a temporary file ("<file>.tmp.<pid>"), which the next write removes
// once that process is gone.

#include "registry/RegTree.h"

#include <chrono>
#include <filesystem>
#include <functional>

class RegistryStore {
public:
  // How long an operation waits for a lock that other processes hold without writing the file before
  // it gives up.
  static constexpr std::chrono::milliseconds kLockWait{5000};

  explicit RegistryStore(std::filesystem::path file, std::chrono::milliseconds lockWait = kLockWait);

  // $QUENDA_REGISTRY_FILE when set; otherwise "quenda/registry.reg" in the per-user configuration
  // folder (shell/XdgFolders.h). Throws RegistryError(ERROR_PATH_NOT_FOUND) when there is none: the
  // file names the libraries a host loads, so it never moves into a folder other users can write.
  static std::filesystem::path DefaultPath();

  const std::filesystem::path& Path() const { return file_; }

  // The registry as the file holds it now (empty when there is no file). Throws RegistryError:
  // ERROR_BADDB for a file that cannot be parsed, ERROR_READ_FAULT when it cannot be read,
  // ERROR_LOCK_VIOLATION naming the lock file when another process holds the lock past the wait.
  RegTree Read() const;

  // Reads the registry, lets change alter it and, when change returns true, writes it back, all under
  // one exclusive lock. An exception from change leaves the file as it was. Throws RegistryError as
  // Read does, and ERROR_WRITE_FAULT when the file cannot be written.
  void Update(const std::function<bool(RegTree&)>& change) const;

private:
  std::filesystem::path file_;
  std::chrono::milliseconds lockWait_;
};
