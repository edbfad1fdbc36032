#pragma once
// The application work folder and the module's temporary files. Every temporary file lies in the
// work folder and carries its lifetime in its name, so the purge at unload can tell expired files:
//   tmp!DDHHMM!<GUID>.<ext>   a file that may be deleted DDHHMM (days, hours, minutes) after it was written
//   tmp_<name>.<ext>          a named file, replaced by the next one of the same name
// Callers create a kAppdataPath on the stack only to call it.

#include "afx/CObject.h"

#include <cstdint>
#include <string>

class kAppdataPath : public CObject {
  DECLARE_DYNAMIC(kAppdataPath)

public:
  // [Folders] AppData when set; otherwise the per-user folder of the globals, created first. Empty
  // when neither is known.
  std::string GetAppDataFolder() const;

  // A new lifetime file name in the work folder for `lifetimeSeconds`; the file is not created.
  // False, with string 5170 and the cause in `error`, when the work folder cannot be made.
  bool CreateTempFileName(std::string& path, const std::string& extension, std::int64_t lifetimeSeconds,
                          std::string& error) const;
  // The named file's path in the work folder, an earlier file of that name deleted first. False,
  // with an empty path, when the folder cannot be made or the earlier file cannot be deleted.
  bool CreateNamedTempFile(const std::string& name, const std::string& extension, std::string& path,
                           std::string& error) const;
};
