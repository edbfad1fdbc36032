#pragma once
// The file-type provider of the window layer: names from the desktop's content types on any thread,
// icons from the icon theme on the toolkit's thread, kept there so that other threads get the icons
// the toolkit's thread has already looked up (and nothing for the others).

#include "core/seams/desktop/FileTypeProvider.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

class DesktopFileTypeProvider : public IFileTypeProvider {
public:
  FileTypeDescription Describe(const std::string& path) override;
  std::optional<IconImage> TypeIcon(const std::string& path, int size) override;

private:
  std::mutex m_lock;
  // By the file name's extension in lower case and the size; nothing stands for "the theme has none".
  std::map<std::pair<std::string, int>, std::optional<IconImage>> m_icons;
};

// Installs the provider in a process with a display; headless nothing is installed.
void InstallDesktopFileTypes();
