#pragma once
// The file an export writes: a new file beside the target, moved over the target only once it is
// complete, so that a failed export leaves no partly written target behind (nor a changed one).

#include <string>

class ExportTargetFile {
public:
  // Reserves a new file in the target's folder; when none can be made there, the export writes the
  // target itself.
  explicit ExportTargetFile(std::string target);
  // Removes the file written when it was not committed.
  ~ExportTargetFile();
  ExportTargetFile(const ExportTargetFile&) = delete;
  ExportTargetFile& operator=(const ExportTargetFile&) = delete;

  // Where the export writes.
  const std::string& WritePath() const { return m_writePath; }
  // Puts the written file in the target's place; false, with the file removed, when it cannot.
  bool Commit();

private:
  std::string m_target;
  std::string m_writePath;
  bool m_committed = false;
};
