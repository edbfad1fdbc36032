/*
 * Provides what the kinds of entry item share: the way to the form item, the font height for a
 * control, and the traffic to window and drawing. An item holds identifiers and not a pointer to
 * its form item, and looks it up again on each query, so one that has gone is found as null and
 * the queries fall back to 0, false or empty text. Changed values go to the drawing as events on
 * the item's path, while entering and leaving go to the window as messages. Bind comes first,
 * because drawing and context are reached only through the window.
 */
#include "forms/entry/feItem.h"

#include "core/base/StringHelpers.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/kFormRowHelper.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kCfWrap.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

feItem::feItem(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId)
    : m_bounds(bounds), m_name(std::move(name)), m_idPath{layerId, itemId}
{}

void feItem::Bind(IFormEntryWindow* window, int index)
{
  m_window = window;
  // The index goes out as wParam of the item's messages and is compared with the index a shared
  // control is bound to, so it must be the number by which the window knows this item.
  m_index = index;
}

bool feItem::Qry_CanFocus() const
{
  const formItem* item = Qry_FormItem();
  // A form item with a link property takes no focus even when it is not read-only, and neither
  // does an entry item whose form item cannot be found.
  return item != nullptr && item->Qry_Flag(formItem::kFlagSet, formItem::kReadOnly) == 0 &&
         item->Qry_Property(formItem::kPropLinkItem).empty();
}

std::string feItem::Qry_StoredText(kDrawing& drawing) const
{
  return drawing.Qry_ShapeText(m_idPath);
}

kDrawing* feItem::Qry_Drawing() const
{
  return m_window != nullptr ? m_window->Qry_Drawing() : nullptr;
}

kDrawWndContext* feItem::Qry_Context() const
{
  return m_window != nullptr ? m_window->Qry_Context() : nullptr;
}

formItem* feItem::Qry_FormItem() const
{
  kDrawing* drawing = Qry_Drawing();
  if (drawing == nullptr)
    return nullptr;
  // The path is layer identifier, then item identifier. A shape found there that is not a form
  // item counts as none, because the cast gives null.
  return dynamic_cast<formItem*>(drawing->Qry_FindByIdDeep(m_idPath.data(), 0, static_cast<int>(m_idPath.size())));
}

DWORD feItem::Qry_ItemId() const
{
  const formItem* item = Qry_FormItem();
  return item != nullptr ? item->Qry_Id() : 0;
}

std::string feItem::Qry_ItemProperty(WORD id) const
{
  const formItem* item = Qry_FormItem();
  return item != nullptr ? item->Qry_Property(id) : std::string();
}

int feItem::Qry_TextCase() const
{
  return AtoiClamped(Qry_ItemProperty(formItem::kPropTextCase));
}

DWORD feItem::Qry_ItemFlag(DWORD mask) const
{
  const formItem* item = Qry_FormItem();
  return item != nullptr ? item->Qry_Flag(formItem::kFlagSet, mask) : 0;
}

bool feItem::Qry_IsDynRowItem() const
{
  const formItem* item = Qry_FormItem();
  return item != nullptr && item->Qry_StateFlag(kFormRowHelper::kDynamicRowMark) != 0;
}

kShape* feItem::Qry_RowItem() const
{
  kDrawing* drawing = Qry_Drawing();
  const int rowId = Qry_RowId();
  // A row identifier of 0 means the item belongs to no row. The row is looked up by its identifier
  // alone, unlike the item, which needs its path.
  return drawing != nullptr && rowId != 0 ? drawing->Qry_FormItemById(static_cast<DWORD>(rowId)) : nullptr;
}

std::optional<formItem::RowMenu> feItem::Qry_ContextMenu() const
{
  const formItem* item = Qry_FormItem();
  // A dynamic row item answers with its own row menu, even if it also has a row item. Other items
  // take the menu of their row, and without one there is no menu.
  if (item != nullptr && Qry_IsDynRowItem())
    return item->Qry_RowMenu();
  if (const auto* row = dynamic_cast<const formItem*>(Qry_RowItem()))
    return row->Qry_RowMenu();
  return std::nullopt;
}

