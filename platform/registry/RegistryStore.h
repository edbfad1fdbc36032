#pragma once
// The registry file on disk. Every operation re-reads the file under a lock, so several processes
// share one registry: a reader holds a shared lock, a writer an exclusive one for its whole
// read-change-write, and a write replaces the file through a temporary file and a rename, so no reader
// ever sees half a file and no writer loses another's change. The lock is taken on a companion file
// (the file's name plus ".lock"), because the rename replaces the registry file itself.

#include "registry/RegTree.h"

#include <filesystem>
#include <functional>

class RegistryStore {
public:
  explicit RegistryStore(std::filesystem::path file);

  // $QUENDA_REGISTRY_FILE when set; otherwise "quenda/registry.reg" under the user's configuration
  // folder ($QUENDA_USER_APPDATA, else $XDG_CONFIG_HOME, else ~/.config).
  static std::filesystem::path DefaultPath();

  const std::filesystem::path& Path() const { return file_; }

  // The registry as the file holds it now (empty when there is no file). Throws RegistryError:
  // ERROR_BADDB for a file that cannot be parsed, ERROR_READ_FAULT when it cannot be read.
  RegTree Read() const;

  // Reads the registry, lets change alter it and, when change returns true, writes it back, all under
  // one exclusive lock. An exception from change leaves the file as it was. Throws RegistryError as
  // Read does, and ERROR_WRITE_FAULT when the file cannot be written.
  void Update(const std::function<bool(RegTree&)>& change) const;

private:
  std::filesystem::path file_;
};
