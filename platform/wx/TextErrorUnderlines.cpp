/*
 * Marks, reads back and locates text in a wxTextCtrl through the GTK widget beneath it: a text
 * view with a buffer when multi-line, an entry with a Pango layout when one-line. Lookups that
 * find no matching widget lead to an empty or default result instead of an error. Callers count in
 * characters, which the buffer takes as they are, while the entry branches convert to and from the
 * UTF-8 byte indexes of Pango. The marks live in the widget alone, so setting them starts by
 * reading them back.
 */
#include "wx/TextErrorUnderlines.h"

#include <glib.h>
#include <gtk/gtk.h>
#include <utility>
#include <wx/textctrl.h>

namespace {

constexpr const char* kErrorTagName = "quenda-error-underline";

// The text view inside a multi-line control's scrolled window; null for a one-line control.
GtkTextView* TextViewOf(wxTextCtrl& text)
{
  // The handle is null until the control is created, and callers rely on the null result to fall
  // back.
  auto* widget = static_cast<GtkWidget*>(text.GetHandle());
  if (widget == nullptr || !text.IsMultiLine() || !GTK_IS_BIN(widget))
    return nullptr;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
  return child != nullptr && GTK_IS_TEXT_VIEW(child) ? GTK_TEXT_VIEW(child) : nullptr;
}

GtkEntry* EntryOf(wxTextCtrl& text)
{
  auto* widget = static_cast<GtkWidget*>(text.GetHandle());
  return widget != nullptr && !text.IsMultiLine() && GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}

GtkTextTag* ErrorTagOf(GtkTextBuffer* buffer)
{
  GtkTextTagTable* table = gtk_text_buffer_get_tag_table(buffer);
  GtkTextTag* tag = gtk_text_tag_table_lookup(table, kErrorTagName);
  if (tag != nullptr)
    return tag;
  const GdkRGBA red{1.0, 0.0, 0.0, 1.0};
  // The buffer's tag table owns the new tag, so the pointer is borrowed and later lookups by name
  // find the same tag.
  return gtk_text_buffer_create_tag(buffer, kErrorTagName, "underline", PANGO_UNDERLINE_ERROR, "underline-rgba", &red,
                                    nullptr);
}

// The byte index in the entry's text of a character position, clamped to the text.
int ByteIndex(const char* utf8, long position)
{
  // In "né!" the é takes two bytes, so position 2 gives byte 3; position 9 is clamped to 3 and
  // gives byte 4, the end of the text.
  const glong length = g_utf8_strlen(utf8, -1);
  const glong clamped = position < 0 ? 0 : (position > length ? length : position);
  return static_cast<int>(g_utf8_offset_to_pointer(utf8, clamped) - utf8);
}

// The inverse of ByteIndex, but without its clamping: the byte index must lie within the text, at
// the start of a character or at the end.
long CharacterIndex(const char* utf8, int byteIndex)
{
  return static_cast<long>(g_utf8_pointer_to_offset(utf8, utf8 + byteIndex));
}

using ScrollCallback = std::function<void()>;

// The entry's callback with the last offset it was told of: laying the text out again announces the
// offset even when it stays the same.
struct EntryScroll {
  ScrollCallback callback;
  int offset = 0;
};

void OnEntryScrolled(GObject* entry, GParamSpec*, gpointer data)
{
  auto* scroll = static_cast<EntryScroll*>(data);
  int offset = 0;
  g_object_get(entry, "scroll-offset", &offset, nullptr);
  if (offset == scroll->offset)
    return;
  // Stored before the call, so that a notification the callback itself sets off for the same
  // offset stops at the check above.
  scroll->offset = offset;
  scroll->callback();
}

// GLib runs this when it drops the connection's closure, which ends the ownership that began with
// the connect call.
void DeleteEntryScroll(gpointer data, GClosure*)
{
  delete static_cast<EntryScroll*>(data);
}

void OnAdjusted(GtkAdjustment*, gpointer data)
{
  (*static_cast<ScrollCallback*>(data))();
}

void DeleteCallback(gpointer data, GClosure*)
{
  delete static_cast<ScrollCallback*>(data);
}

}  // namespace

