// The layer's painting passes, its selection feedback and the style its members inherit.

#include "afx/TextUtil.h"
#include "drawing/layers/kLayer.h"
#include "geometry/kRect.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksHandleCache.h"

#include <vector>

namespace {
// Selection outlines: green, pattern 2, profile 0, no fill, transparent background.
constexpr COLORREF kSelectionGreen = 0x00FF00;
constexpr WORD kOutlinePattern = 2;
constexpr int kTransparent = 1;
// Grips: filled green through R2_COPYPEN.
constexpr WORD kSolidFill = 1;
constexpr int kCopyPen = 13;

kStyle OutlineStyle()
{
  kStyle style;
  style.SetLineColor(kSelectionGreen, std::int16_t{0});
  style.SetLinePattern(kOutlinePattern);
  style.SetProfile(0);
  style.ClearFill();
  style.SetBkMode(kTransparent);
  return style;
}

kStyle GripStyle()
{
  kStyle style;
  style.SetLineColor(COLORREF{0}, std::int16_t{0});
  style.SetLinePattern(0);
  style.SetProfile(0);
  style.SetFill(kSelectionGreen, kSolidFill, std::int16_t{0});
  style.SetRop2(kCopyPen);
  return style;
}

// Only reads handles already cached on the member's style, so PaintSelection calls
// Exec_BuildHandles in its first pass. A member without a cache gets no grips.
void PaintGrips(kShape& member, SDC& dc)
{
  if (const ksHandleCache* cache = member.Qry_Style().Qry_HandleCache())
    for (const auto& handle : cache->Qry_Handles())
      handle->Draw(dc);
}
}  // namespace

// Draw and Draw_IfVisible call this ahead of PaintMembers, so the fill has its rectangle before
// the guard there is given the layer's style. Without a fill area or a fill component the style
// stays as it is.
void kLayer::PlaceSymbolGradient()
{
  if (!TextUtil::EqualsNoCase(m_name, "Symbol"))
    return;
  kRect area;
  if (!Qry_FillRect(area))
    return;
  if (ksFill* fill = Qry_Style().Qry_Fill())
    fill->SetFillRect(area);
}

// Runs after PaintMembers has restored the context, so the pending shape is tracked on top of the
// members and outside the layer's style. A pending shape that is not compound is skipped here.
void kLayer::TrackPendingShape(SDC& dc)
{
  if (m_pending != nullptr && m_pending->Qry_IsCompound())
    m_pending->Draw_TrackingAll(dc);
}

// The shared loop of the painting passes. Members are painted in list order, so later ones cover
// earlier ones, and each test runs with the layer's style already applied to the context, just
// before that member's paint.
template <class Test, class Paint>
void kLayer::PaintMembers(SDC& dc, const Test& test, const Paint& paint)
{
  // The guard's destructor restores the context when a member throws.
  kDCStateGuard guard(dc, Qry_Style());
  for (const auto& member : m_shapes.Qry_Members())
    if (test(*member))
      paint(*member);
  guard.Restore();
}

void kLayer::Draw(SDC& dc)
{
  PlaceSymbolGradient();
  PaintMembers(
      dc, [&dc](const kShape& m) { return m.Qry_VisibleForPass(dc); }, [&dc](kShape& m) { m.Draw(dc); });
  TrackPendingShape(dc);
}

void kLayer::Draw_IfVisible(SDC& dc, const SRect& clip)
{
  PlaceSymbolGradient();
  PaintMembers(
      dc, [&dc, &clip](const kShape& m) { return m.Qry_NeedsDraw(dc, clip); }, [&dc](kShape& m) { m.Draw(dc); });
  TrackPendingShape(dc);
}

void kLayer::Draw_Overlay(SDC& dc)
{
  PaintMembers(
      dc, [&dc](const kShape& m) { return m.Qry_VisibleForPass(dc); }, [&dc](kShape& m) { m.Draw_Overlay(dc); });
}

void kLayer::Draw_Export(SDC& dc)
{
  PaintMembers(
      dc, [&dc](const kShape& m) { return m.Qry_Printable(dc); }, [&dc](kShape& m) { m.Draw_Export(dc); });
}

