/*
 * Copies, stores, measures and hit-tests a list that owns its figures. Both bounds functions run
 * the same union loop and differ only in the rectangle they ask of each figure. The containment
 * and hit tests stop at the first figure that says yes, while the distance visits them all.
 */
#include "geometry/figures/figure/FigureList.h"

#include "afx/ArchiveCollections.h"
#include "core/base/SerializeByte.h"

#include <algorithm>
#include <limits>

namespace {
constexpr BYTE kFigureListSchema = 1;

// The union of `bounds` over the figures, skipping all-zero rectangles.
template <class Bounds>
SRect UnionOfBounds(const FigureList& list, Bounds bounds)
{
  SRect box;
  bool any = false;
  for (const auto& figure : list) {
    const SRect rect = bounds(*figure);
    if (rect.IsNull())
      continue;
    // The first usable rectangle replaces the box, so the initial zero box never takes part in the
    // union and cannot drag the origin into bounds that span, say, 100 to 200.
    if (!any)
      box = rect;
    else
      box.Union(rect);
    any = true;
  }
  return box;
}
}  // namespace

void DeleteObListContents(FigureList& list)
{
  list.clear();
}

void CopyFigureList(FigureList& target, const FigureList& source)
{
  // The clones gather in a separate list, so copying a list onto itself works and an exception
  // from Clone leaves the target as it was.
  FigureList copies;
  for (const auto& figure : source)
    if (std::unique_ptr<kFigure> clone = figure->Clone())
      copies.push_back(std::move(clone));
  target = std::move(copies);
}

void SerializeFigureList(CArchive& ar, FigureList& list)
{
  SerializeByte(ar, kFigureListSchema);
  if (ar.IsStoring()) {
    ar.WriteCount(list.size());
    for (const auto& figure : list)
      ar.WriteObject(figure.get());
    return;
  }
  // The old figures are destroyed before the count is read, so a load that fails later does not
  // bring them back.
  list.clear();
  // Each stored object takes at least its two-byte class tag.
  const ULONGLONG count = ReadCheckedCount(ar, sizeof(WORD));
  // A null object is dropped, so the list can end up shorter than the count; the functions here
  // dereference each entry without a test.
  for (ULONGLONG i = 0; i < count; ++i)
    if (std::unique_ptr<kFigure> figure = ReadOwned<kFigure>(ar))
      list.push_back(std::move(figure));
}

SRect FigureListBounds(const FigureList& list)
{
  return UnionOfBounds(list, [](const kFigure& figure) { return figure.Qry_BoundingRect(); });
}

SRect FigureListDrawBounds(const FigureList& list, const FigureDrawContext* dc, int flag)
{
  return UnionOfBounds(list, [&](const kFigure& figure) { return figure.Qry_DrawBounds(dc, flag); });
}

bool FigureListContains(const FigureList& list, const SPoint& point)
{
  // An empty list gives false.
  return std::any_of(list.begin(), list.end(), [&](const auto& figure) { return figure->Qry_Contains(point); });
}

bool FigureListHitTest(const FigureList& list, const SPoint& point, double tolerance)
{
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& figure) { return figure->Qry_HitTest(point, tolerance); });
}

double FigureListDistance(const FigureList& list, const SPoint& point)
{
  double nearest = std::numeric_limits<double>::max();
  for (const auto& figure : list)
    nearest = std::min(nearest, figure->Qry_Distance(point));
  return nearest;
}
