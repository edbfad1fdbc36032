#pragma once
// A temporary file name in the work folder (kAppdataPath::CreateTempFileName) with the [Folders]
// lifetime in minutes, so that a crash leaves the file to the purge; the file of that name is
// removed when the object goes, whoever made it.

#include <string>

// A new temporary file name in the work folder with the extension and the [Folders] lifetime in
// minutes; the file is not made, and nothing removes it but the purge. False, with the error text,
// when the work folder cannot be made.
bool MakeTempWorkFileName(const std::string& extension, std::string& path, std::string& error);

class TempWorkFile {
public:
  TempWorkFile() = default;
  ~TempWorkFile();
  TempWorkFile(const TempWorkFile&) = delete;
  TempWorkFile& operator=(const TempWorkFile&) = delete;

  // A new name with the extension; false, with the error text, when the work folder cannot be made.
  bool Make(const std::string& extension, std::string& error);
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};
