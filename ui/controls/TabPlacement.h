#pragma once
// Where the control-hosting tab control puts a control it adds: either at a fixed offset from the
// page's corner (below the 30-pixel tab strip, 10 pixels in) or relative to the rectangle of the
// control added before it. Pure arithmetic over client coordinates, so it is tested without windows.

#include <cstdint>
#include <wx/gdicmn.h>

namespace tab_placement {

// The layout flags' bits.
inline constexpr std::uint32_t kBelowLast = 0x80000000;   // the base top is the last bottom
inline constexpr std::uint32_t kAfterLast = 0x40000000;   // the base left is the last right
inline constexpr std::uint32_t kAtLastLeft = 0x20000000;  // the base left is the last left
inline constexpr std::uint32_t kAtLastTop = 0x10000000;   // the base top is the last top

// The height the tab strip keeps free above the pages, and the pages' left indent.
inline constexpr int kStripHeight = 30;
inline constexpr int kPageIndent = 10;

// The rectangle of the control added last, right and bottom exclusive; zeros before the first.
struct Cursor {
  int bottom = 0;
  int right = 0;
  int left = 0;
  int top = 0;

  static Cursor Of(const wxRect& rect) { return {rect.GetBottom() + 1, rect.GetRight() + 1, rect.x, rect.y}; }
  bool operator==(const Cursor&) const = default;
};

// The top-left corner of a control added with the flags and offsets.
wxPoint PlaceAt(const Cursor& last, const wxRect& client, std::uint32_t flags, int dx, int dy);

// A push button follows the last control: 5 pixels right of it and 1 pixel higher.
wxPoint PushButtonAt(const Cursor& last);

// A group box spans the page's left part from 10 pixels below the last control.
wxRect GroupBoxAt(const Cursor& last, const wxRect& client);

}  // namespace tab_placement
