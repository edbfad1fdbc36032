#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/CachedSettings.h"
#include "shapes/styles/kStyle.h"

namespace {
// Pattern 0 solid, 2 dotted; background mode 1 transparent; raster operations 7 XOR pen, 13 copy.
constexpr WORD kSolidLine = 0;
constexpr WORD kDotted = 2;
constexpr int kTransparentBackground = 1;
constexpr int kXorPen = 7;
constexpr int kCopyPen = 13;
// [Colors] FormItemBgActive when no globals are loaded.
constexpr COLORREF kDefaultActiveBackground = 0xE1FFFF;

COLORREF ActiveFormItemBackground()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetSettings().Snapshot()->formItemColors[kFormItemBgActive] : kDefaultActiveBackground;
}
}  // namespace

void kStyle::Exec_ApplyPreset(int kind)
{
  DeleteRest(true);
  // Each row runs its setters in the order line colour, pattern, profile, fill, draw mode (kind 8
  // differs); the order decides the order of the components.
  switch (kind) {
  case 0:
    SetLinePattern(kSolidLine);
    SetProfile(0);
    ClearFill();
    break;
  case 1:
    SetLineColor(0x00FF00, 0);
    SetLinePattern(kDotted);
    SetProfile(0);
    ClearFill();
    SetBkMode(kTransparentBackground);
    break;
  case 2:
  case 3:
  case 4:
  case 5:
    SetLineColor(kind == 5 ? 0xFF00FF : 0xFFFFFF, 0);
    SetLinePattern(kSolidLine);
    SetProfile(0);
    ClearFill();
    SetRop2(kXorPen);
    SetBkMode(kTransparentBackground);
    break;
  case 6:
    SetLineColor(0x000000, 0);
    SetLinePattern(kSolidLine);
    SetProfile(0);
    SetFill(0x00FF00, 1, 0);
    SetRop2(kCopyPen);
    break;
  case 7:
  case 9:
    SetLineColor(0xFF0000, 0);
    SetLinePattern(kSolidLine);
    SetProfile(0);
    SetFill(kind == 7 ? 0xFFFFFF : 0xFF0000, 1, 0);
    break;
  case 8:
    SetLineColor(0x00FFFF, 0);
    SetRop2(kXorPen);
    SetLinePattern(kSolidLine);
    ClearFill();
    break;
  case 10:
    SetFill(ActiveFormItemBackground(), 1, 0);
    break;
  default:
    break;
  }
}
