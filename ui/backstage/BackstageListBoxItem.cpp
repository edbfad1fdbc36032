/*
 * Draws the entries of the backstage lists and makes the heap copies that a list keeps. A kind's
 * Draw first runs the base Draw, which fills the background and sets the text colours for the
 * entry's state, and then adds its own icon and text, or the separator's line. The icon comes
 * before the text because its width decides where the text begins. Icons are loaded on first use
 * and kept in the item, so drawing can change an item. The item holds its target as a plain
 * pointer and does not free it.
 */
#include "ui/backstage/BackstageListBoxItem.h"

#include "core/base/Log.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CFont.h"
#include "ui/backstage/BackstageLook.h"

#include <utility>

namespace {

constexpr COLORREF kTextColour = 0x262626;
constexpr COLORREF kNormalBackground = kBackstageWhite;
// COLORREF order, blue in the high byte: both marked backgrounds are light blues, and this one has
// less red and green than the hot one, which makes it the stronger.
constexpr COLORREF kSelectedBackground = 0xF2D5C2;
constexpr COLORREF kHotBackground = 0xF2E1D5;

// Every entry text: one line, shortened with an ellipsis, mnemonic prefixes hidden, not clipped.
constexpr UINT kTextFlags = DT_SINGLELINE | DT_END_ELLIPSIS | DT_HIDEPREFIX | DT_NOCLIP;

// The left margin of every icon and the gaps between an icon and the title.
constexpr int kIconLeft = 8;
// Both gaps are added to the icon's width alone, so they include the 8-pixel left margin. A
// 32-pixel icon covers 8 to 40 and a large or medium title starts at 56, leaving 16 pixels clear;
// the small gap leaves 8.
constexpr int kLargeTitleGap = 24;
constexpr int kSmallTitleGap = 16;

// A copy of the icon with pixels of its own, so that the source may go first.
std::optional<IconImage> Duplicate(const std::optional<IconImage>& icon)
{
  if (!icon)
    return std::nullopt;
  // The mask is optional: an invalid one becomes an empty bitmap instead of being cloned.
  return IconImage{icon->color.Clone(), icon->mask.IsValid() ? icon->mask.Clone() : CBitmap()};
}

}  // namespace

BackstageListBoxItem::BackstageListBoxItem(int type, UINT iconId, std::string title, std::string description,
                                           BackstageTarget* target, int value, std::optional<IconImage> icon)
    : m_type(type),
      m_iconId(iconId),
      m_value(value),
      m_target(target),
      m_title(std::move(title)),
      m_description(std::move(description)),
      m_icon(std::move(icon))
{}

void BackstageListBoxItem::Draw(DrawContext& context)
{
  DrawBackground(context);
  SelectColors(context);
}

// Loads at most once per success; while m_icon stays empty, every call with a non-zero id tries
// again. The pointer refers into the item and is good until ReleaseIcon or the item's end.
const IconImage* BackstageListBoxItem::GetIcon()
{
  if (!m_icon && m_iconId != 0)
    m_icon = LoadResourceIcon(m_iconId);
  return m_icon ? &*m_icon : nullptr;
}

// A draw type outside the three leaves `background` as the caller set it, which is why the callers
// start it at 0.
void BackstageListBoxItem::GetColorsForDrawType(DrawType type, COLORREF& text, COLORREF& background)
{
  text = kTextColour;
  switch (type) {
  case DrawType::kNormal:
    background = kNormalBackground;
    break;
  case DrawType::kSelected:
    background = kSelectedBackground;
    break;
  case DrawType::kHot:
    background = kHotBackground;
    break;
  }
}

void BackstageListBoxItem::DrawBackground(DrawContext& context) const
{
  COLORREF text = 0;
  COLORREF background = 0;
  GetColorsForDrawType(context.drawType, text, background);
  context.dc.FillSolidRect(context.rect, background);
}

void BackstageListBoxItem::SelectColors(DrawContext& context) const
{
  COLORREF text = 0;
  COLORREF background = 0;
  GetColorsForDrawType(context.drawType, text, background);
  context.dc.SetTextColor(text);
  context.dc.SetBkColor(background);
  context.dc.SetBkMode(TRANSPARENT);
}

// `size` is zero unless the icon was really drawn, so callers may use it for layout only after
// true. When `centre` is set, `y` is ignored: a 32-pixel icon in a 55-pixel entry starts (55 - 32)
// / 2 = 11 below its top.
bool BackstageListBoxItem::DrawIcon(DrawContext& context, bool centre, int x, int y, SIZE& size)
{
  size = SIZE{0, 0};
  const IconImage* icon = GetIcon();
  if (!icon || !icon->color.IsValid())
    return false;
  const int width = icon->Width();
  const int height = icon->Height();
  // The icon's top: centred in the entry's height, or y below the entry's top.
  const int top =
      centre ? context.rect.top + (context.rect.bottom - context.rect.top - height) / 2 : context.rect.top + y;
  if (!DrawIconImage(context.dc, *icon, context.rect.left + x, top, width, height))
    return false;
  size = SIZE{width, height};
  return true;
}

// Any index but 0 means the description. A missing or invalid font leaves the context's current
// one in use, and a font selected here stays selected afterwards. `rect` is taken by value, so the
// caller's rectangle cannot change.
void BackstageListBoxItem::DrawText(DrawContext& context, int index, RECT rect, UINT extraFlags) const
{
  const CFont* font = index == 0 ? context.titleFont : context.descriptionFont;
  const std::string& text = index == 0 ? m_title : m_description;
  if (font && font->IsValid())
    context.dc.SelectObject(*font);
  context.dc.DrawText(text, rect, kTextFlags | extraFlags);
}

