#pragma once
// What the desktop knows of a file's type: the name it shows for the file, the description of its
// content type and the type's icon. The window layer registers a provider at start-up; without one
// (headless, tests that register none) nothing is known and callers fall back to their own texts
// and icons.

#include "core/display/IconImage.h"

#include <memory>
#include <optional>
#include <string>

struct FileTypeDescription {
  std::string displayName;  // empty when unknown
  std::string typeName;     // e.g. "PDF document"; empty when unknown
};

class IFileTypeProvider {
public:
  virtual ~IFileTypeProvider() = default;

  // The display and type names of the file or URL at `path`; the file need not exist, its name
  // decides the type.
  virtual FileTypeDescription Describe(const std::string& path) = 0;
  // The icon of the type of the file at `path`, `size` pixels square or the nearest size offered;
  // nothing when the type has none.
  virtual std::optional<IconImage> TypeIcon(const std::string& path, int size) = 0;
};

// Set at start-up by the window layer; called from any thread. Installs the provider and returns the
// one it replaces.
std::shared_ptr<IFileTypeProvider> SetFileTypeProvider(std::shared_ptr<IFileTypeProvider> provider);
// The installed provider; null while none is.
std::shared_ptr<IFileTypeProvider> GetFileTypeProvider();
// What the installed provider knows of the file's type; both names empty without a provider.
FileTypeDescription DescribeFileType(const std::string& path);
// The installed provider's icon of the file's type; nothing without a provider.
std::optional<IconImage> FileTypeIcon(const std::string& path, int size);
