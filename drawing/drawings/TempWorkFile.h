#pragma once
// A temporary file name in the work folder (kAppdataPath::CreateTempFileName) with the [Folders]
// lifetime in minutes, so that a crash leaves the file to the purge; the file of that name is
// removed when the object goes, whoever made it. A temporary folder of such a name holds files
// whose names come from outside.

#include <string>
#include <string_view>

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

// Writes exactly the bytes to the file, replacing one of that name; false when it cannot be written.
bool WriteNewFile(const std::string& path, std::string_view bytes);

// The plain file name that a name from outside (an XML attribute) may take inside a folder: the part
// after the last "/" or "\\", each ":" replaced by "_"; empty when that is empty, "." or "..".
std::string SafeFileNameFromOutside(const std::string& name);

// A new folder of a temporary name without extension (its trailing dot removed), made with its
// parents; the folder and everything in it is removed when the object goes.
class TempWorkFolder {
public:
  TempWorkFolder() = default;
  ~TempWorkFolder();
  TempWorkFolder(const TempWorkFolder&) = delete;
  TempWorkFolder& operator=(const TempWorkFolder&) = delete;

  // False, with the error text, when the name cannot be made or the folder not created.
  bool Make(std::string& error);
  const std::string& Path() const { return m_path; }
  // The path inside the folder for a file name from outside (SafeFileNameFromOutside); empty when the
  // name is unusable or the folder was not made.
  std::string FilePath(const std::string& outsideName) const;
  // Leaves the folder to the purge of expired temporary files (its name carries the lifetime): the
  // object no longer removes it, for a program started on a file inside that reads it later.
  void Keep() { m_path.clear(); }

private:
  std::string m_path;
};
