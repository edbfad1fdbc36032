#pragma once
// What the folder tree asks of the list beside it (the thumbnail list): show the files of a folder.
// The list answers whether it could; on false it keeps the folder it showed.

#include <string>

class IRelatedFolderList {
public:
  virtual ~IRelatedFolderList() = default;
  virtual bool DisplayFolder(const std::string& path) = 0;
};