// Finds the pixel height whose size in world units comes closest to the font's, and keeps it in
// m_fontHeight. Without a drawing or device context the height from the last call is returned
// unchanged.
int feItem::Exec_ComputeFontHeight(const RECT& rect, bool atLeastOne)
{
  kDrawing* drawing = Qry_Drawing();
  kDrawWndContext* context = Qry_Context();
  if (drawing == nullptr || context == nullptr || !context->HasDC())
    return m_fontHeight;
  // The font is looked up only while m_font is empty; later calls reuse it and follow just the
  // view's current scale.
  if (!m_font) {
    LOGFONT font;
    InitDefaultLogFont(font);
    bool inherited = false;
    drawing->Qry_TextFont(font, m_idPath, inherited);
    m_font = font;
  }
  const formItem* item = Qry_FormItem();
  if (item != nullptr && item->Qry_Flag(kCfWrap::kFlagSet, kCfWrap::kTextFitVertical) != 0) {
    // Text fitted vertically takes the height of the rectangle as it is, so neither the font nor
    // atLeastOne has a say.
    m_fontHeight = rect.bottom - rect.top;
    return m_fontHeight;
  }
  const FigureDrawContext& dc = context->Qry_DC();
  // The font's height in world units; a negative height counts twips.
  std::int64_t a = m_font->lfHeight;
  if (a < 0)
    a = drawing->Qry_Scale().TwipsToLogical(static_cast<double>(-a));
  const int clampedA = static_cast<int>(a);
  // The pixels of that height: the y distance of (0, 0) and (a, -a) on the device.
  auto pixelsOf = [&dc](int world) {
    // Subtracting the converted origin cancels the view's offset, and the absolute value cancels
    // the direction of the y axis, which leaves only the scale.
    const POINT origin = dc.WorldToDevice(SPoint(0, 0));
    const POINT far = dc.WorldToDevice(SPoint(world, -world));
    return static_cast<int>(std::llabs(static_cast<std::int64_t>(far.y) - origin.y));
  };
  // The world height of a pixel count: the y distance of device (0, 0) and (h, h).
  auto worldOf = [&dc](int pixels) {
    const SPoint origin = dc.DeviceToWorld(POINT{0, 0});
    const SPoint far = dc.DeviceToWorld(POINT{pixels, pixels});
    return std::llabs(static_cast<std::int64_t>(far.y) - static_cast<std::int64_t>(origin.y));
  };
  int h = pixelsOf(clampedA);
  if (atLeastOne && h < 1)
    h = 1;
  // One pixel more or less may come closer to the font's world height.
  const std::int64_t d = worldOf(h);
  std::optional<int> candidate;
  if (d < a)
    candidate = h + 1;
  else if (d > a)
    candidate = h - 1;
  // With 35 world units to a pixel and a font height of 100, an h of 2 measures 70 and the
  // candidate 3 measures 105. That is 5 off instead of 30, so 3 is taken. On a tie or an exact
  // match h stays. The lower limit is applied again because a candidate of h - 1 can reach 0.
  if (candidate && std::llabs(worldOf(*candidate) - a) < std::llabs(d - a))
    h = atLeastOne && *candidate < 1 ? 1 : *candidate;
  m_fontHeight = h;
  return h;
}

bool feItem::Post(UINT msg) const
{
  // The message is queued with this item's address as lParam, so the item must still exist when it
  // is handled. The result is false when there is no window or the post fails.
  return m_window != nullptr &&
         PostMessage(m_window->Qry_MessageTarget(), msg, static_cast<WPARAM>(m_index), reinterpret_cast<LPARAM>(this));
}

void feItem::Send(UINT msg)
{
  // Unlike Post, this returns only after the window has handled the message, so the item's state
  // may have changed by then.
  if (m_window != nullptr)
    m_window->SendMessage(msg, static_cast<WPARAM>(m_index), reinterpret_cast<LPARAM>(this));
}

void feItem::Exec_MarkDocumentEdited() const
{
  kDrawWndContext* context = Qry_Context();
  if (context != nullptr && context->Qry_Document() != nullptr)
    context->Qry_Document()->Exec_MarkEdited();
}

void feItem::Exec_Reenter()
{
  // The order matters: leaving is handled at once, while entering is queued and comes up only
  // after the present handler has returned. The control is thus placed anew and not shown twice.
  Send(Messages::kLeaveItem);
  // 1751's lParam is a click block the window frees: a re-entry carries none.
  if (m_window != nullptr)
    PostMessage(m_window->Qry_MessageTarget(), Messages::kEnterItem, static_cast<WPARAM>(m_index), 0);
}

// Wraps the command and its values in one event and lets the drawing apply it to the shape at the
// item's path. The result is the drawing's answer, or 0 when there is no drawing or context and
// nothing was sent.
int feItem::Exec_SendAttrib(const std::string& command, const std::string& modifier, const std::string& first,
                            const std::string& second, int number)
{
  kDrawing* drawing = Qry_Drawing();
  kDrawWndContext* context = Qry_Context();
  if (drawing == nullptr || context == nullptr)
    return 0;
  event_shapeAttrib event(context, command, modifier, first, second, number, 0, 0);
  return drawing->Exec_ShapeAttrib(event, m_idPath);
}

bool feItem::EditCommandEnabled(UINT command, bool hasSelection)
{
  // Copy and cut depend on the selection the caller reports, while paste looks at the clipboard at
  // the moment of the query. Other commands are disabled.
  switch (command) {
  case Commands::kEditCopy:
  case Commands::kEditCut:
    return hasSelection;
  case Commands::kEditPaste:
    return ClipboardHasText();
  default:
    return false;
  }
}
