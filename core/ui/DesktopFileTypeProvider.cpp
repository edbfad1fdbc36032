#include "core/ui/DesktopFileTypeProvider.h"

#include "wx/DesktopFileTypes.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <wx/app.h>
#include <wx/thread.h>

namespace desktop_file_type_provider {
namespace {

// Black where the icon is opaque, white where it shows what lies under it.
constexpr COLORREF kOpaque = 0x000000;
constexpr COLORREF kTransparent = 0xFFFFFF;
// Half covered counts as covered.
constexpr std::uint8_t kOpaqueAlpha = 128;

IconImage ToIconImage(const RgbaPicture& picture)
{
  IconImage icon{CBitmap(picture.width, picture.height, 24), CBitmap(picture.width, picture.height, 1)};
  std::size_t at = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x, at += 4) {
      const bool opaque = picture.pixels[at + 3] >= kOpaqueAlpha;
      // A transparent pixel is white in the picture too, as the mask's rule asks.
      icon.color.SetPixel(
          x, y, opaque ? RGB(picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]) : kTransparent);
      icon.mask.SetPixel(x, y, opaque ? kOpaque : kTransparent);
    }
  }
  return icon;
}

std::string ExtensionKey(const std::string& path)
{
  return boost::algorithm::to_lower_copy(std::filesystem::path(path).extension().string());
}

}  // namespace
}  // namespace desktop_file_type_provider

FileTypeDescription DesktopFileTypeProvider::Describe(const std::string& path)
{
  const DesktopTypeNames names = DescribeDesktopType(path);
  return {names.displayName, names.typeName};
}

std::optional<IconImage> DesktopFileTypeProvider::TypeIcon(const std::string& path, int size)
{
  const auto key = std::make_pair(desktop_file_type_provider::ExtensionKey(path), size);
  {
    const std::lock_guard lock(m_lock);
    if (const auto found = m_icons.find(key); found != m_icons.end())
      return found->second;
  }
  // Only the toolkit's thread may ask the icon theme.
  if (wxTheApp == nullptr || !wxIsMainThread())
    return std::nullopt;
  std::optional<IconImage> icon;
  if (const std::optional<RgbaPicture> picture = DesktopTypeIcon(path, size))
    icon = desktop_file_type_provider::ToIconImage(*picture);
  const std::lock_guard lock(m_lock);
  m_icons.insert_or_assign(key, icon);
  return icon;
}

void InstallDesktopFileTypes()
{
  // A process without a display has no desktop whose types it could show.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0'))
    SetFileTypeProvider(std::make_shared<DesktopFileTypeProvider>());
}
