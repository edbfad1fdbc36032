// The icon palette's background and what a right-button click with modifiers changes or opens.
#include "control/iconpalette/IIconPaletteWindow.h"
#include "control/iconpalette/SymbolSetPath.h"
#include "control/iconpalette/kWndIconsCore.h"
#include "control/windows/IWindowDrawing.h"
#include "core/base/Log.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/ResourceBitmap.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/GdiRecords.h"

#include <array>

namespace {

constexpr char kColors[] = "Colors";
constexpr char kBackgroundKey[] = "IconBackground";
constexpr COLORREF kWhite = 0xFFFFFF;

// A corner of the gradient: each 8-bit component of the colour (0x00BBGGRR) scaled to 16 bits.
TRIVERTEX Vertex(int x, int y, COLORREF color)
{
  TRIVERTEX vertex;
  vertex.x = x;
  vertex.y = y;
  // The lowest byte is red: 0xF8D9C2 gives red 0xC200, green 0xD900 and blue 0xF800.
  vertex.Red = static_cast<COLOR16>((color & 0xFF) << 8);
  vertex.Green = static_cast<COLOR16>(((color >> 8) & 0xFF) << 8);
  vertex.Blue = static_cast<COLOR16>(((color >> 16) & 0xFF) << 8);
  return vertex;
}

// The application's icon background brush becomes the brush, for every palette of the process.
void SetApplicationBrush(const CBrush& brush)
{
  // Without globals nothing is shared, but the calling palette still takes the brush for itself.
  if (kGlobals* globals = GetCurrentGlobals())
    globals->SetIconBackgroundBrush(brush);
}

}  // namespace

void kWndIconsCore::EraseBackground(CDC& dc, const RECT& client) const
{
  RECT box;
  const int clip = dc.GetClipBox(box);
  // With an error or an empty clip there is no area to fill, so the plain fills are skipped. The
  // gradient is tried regardless, since its corners come from the client rectangle.
  const bool clipFills = clip != RGN_ERROR && clip != NULLREGION;
  if (m_brush) {
    if (clipFills)
      dc.FillRect(box, *m_brush);
    return;
  }
  // Both colours are read at every erase, so a changed setting shows at the next repaint without a
  // restart.
  const auto start = static_cast<COLORREF>(IniReadInt(kColors, "IconBgGradientStart", kGradientStart));
  const auto stop = static_cast<COLORREF>(IniReadInt(kColors, "IconBgGradientStop", kGradientStop));
  if (start == stop) {
    if (clipFills)
      dc.FillSolidRect(box, start);
    return;
  }
  // Start colour at the left edge, stop colour at the right.
  const std::array<TRIVERTEX, 2> corners{Vertex(client.left, client.top, start),
                                         Vertex(client.right, client.bottom, stop)};
  // The two numbers are indexes into the corners: upper left first, lower right second.
  const std::array<GRADIENT_RECT, 1> rects{GRADIENT_RECT{0, 1}};
  // The gradient is drawn while the condition is evaluated; white is only the fallback when that
  // call fails.
  if (!dc.GradientFill(corners, rects, GRADIENT_FILL_RECT_H) && clipFills)
    dc.FillSolidRect(box, kWhite);
}

void kWndIconsCore::ChooseBackgroundColor()
{
  // The stored colour is the dialog's starting choice, or white when none is stored.
  auto color = static_cast<COLORREF>(IniReadInt(kColors, kBackgroundKey, static_cast<int>(kWhite)));
  // Cancelling returns before the shared brush, the setting or this palette has changed.
  if (!m_window.ChooseColor(color))
    return;
  const CBrush brush(color);
  SetApplicationBrush(brush);
  IniWriteInt(kColors, kBackgroundKey, static_cast<int>(color));
  // Set separately because EraseBackground paints with the palette's own brush and does not ask
  // the globals.
  m_brush = brush;
  m_window.Invalidate();
}

void kWndIconsCore::RestoreBackgroundPattern()
{
  const CBitmap pattern = LoadResourceBitmap(kIconBackgroundBitmap);
  CBrush brush;
  // Tested before anything is changed, so a pattern that cannot be loaded or made into a brush
  // leaves the old background and its setting in place.
  if (!pattern.IsValid() || !brush.CreatePatternBrush(pattern))
    return;
  SetApplicationBrush(brush);
  IniWriteString(kColors, kBackgroundKey, nullptr);
  m_brush = brush;
  m_window.Invalidate();
}

void kWndIconsCore::OpenSymbolSet()
{
  if (!m_drawing)
    return;
  const std::string path = m_drawing->Qry_Property(kPropSymbSetPath);
  if (path.empty())
    return;
  // The folders are asked for at each click; when there are none the result is empty and nothing
  // opens.
  const std::string file = ResolveSymbolSetPath(path, SymbolLibraryFolders());
  if (file.empty()) {
    QLOG(kLogWarning) << "Symbol set not opened, it lies outside the symbol library: " << path;
    return;
  }
  // Passes on the resolved file and not the property's text, so what opens is the path that was
  // checked, with its macros and relative parts already worked out.
  m_window.OpenDocument(file);
}
