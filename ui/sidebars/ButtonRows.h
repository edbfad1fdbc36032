#pragma once
// The layout of the tools host's column of tab buttons: the strip's rectangle in its area and the size
// of each button, for a number of rows. Pure arithmetic, with dialog units mapped through the caller.

#include <functional>
#include <optional>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace button_rows {

// The pixel height of a number of dialog units in the host's dialog.
using DialogUnitHeight = std::function<int(int units)>;

struct Layout {
  wxRect strip;
  wxSize button;
  bool operator==(const Layout&) const = default;
};

// The longest tab title, in characters.
inline constexpr std::size_t kTitleLimit = 63;

// The strip laid out in `area` with `rows` rows of `count` buttons; `spacing` is the distance between
// the first two buttons as the strip draws them (none with fewer than two). Nothing for rows <= 0.
std::optional<Layout> ResizeToRows(const wxRect& area, int rows, int count, std::optional<int> spacing,
                                   const DialogUnitHeight& unitHeight);

// A page's title as its tab shows it: at most 63 characters, "&&" shown as one "&".
wxString TabTitle(const wxString& title);

}  // namespace button_rows
