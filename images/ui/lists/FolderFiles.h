#pragma once
// The files of one folder as the attachment lists show them: each accepted file with the desktop's
// display and type names, its date and size texts, its time and its size.

#include "com/interfaces/HResult.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

struct FolderFile {
  std::string path;
  std::string displayName;
  std::string typeName;
  std::string dateText;
  std::string sizeText;
  std::time_t lastWrite = 0;
  std::uintmax_t bytes = 0;
};

// Replaces `files` with the folder's files (not its folders) that `include` accepts, in the folder's
// order: S_OK, S_FALSE when the folder holds no file at all, E_ACCESSDENIED or E_FAIL when it cannot
// be read (no files then).
HRESULT ReadFolderFiles(const std::string& folder, const std::function<bool(const std::string&)>& include,
                        std::vector<FolderFile>& files);
