#include "streets/areas/kBrkLn.h"

#include "geometry/PointMath.h"
#include "geometry/figures/outline/outlineFigure.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(kBrkLn, CObject)

kBrkLn::kBrkLn(int kind, const outlineFigure& axis, const SPoint& start, DWORD firstId, const SPoint& end,
               DWORD secondId, std::int32_t closing)
    : m_start(start), m_end(end), m_firstId(firstId), m_secondId(secondId), m_closing(closing), m_kind(kind)
{
  // The midpoint (integer halving) dropped onto the axis, measured from the axis's start.
  m_position = axis.Qry_DistanceFromStart(axis.Qry_Projection(MidPoint(start, end)));
}

bool kBrkLn::Qry_Conflict(const kBrkLn& other, Verdict& verdict) const
{
  verdict = Verdict::kNone;
  if (!SegmentsCross(m_start, m_end, other.m_start, other.m_end))
    return false;
  switch (m_kind) {
  case kExactPair:
    // Of two exact pairs the shorter line stays; against any other kind this one stays.
    if (other.m_kind == kExactPair)
      verdict = Qry_Length() > other.Qry_Length() ? Verdict::kRemoveThis : Verdict::kRemoveOther;
    else
      verdict = Verdict::kRemoveOther;
    break;
  case kNearPair:
    if (other.m_kind == kExactPair)
      verdict = Verdict::kRemoveThis;
    else if (other.m_kind == kNearPair)
      verdict = Qry_Length() < other.Qry_Length() ? Verdict::kRemoveOther : Verdict::kRemoveThis;
    else
      verdict = Verdict::kRemoveBoth;
    break;
  default:
    verdict = other.m_kind == kExactPair ? Verdict::kRemoveThis : Verdict::kRemoveBoth;
    break;
  }
  return true;
}

void SortBreakLines(BreakLines& lines)
{
  std::stable_sort(lines.begin(), lines.end(), [](const std::unique_ptr<kBrkLn>& a, const std::unique_ptr<kBrkLn>& b) {
    return a->Qry_Position() < b->Qry_Position();
  });
}

void ResolveBreakLineConflicts(BreakLines& lines)
{
  // Index i is the later line of the pair (i - 1, i).
  std::ptrdiff_t i = static_cast<std::ptrdiff_t>(lines.size()) - 1;
  while (i >= 1) {
    kBrkLn::Verdict verdict = kBrkLn::Verdict::kNone;
    lines[static_cast<std::size_t>(i)]->Qry_Conflict(*lines[static_cast<std::size_t>(i - 1)], verdict);
    switch (verdict) {
    case kBrkLn::Verdict::kNone:
      break;
    case kBrkLn::Verdict::kRemoveThis:
      lines.erase(lines.begin() + i);
      break;
    case kBrkLn::Verdict::kRemoveOther:
      lines.erase(lines.begin() + (i - 1));
      break;
    case kBrkLn::Verdict::kRemoveBoth:
      lines.erase(lines.begin() + (i - 1), lines.begin() + (i + 1));
      // The pair is gone: the next pair to look at ends one further back.
      --i;
      break;
    }
    --i;
  }
}
