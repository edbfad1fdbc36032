/*
 * Builds a list item from a path, asking the desktop for its texts only when the path is a file.
 */
#include "core/display/kFileBrowseItem.h"

#include "core/display/kResourcePath.h"

std::shared_ptr<kFileBrowseItem> kFileBrowseItem::CreateForFile(const std::string& path, const std::string& name)
{
  kResourcePath split;
  if (!split.SetPath(path))
    return nullptr;
  std::string displayName;
  std::string typeName;
  std::string dateText;
  std::string sizeText;
  std::time_t lastWrite = 0;
  if (split.GetKind() == kResourcePath::kFile)
    split.Qry_FileInfo(displayName, typeName, dateText, sizeText, lastWrite);
  // For other kinds the type name stays empty and the time 0, and a given name wins over the
  // desktop's.
  return CreateShared(path, name.empty() ? displayName : name, typeName, lastWrite);
}
