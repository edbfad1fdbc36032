/*
 * Walks one folder, not its subfolders, and turns each accepted regular file into a filled
 * FolderFile.
 */
#include "images/ui/lists/FolderFiles.h"

#include "core/display/kResourcePath.h"

#include <filesystem>
#include <system_error>

HRESULT ReadFolderFiles(const std::string& folder, const std::function<bool(const std::string&)>& include,
                        std::vector<FolderFile>& files)
{
  namespace fs = std::filesystem;
  files.clear();
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error)
    return error == std::errc::permission_denied ? E_ACCESSDENIED : E_FAIL;
  bool anyFile = false;
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    // Kept apart from the loop's own error, so an entry whose kind cannot be read is skipped and
    // the walk goes on.
    std::error_code kindError;
    if (!it->is_regular_file(kindError))
      continue;
    // Set before the filter: a folder with only rejected files gives S_OK and an empty list, not
    // S_FALSE.
    anyFile = true;
    const std::string path = it->path().string();
    if (!include(path))
      continue;
    FolderFile file;
    file.path = path;
    kResourcePath(path).Qry_FileInfo(file.displayName, file.typeName, file.dateText, file.sizeText, file.lastWrite);
    file.bytes = it->file_size(kindError);
    files.push_back(std::move(file));
  }
  return anyFile ? S_OK : S_FALSE;
}