void kLayer::Draw_Background(SDC& dc)
{
  PaintMembers(
      dc, [&dc](const kShape& m) { return m.Qry_Printable(dc); }, [&dc](kShape& m) { m.Draw_Background(dc); });
}

void kLayer::Draw_OverlayPrint(SDC& dc)
{
  PaintMembers(
      dc, [&dc](const kShape& m) { return m.Qry_Printable(dc); }, [&dc](kShape& m) { m.Draw_OverlayPrint(dc); });
}

// Paints in the order of the ids, not of the list. An unknown id makes the result false but the
// remaining ids are still painted; a member that is found but not visible does not affect the
// result.
bool kLayer::Draw_ShapesById(SDC& dc, const std::vector<DWORD>& ids)
{
  bool allFound = true;
  kDCStateGuard guard(dc, Qry_Style());
  for (DWORD id : ids) {
    kShape* member = nullptr;
    if (!m_shapes.Qry_FindById(id, member)) {
      allFound = false;
      continue;
    }
    if (member->Qry_VisibleForPass(dc))
      member->Draw(dc);
  }
  guard.Restore();
  return allFound;
}

// Works in two passes: outlines for the selected members that satisfy the test, then grips for
// those same members, so that no outline covers a grip. With retest the test is asked again before
// each member's grips.
template <class Test>
void kLayer::PaintSelection(SDC& dc, const Test& first, bool retest)
{
  std::vector<DWORD> selected;
  if (!m_shapes.Qry_SelectedIds(selected))
    return;
  // Borrowed pointers into the member list, which must not change between the two passes.
  std::vector<kShape*> outlined;
  {
    const kStyle outline = OutlineStyle();
    kDCStateGuard guard(dc, outline);
    for (DWORD id : selected) {
      kShape* member = nullptr;
      if (!m_shapes.Qry_FindById(id, member) || !first(*member))
        continue;
      member->Draw_Handles(dc);
      // Handles are built here, before Exec_ResetToText changes the context, and drawn from the
      // cache in the second pass.
      member->Exec_BuildHandles(dc);
      outlined.push_back(member);
    }
    guard.Restore();
  }
  dc.Exec_ResetToText();
  {
    const kStyle grips = GripStyle();
    kDCStateGuard guard(dc, grips);
    for (kShape* member : outlined)
      if (!retest || first(*member))
        PaintGrips(*member, dc);
    guard.Restore();
  }
  // Pairs with Exec_ResetToText above; the early return for an empty selection comes before both.
  dc.Exec_RestoreMapping();
}

void kLayer::Draw_Handles(SDC& dc)
{
  PaintSelection(
      dc, [&dc](const kShape& m) { return m.Qry_NotDragging(dc); }, true);
}

void kLayer::Draw_SelectedIfVisible(SDC& dc, const SRect& clip)
{
  // The grips go exactly to the members whose outline was drawn.
  PaintSelection(
      dc, [&dc, &clip](const kShape& m) { return m.Qry_NeedsTracking(dc, clip); }, false);
}

// Adds to the caller's rectangle without clearing it, so the caller must initialise it. Members
// are not tested for visibility, and they are measured under the same layer style that they are
// painted with.
void kLayer::Exec_UnionInvalidBounds(SDC& dc, int flag, SRect& bounds) const
{
  kDCStateGuard guard(dc, Qry_Style());
  for (const auto& member : m_shapes.Qry_Members())
    member->Exec_UnionInvalidBounds(dc, flag, bounds);
  guard.Restore();
}

void kLayer::SetStyle(const kStyle& parent)
{
  // The parent's settings with the layer's own over them: its components, and its profile and fill
  // state only where it set them.
  kStyle merged(parent);
  Qry_Style().Exec_MergeTo(merged);
  // Must follow the merge: the members need the layer's own settings as they were before the
  // parent's style was assigned.
  Qry_Style().Assign(parent);
  m_shapes.Exec_SetStyleAll(merged);
  Exec_RecalcAfterEdit();
}

// Unlike SetStyle, this hands the members the layer's style as it stands, with no parent merged
// in.
void kLayer::Exec_ApplyStyleToParts()
{
  m_shapes.Exec_SetStyleAll(Qry_Style());
  Exec_RecalcAfterEdit();
}