std::vector<TextVisualLine> VisibleTextLines(wxTextCtrl& text)
{
  GtkTextView* view = TextViewOf(text);
  if (view == nullptr)
    return {TextVisualLine{0, 0}};
  const int clientHeight = text.GetClientSize().GetHeight();
  std::vector<TextVisualLine> lines;
  // The buffer point at the top of the visible area, and the display line holding it.
  int bufferX = 0;
  int bufferY = 0;
  gtk_text_view_window_to_buffer_coords(view, GTK_TEXT_WINDOW_TEXT, 0, 0, &bufferX, &bufferY);
  GtkTextIter iter;
  // The location may fall on a line that is partly scrolled out, so its top can be negative: with
  // the visible area starting at buffer y 120 and the line at 112, windowY is -8.
  gtk_text_view_get_iter_at_location(view, &iter, 0, bufferY);
  gtk_text_view_backward_display_line_start(view, &iter);
  for (;;) {
    GdkRectangle location;
    gtk_text_view_get_iter_location(view, &iter, &location);
    int windowX = 0;
    int windowY = 0;
    gtk_text_view_buffer_to_window_coords(view, GTK_TEXT_WINDOW_TEXT, location.x, location.y, &windowX, &windowY);
    // The first line is taken whatever its position, so the result is never empty; a later one
    // still counts when its top equals the client height.
    if (!lines.empty() && windowY > clientHeight)
      break;
    lines.push_back(TextVisualLine{gtk_text_iter_get_offset(&iter), windowY});
    if (!gtk_text_view_forward_display_line(view, &iter) || gtk_text_iter_is_end(&iter))
      break;
  }
  return lines;
}

wxPoint CharacterPosition(wxTextCtrl& text, long position)
{
  if (GtkTextView* view = TextViewOf(text)) {
    GtkTextIter iter;
    // GTK turns an offset past the text, or -1, into the end of the buffer, so such a position
    // yields the place after the last character.
    gtk_text_buffer_get_iter_at_offset(gtk_text_view_get_buffer(view), &iter, static_cast<gint>(position));
    GdkRectangle location;
    gtk_text_view_get_iter_location(view, &iter, &location);
    int x = 0;
    int y = 0;
    gtk_text_view_buffer_to_window_coords(view, GTK_TEXT_WINDOW_TEXT, location.x, location.y, &x, &y);
    return {x, y};
  }
  GtkEntry* entry = EntryOf(text);
  if (entry == nullptr)
    return {0, 0};
  PangoLayout* layout = gtk_entry_get_layout(entry);
  PangoRectangle place;
  // The index is counted in the layout's own text, which can differ from the entry's, for example
  // while an input method is composing or when the characters are hidden.
  pango_layout_index_to_pos(layout, ByteIndex(pango_layout_get_text(layout), position), &place);
  // The layout's offsets place it in the entry; Pango counts in 1/1024 pixels.
  int offsetX = 0;
  int offsetY = 0;
  gtk_entry_get_layout_offsets(entry, &offsetX, &offsetY);
  // PANGO_PIXELS rounds to the nearest pixel: a place.x of 2560 is 2.5 pixels and becomes 3, so
  // with an offsetX of 8 the result is 11.
  return {offsetX + PANGO_PIXELS(place.x), offsetY + PANGO_PIXELS(place.y)};
}

void SetErrorUnderlines(wxTextCtrl& text, const std::vector<std::pair<long, long>>& ranges)
{
  // Marks already in place stay untouched: setting them lays the text out again, which the control
  // would take for a reason to check it again.
  if (GetErrorUnderlines(text) == ranges)
    return;
  if (GtkTextView* view = TextViewOf(text)) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    GtkTextTag* tag = ErrorTagOf(buffer);
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // Old marks go from the whole buffer first, since applying a tag only adds to what is there;
    // with no ranges this alone clears the control.
    gtk_text_buffer_remove_tag(buffer, tag, &start, &end);
    for (const auto& [first, last] : ranges) {
      gtk_text_buffer_get_iter_at_offset(buffer, &start, static_cast<gint>(first));
      gtk_text_buffer_get_iter_at_offset(buffer, &end, static_cast<gint>(last));
      gtk_text_buffer_apply_tag(buffer, tag, &start, &end);
    }
    return;
  }
  GtkEntry* entry = EntryOf(text);
  if (entry == nullptr)
    return;
  const char* utf8 = gtk_entry_get_text(entry);
  PangoAttrList* list = pango_attr_list_new();
  for (const auto& [first, last] : ranges) {
    const auto start = static_cast<guint>(ByteIndex(utf8, first));
    const auto end = static_cast<guint>(ByteIndex(utf8, last));
    // A new Pango attribute covers the whole text until its indexes are set. Inserting it hands it
    // to the list, so it is not freed here.
    PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_ERROR);
    underline->start_index = start;
    underline->end_index = end;
    pango_attr_list_insert(list, underline);
    // GetErrorUnderlines recognises a mark by this exact colour together with the error style;
    // change both places together, or marks in an entry are no longer found.
    PangoAttribute* colour = pango_attr_underline_color_new(65535, 0, 0);
    colour->start_index = start;
    colour->end_index = end;
    pango_attr_list_insert(list, colour);
  }
  // This replaces the entry's whole attribute list, so an empty one clears the marks. The entry
  // holds its own reference, and ours is released next.
  gtk_entry_set_attributes(entry, list);
  pango_attr_list_unref(list);
}

