#include "pictrel/PictrelFrameText.h"

#include <algorithm>
#include <memory>
#include <pango/pangocairo.h>

namespace pictrel {
namespace {

using TextLayout = std::unique_ptr<PangoLayout, void (*)(gpointer)>;
// How often the text's size is adjusted to its frame's height.
constexpr int kSizeAttempts = 4;

using FontDescription = std::unique_ptr<PangoFontDescription, void (*)(PangoFontDescription*)>;

// The layout of the text in the face at the pixel size, `width` pixels wide at most.
void Arrange(PangoLayout* layout, const FrameText& text, double pixels, int width)
{
  const FontDescription font(pango_font_description_from_string("Sans Bold"), pango_font_description_free);
  pango_font_description_set_absolute_size(font.get(), pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font.get());
  pango_layout_set_width(layout, width * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_single_paragraph_mode(layout, text.lineMax == 1);
  pango_layout_set_alignment(layout, text.horizontal == "Left"    ? PANGO_ALIGN_LEFT
                                     : text.horizontal == "Right" ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_CENTER);
  if (text.cutWithEllipsis) {
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    // A negative height is a number of lines: the text is cut at the end of the last one.
    pango_layout_set_height(layout, -text.lineMax);
  }
  pango_layout_set_text(layout, text.text.c_str(), static_cast<int>(text.text.size()));
}

}  // namespace

bool DrawFrameText(cairo_t* context, const Rect& frame, const FrameText& text)
{
  if (text.text.empty())
    return true;
  const int lines = std::max(1, text.lineMax);
  // The room inside the margin; a centred text keeps clear of the graphic on both sides.
  const bool centred = text.horizontal != "Left" && text.horizontal != "Right";
  const int width = frame.width - 2 * text.margin - (centred ? 2 : 1) * text.reservedRight;
  const int height = frame.height - 2 * text.margin;
  if (width < 1 || height < lines)
    return false;

  const TextLayout layout(pango_cairo_create_layout(context), g_object_unref);
  // A first layout at one line's share of the height tells how tall the face sets a line; the size is
  // then scaled so that the lines fill the height. The face's metrics round to whole pixels, so a size
  // whose lines still come out taller is scaled down again, a few times at most.
  const double share = static_cast<double>(height) / lines;
  double pixels = share;
  PangoRectangle ink, logical;
  for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
    Arrange(layout.get(), text, pixels, width);
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    const int setLines = std::max(1, pango_layout_get_line_count(layout.get()));
    const double lineHeight = static_cast<double>(logical.height) / setLines;
    if (lineHeight <= share || lineHeight <= 0)
      break;
    pixels *= share / lineHeight * (attempt == 0 ? 1.0 : 0.95);
  }
  if (logical.width > width || logical.height > height || pango_layout_get_line_count(layout.get()) > lines)
    return false;

  // The layout is `width` wide and aligns its lines inside; it sits in the frame as asked.
  const int x = frame.x + text.margin + (centred ? text.reservedRight : 0);
  const int y = text.vertical == "Top"      ? frame.y + text.margin
                : text.vertical == "Bottom" ? frame.y + frame.height - text.margin - logical.height
                                            : frame.y + (frame.height - logical.height) / 2;
  cairo_save(context);
  cairo_rectangle(context, frame.x, frame.y, frame.width, frame.height);
  cairo_clip(context);
  cairo_set_source_rgb(context, text.colour.red / 255.0, text.colour.green / 255.0, text.colour.blue / 255.0);
  cairo_move_to(context, x, y - logical.y);
  pango_cairo_show_layout(context, layout.get());
  cairo_restore(context);
  return true;
}

}  // namespace pictrel
