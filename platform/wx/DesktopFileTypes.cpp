/*
 * Asks GIO and the GTK icon theme what they know about a file name, without opening the file. Both
 * public functions start from the content type that GuessedType gives. For an icon the type leads
 * to a GIcon, then to the theme's entry for it, then to a pixbuf, which is scaled if needed and
 * copied out as RGBA bytes. A step that yields nothing ends the icon search with nullopt.
 */
#include "wx/DesktopFileTypes.h"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <memory>

namespace desktop_file_types {
namespace {

// GLib allocated these strings, so g_free has to release them.
struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

struct GObjectDeleter {
  void operator()(gpointer object) const
  {
    if (object != nullptr)
      g_object_unref(object);
  }
};

// The content type the name suggests; GIO guesses from the name alone when given no data.
GText GuessedType(const std::string& path)
{
  gboolean uncertain = FALSE;
  return GText(g_content_type_guess(path.c_str(), nullptr, 0, &uncertain));
}

}  // namespace
}  // namespace desktop_file_types

DesktopTypeNames DescribeDesktopType(const std::string& path)
{
  using namespace desktop_file_types;
  DesktopTypeNames names;
  if (path.empty())
    return names;
  if (const GText display{g_filename_display_basename(path.c_str())})
    names.displayName = display.get();
  // The two names are independent: without a type the display name is still returned.
  if (const GText type = GuessedType(path)) {
    if (const GText description{g_content_type_get_description(type.get())})
      names.typeName = description.get();
  }
  return names;
}

std::optional<RgbaPicture> DesktopTypeIcon(const std::string& path, int size)
{
  using namespace desktop_file_types;
  if (path.empty() || size <= 0)
    return std::nullopt;
  const GText type = GuessedType(path);
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  if (!type || theme == nullptr)
    return std::nullopt;
  const std::unique_ptr<GIcon, GObjectDeleter> icon(g_content_type_get_icon(type.get()));
  if (!icon)
    return std::nullopt;
  const std::unique_ptr<GtkIconInfo, GObjectDeleter> info(
      gtk_icon_theme_lookup_by_gicon(theme, icon.get(), size, GTK_ICON_LOOKUP_FORCE_SIZE));
  if (!info)
    return std::nullopt;
  const std::unique_ptr<GdkPixbuf, GObjectDeleter> loaded(gtk_icon_info_load_icon(info.get(), nullptr));
  if (!loaded)
    return std::nullopt;
  // A theme without the size gives its nearest: scaled to the size asked.
  std::unique_ptr<GdkPixbuf, GObjectDeleter> scaled;
  // Borrowed from `loaded` or `scaled`; both owners live until the function returns, so the
  // pointer stays valid through the copy.
  GdkPixbuf* pixbuf = loaded.get();
  if (gdk_pixbuf_get_width(pixbuf) != size || gdk_pixbuf_get_height(pixbuf) != size) {
    scaled.reset(gdk_pixbuf_scale_simple(pixbuf, size, size, GDK_INTERP_BILINEAR));
    if (!scaled)
      return std::nullopt;
    pixbuf = scaled.get();
  }
  // The copy below reads one byte per channel in red, green, blue order, so other layouts are
  // refused.
  if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
    return std::nullopt;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) != FALSE;
  if (channels < 3 || channels > 4)
    return std::nullopt;
  RgbaPicture picture;
  picture.width = gdk_pixbuf_get_width(pixbuf);
  picture.height = gdk_pixbuf_get_height(pixbuf);
  // Rows may be padded, so the next row is found by the stride and not by width times channels: 33
  // pixels of 3 bytes take 99 bytes, but the stride may be 100.
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* rows = gdk_pixbuf_read_pixels(pixbuf);
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
  for (int y = 0; y < picture.height; ++y) {
    const guchar* row = rows + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < picture.width; ++x) {
      const guchar* pixel = row + static_cast<std::ptrdiff_t>(x) * channels;
      // A picture without alpha becomes fully opaque.
      picture.pixels.insert(picture.pixels.end(), {pixel[0], pixel[1], pixel[2], alpha ? pixel[3] : guchar{255}});
    }
  }
  return picture;
}