std::vector<std::pair<long, long>> GetErrorUnderlines(wxTextCtrl& text)
{
  std::vector<std::pair<long, long>> ranges;
  if (GtkTextView* view = TextViewOf(text)) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    GtkTextTag* tag = ErrorTagOf(buffer);
    GtkTextIter iter;
    // A search for a toggle skips the current position, so the loop first asks whether a range
    // starts right here, as one at offset 0 does. For [0, 3) and [5, 8) the iterator stops at 0,
    // 3, 5 and 8. Touching ranges form a single run of the tag: [0, 3) and [3, 5) come back as [0,
    // 5).
    gtk_text_buffer_get_start_iter(buffer, &iter);
    // Each range runs from a toggle on of the tag to its toggle off.
    while (gtk_text_iter_starts_tag(&iter, tag) || gtk_text_iter_forward_to_tag_toggle(&iter, tag)) {
      if (!gtk_text_iter_starts_tag(&iter, tag))
        break;
      const long first = gtk_text_iter_get_offset(&iter);
      // When no further toggle is found the iterator is left at the end of the buffer, so a mark
      // reaching the end still gets its right bound.
      gtk_text_iter_forward_to_tag_toggle(&iter, tag);
      ranges.emplace_back(first, gtk_text_iter_get_offset(&iter));
    }
    return ranges;
  }
  GtkEntry* entry = EntryOf(text);
  PangoAttrList* list = entry != nullptr ? gtk_entry_get_attributes(entry) : nullptr;
  if (list == nullptr)
    return ranges;
  const char* utf8 = gtk_entry_get_text(entry);
  // The iterator cuts the text wherever an attribute starts or ends and already stands on the
  // first stretch, hence the do loop. With one mark over bytes 2 to 5, the stretch before it has
  // no underline and is passed over. The iterator is ours to destroy, while the list belongs to
  // the entry.
  PangoAttrIterator* iterator = pango_attr_list_get_iterator(list);
  do {
    auto* underline = reinterpret_cast<PangoAttrInt*>(pango_attr_iterator_get(iterator, PANGO_ATTR_UNDERLINE));
    auto* colour = reinterpret_cast<PangoAttrColor*>(pango_attr_iterator_get(iterator, PANGO_ATTR_UNDERLINE_COLOR));
    if (underline != nullptr && underline->value == PANGO_UNDERLINE_ERROR && colour != nullptr &&
        colour->color.red == 65535 && colour->color.green == 0 && colour->color.blue == 0)
    {
      gint start = 0;
      gint end = 0;
      pango_attr_iterator_range(iterator, &start, &end);
      ranges.emplace_back(CharacterIndex(utf8, start), CharacterIndex(utf8, end));
    }
  } while (pango_attr_iterator_next(iterator) != FALSE);
  pango_attr_iterator_destroy(iterator);
  return ranges;
}

void WatchTextScrolling(wxTextCtrl& text, std::function<void()> scrolled)
{
  // Each connection owns a copy of the callback, freed with the connection.
  if (GtkTextView* view = TextViewOf(text)) {
    // Vertical and horizontal scrolling have separate adjustments, and a change of either one's
    // value runs the callback.
    for (GtkAdjustment* adjustment :
         {gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view)), gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(view))})
    {
      if (adjustment != nullptr)
        g_signal_connect_data(adjustment, "value-changed", G_CALLBACK(OnAdjusted), new ScrollCallback(scrolled),
                              DeleteCallback, GConnectFlags{});
    }
    return;
  }
  if (GtkEntry* entry = EntryOf(text)) {
    auto* scroll = new EntryScroll{std::move(scrolled), 0};
    // Starting from the present offset keeps the first notification silent unless the text has
    // really moved.
    g_object_get(entry, "scroll-offset", &scroll->offset, nullptr);
    g_signal_connect_data(entry, "notify::scroll-offset", G_CALLBACK(OnEntryScrolled), scroll, DeleteEntryScroll,
                          GConnectFlags{});
  }
}
