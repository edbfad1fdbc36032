#pragma once
// The run's private temporary folder: made on first use under the temporary folder, readable by the
// run's user alone, removed with the files the run named in it when the run ends. The run holds a lock
// on it meanwhile, so the folders of killed runs ("quenda-run-" and six letters, no lock) are swept
// when the next run makes its own. Only files named
// through it are deleted, so a picture's own folder is never touched whatever its path holds.

#include <filesystem>
#include <set>
#include <string>

namespace generators {

class RunTempFolder {
public:
  RunTempFolder() = default;
  ~RunTempFolder();
  // A copy (of a collector, as a snapshot of what was collected) owns no folder: the folder and its
  // files stay the original's, which alone removes them.
  RunTempFolder(const RunTempFolder&) {}
  RunTempFolder& operator=(const RunTempFolder&) { return *this; }

  // A path no other file of the run has, for a file the run is about to make in the folder: the name's
  // last component, with "-2", "-3", … before its extension when another file has that name already
  // (two pictures called "d1.png" in different folders). Fails with kPathNotFound (GeneratorError)
  // when the folder cannot be made.
  std::filesystem::path NewFile(const std::string& name);
  // Deletes the file when the run named it here; any other path is left alone. A failure is ignored.
  void Delete(const std::filesystem::path& file);
  // Empty until the first file is named.
  const std::filesystem::path& Path() const { return m_path; }

private:
  std::filesystem::path m_path;
  std::set<std::filesystem::path> m_files;
  int m_lock = -1;
};

}  // namespace generators
