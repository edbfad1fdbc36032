/*
 * Each decision joins two tests: whether the mask matches the view kind or the state flags, and
 * whether the restriction byte lets it through. ApplyRibbonContext works from tabs down to items
 * and goes no deeper below a hidden level, so an item's results are current only while its tab and
 * group are shown. Visible and enabled are worked out separately, so an invisible item may still
 * be recorded as enabled.
 */
#include "ui/ribbon/RibbonContext.h"

namespace {

constexpr DWORD kRestrictionBits = 0xFF000000;
constexpr DWORD kKindBits = 0x000000FF;
constexpr DWORD kFlagBits = 0x00FFFF00;
constexpr DWORD kEverywhere = 0x00FFFFFF;

}  // namespace

bool PassesRibbonRestriction(DWORD mask, DWORD restriction)
{
  return ((mask | restriction) & kRestrictionBits) == kRestrictionBits;
}

bool IsRibbonElementShown(DWORD mask, DWORD kind, DWORD restriction, DWORD flags)
{
  // One shared bit is enough here, while an item needs all its flags: with kind 0x01 and flags
  // 0x100, mask 0x301 can show a group but not an item.
  return (mask & (kind | flags)) != 0 && PassesRibbonRestriction(mask, restriction);
}

bool IsRibbonItemVisible(DWORD visibilityMask, DWORD kind, DWORD restriction, DWORD flags)
{
  // Every view kind and flag named shows the item anywhere; otherwise it needs its view kind, all of
  // the flags it names, and none of its view-kind bits among the flags.
  const DWORD namedFlags = visibilityMask & kFlagBits;
  const bool everywhere = (visibilityMask & kEverywhere) == kEverywhere;
  const bool inThisView =
      (kind & visibilityMask) != 0 && (flags & namedFlags) == namedFlags && (flags & visibilityMask & kKindBits) == 0;
  return (everywhere || inThisView) && PassesRibbonRestriction(visibilityMask, restriction);
}

bool IsRibbonItemEnabled(DWORD enableMask, DWORD visibilityMask, DWORD kind, DWORD restriction, DWORD flags)
{
  const bool named = enableMask == kEverywhere || (kind & enableMask) != 0 || (enableMask & flags) == visibilityMask;
  return named && PassesRibbonRestriction(enableMask, restriction);
}

void ApplyRibbonContext(std::vector<RibbonTab>& tabs, DWORD kind, DWORD restriction, DWORD flags)
{
  for (RibbonTab& tab : tabs) {
    tab.shown = IsRibbonElementShown(tab.mask, kind, restriction, flags);
    if (!tab.shown)
      continue;
    for (RibbonGroup& group : tab.groups) {
      group.shown = IsRibbonElementShown(group.mask, kind, restriction, flags);
      if (!group.shown)
        continue;
      for (RibbonItem& item : group.items) {
        item.visible = IsRibbonItemVisible(item.visibilityMask, kind, restriction, flags);
        item.enabled = IsRibbonItemEnabled(item.enableMask, item.visibilityMask, kind, restriction, flags);
      }
    }
  }
}