BackstageListBoxItemLarge::BackstageListBoxItemLarge(UINT iconId, std::string title, BackstageTarget* target, int value,
                                                     std::optional<IconImage> icon)
    : BackstageListBoxItem(static_cast<int>(Type::kLarge), iconId, std::move(title), {}, target, value, std::move(icon))
{}

void BackstageListBoxItemLarge::Draw(DrawContext& context)
{
  BackstageListBoxItem::Draw(context);
  SIZE icon{};
  // An entry whose icon cannot be drawn shows its background alone, since the title's place
  // depends on the icon's width.
  if (!DrawIcon(context, true, kIconLeft, 0, icon))
    return;
  // The title right of the icon, over the full height.
  const RECT& r = context.rect;
  DrawText(context, 0, RECT{r.left + icon.cx + kLargeTitleGap, r.top, r.right, r.bottom}, DT_VCENTER);
}

BackstageListBoxItemMedium::BackstageListBoxItemMedium(UINT iconId, std::string title, std::string description,
                                                       BackstageTarget* target, int value)
    : BackstageListBoxItem(static_cast<int>(Type::kMedium), iconId, std::move(title), std::move(description), target,
                           value)
{}

void BackstageListBoxItemMedium::Draw(DrawContext& context)
{
  BackstageListBoxItem::Draw(context);
  SIZE icon{};
  if (!DrawIcon(context, true, kIconLeft, 0, icon))
    return;
  const RECT& r = context.rect;
  const int left = r.left + icon.cx + kLargeTitleGap;
  // The title sits on the middle line; the description is centred in the half below it.
  const int middle = r.top + (r.bottom - r.top) / 2;
  // In an entry of 42 pixels the middle is 21: the title rests on the bottom of rows 0 to 20 and
  // the description is centred in rows 21 to 41.
  DrawText(context, 0, RECT{left, r.top, r.right, middle}, DT_BOTTOM);
  DrawText(context, 1, RECT{left, middle, r.right, r.bottom}, DT_VCENTER);
}

BackstageListBoxItemSmall::BackstageListBoxItemSmall(UINT iconId, std::string title, BackstageTarget* target, int value)
    : BackstageListBoxItem(static_cast<int>(Type::kSmall), iconId, std::move(title), {}, target, value)
{}

void BackstageListBoxItemSmall::Draw(DrawContext& context)
{
  BackstageListBoxItem::Draw(context);
  SIZE icon{};
  if (!DrawIcon(context, true, kIconLeft, 0, icon))
    return;
  const RECT& r = context.rect;
  DrawText(context, 0, RECT{r.left + icon.cx + kSmallTitleGap, r.top, r.right, r.bottom}, DT_VCENTER);
}

BackstageListBoxItemSeparator::BackstageListBoxItemSeparator()
    : BackstageListBoxItemSeparator(static_cast<int>(Type::kSeparator))
{}

// The icon id of 0 keeps GetIcon from loading anything, and the null target leaves the list
// nothing to free.
BackstageListBoxItemSeparator::BackstageListBoxItemSeparator(int type)
    : BackstageListBoxItem(type, 0, {}, {}, nullptr, 0)
{}

void BackstageListBoxItemSeparator::Draw(DrawContext& context)
{
  // A separator is never marked: it draws white whatever its state.
  DrawContext plain{context.dc, context.rect, context.titleFont, context.descriptionFont, DrawType::kNormal};
  BackstageListBoxItem::Draw(plain);
  // One grey pixel row over the full width at the vertical middle.
  const RECT& r = context.rect;
  // For the height of 13 this is row 6, with six white rows above and below.
  const int y = r.top + (r.bottom - r.top) / 2;
  context.dc.FillSolidRect(RECT{r.left, y, r.right, y + 1}, kBackstageLineGrey);
}

// Chooses the class by the stored kind number, so a new kind needs a case here before a list can
// accept it. The copy starts without a hot mark. A large item may have been given an icon that no
// id can reload, so its icon is carried over; medium and small copies load theirs again from the
// id.
std::unique_ptr<BackstageListBoxItem> BackstageListBoxItemFactory::CreateHeapCopy(const BackstageListBoxItem& item)
{
  using Type = BackstageListBoxItem::Type;
  switch (static_cast<Type>(item.GetType())) {
  case Type::kLarge:
    return std::make_unique<BackstageListBoxItemLarge>(item.GetIconId(), item.GetTitle(), item.GetTarget(),
                                                       item.GetValue(), Duplicate(item.IconHandle()));
  case Type::kMedium:
    return std::make_unique<BackstageListBoxItemMedium>(item.GetIconId(), item.GetTitle(), item.GetDescription(),
                                                        item.GetTarget(), item.GetValue());
  case Type::kSmall:
    return std::make_unique<BackstageListBoxItemSmall>(item.GetIconId(), item.GetTitle(), item.GetTarget(),
                                                       item.GetValue());
  case Type::kSeparator:
    return std::make_unique<BackstageListBoxItemSeparator>();
  }
  QLOG(kLogError) << "Unknown BackstageListBoxItem type (" << item.GetType() << ")";
  return nullptr;
}
