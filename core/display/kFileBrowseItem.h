#pragma once
// A file as a file list shows it: its path and display name, the texts the desktop gives for its type
// and time, its size, and the GUID of the attachment it became once it was attached.

#include "afx/CObject.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

class kFileBrowseItem : public CObject {
public:
  // An item of the file with its display name, type name and last-write time.
  static std::shared_ptr<kFileBrowseItem> CreateShared(const std::string& path, const std::string& name,
                                                       const std::string& typeName, std::time_t fileTime)
  {
    auto item = std::make_shared<kFileBrowseItem>();
    item->path = path;
    item->name = name;
    item->typeName = typeName;
    item->fileTime = fileTime;
    return item;
  }

  // An item of the file with the desktop's display name (or the name given), type name and time; null
  // when the path does not split into a folder and a name.
  static std::shared_ptr<kFileBrowseItem> CreateForFile(const std::string& path, const std::string& name = {});

  std::string path;
  std::string name;
  std::string description;
  std::string typeName;
  std::uint64_t fileSize = 0;
  std::time_t fileTime = 0;
  // Set to the new attachment's GUID when the file was attached.
  std::string guid;
};
