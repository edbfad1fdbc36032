#pragma once
// Opens a fresh process log in a folder of its own for one test and closes it again, so that the test
// can read the records it caused.

#include "core/base/Log.h"
#include "tests/support/TempFolder.h"

class LogCapture {
public:
  LogCapture()
  {
    Log::DestroyInstance();
    Log::Instance().Init(m_folder.Path().string());
  }
  ~LogCapture() { Log::DestroyInstance(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const { return ReadWholeFile(Log::Instance().GetFilePath()); }
  // The folder that holds the log file.
  const std::filesystem::path& Folder() const { return m_folder.Path(); }

private:
  TempFolder m_folder;
};
