#pragma once
// The desktop's knowledge of file types: the content type a file name suggests, its description and
// the icon theme's picture of it. Names come from GIO and may be asked from any thread; icons come
// from the GTK icon theme and only the thread that runs the toolkit may ask for them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DesktopTypeNames {
  std::string displayName;  // the file name as the desktop shows it; empty for an empty path
  std::string typeName;     // the content type's description; empty when the desktop has none
};

// What the name of the file or URL suggests; the file need not exist.
DesktopTypeNames DescribeDesktopType(const std::string& path);

// An icon's pixels, row by row from the top, four bytes (red, green, blue, alpha) a pixel.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The icon theme's icon of the content type the file name suggests, `size` pixels square (or the
// theme's nearest, scaled to it); nothing when the theme has none. The toolkit's thread only.
std::optional<RgbaPicture> DesktopTypeIcon(const std::string& path, int size);
