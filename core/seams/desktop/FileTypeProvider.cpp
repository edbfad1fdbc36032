/*
 * Answers questions about file types through one shared provider, or with empty results when there
 * is none.
 */
#include "core/seams/desktop/FileTypeProvider.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<std::shared_ptr<IFileTypeProvider>> gFileTypeProvider;
}  // namespace

std::shared_ptr<IFileTypeProvider> SetFileTypeProvider(std::shared_ptr<IFileTypeProvider> provider)
{
  return gFileTypeProvider.Exchange(std::move(provider));
}

std::shared_ptr<IFileTypeProvider> GetFileTypeProvider()
{
  return gFileTypeProvider.Get();
}

FileTypeDescription DescribeFileType(const std::string& path)
{
  // The local shared pointer keeps the provider alive until Describe returns, even if another
  // thread installs a different one meanwhile.
  const std::shared_ptr<IFileTypeProvider> provider = gFileTypeProvider.Get();
  return provider ? provider->Describe(path) : FileTypeDescription();
}

std::optional<IconImage> FileTypeIcon(const std::string& path, int size)
{
  const std::shared_ptr<IFileTypeProvider> provider = gFileTypeProvider.Get();
  // An empty result can mean no provider or a type without an icon, so callers need one fallback
  // for both.
  return provider ? provider->TypeIcon(path, size) : std::nullopt;
}
