#pragma once
// Makes named file steps of a save fail with errno values, and records every step asked, for the life
// of the object.

#include "casebook/storage/SavedFileMoves.h"

#include <map>
#include <string>
#include <vector>

class FileStepFaults {
public:
  explicit FileStepFaults(std::map<std::string, int, std::less<>> failures = {})
      : m_previous(SetFileStepFault([this, failures](std::string_view step) {
          steps.emplace_back(step);
          const auto it = failures.find(step);
          return it == failures.end() ? 0 : it->second;
        }))
  {}
  ~FileStepFaults() { SetFileStepFault(m_previous); }
  FileStepFaults(const FileStepFaults&) = delete;
  FileStepFaults& operator=(const FileStepFaults&) = delete;

  std::vector<std::string> steps;

private:
  FileStepFault m_previous;
};
