// The secondary stripe's patterns from the main stripe's transitions.
#include "streets/components/kSCStrp.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsHidden(const kStrpPtrn& pattern)
{
  return pattern.Qry_Kind() == kStrpPtrn::INVISIBLE;
}

std::unique_ptr<kStrpPtrn> Pattern(WORD kind, double start)
{
  auto pattern = std::make_unique<kStrpPtrn>();
  pattern->SetKind(kind);
  pattern->SetStart(start);
  return pattern;
}

// Removes the patterns from index `from` down to `to` (both included, from >= to); the count removed.
std::size_t RemoveDownTo(kSPArray& list, std::size_t from, std::size_t to)
{
  std::size_t removed = 0;
  for (std::size_t i = from + 1; i-- > to;) {
    list.RemoveAt(i);
    ++removed;
  }
  return removed;
}
}  // namespace

bool kSCStrp::Qry_Transitions(Transitions& transitions)
{
  return m_main.Exec_RebuildOffsets(transitions.startOffset, transitions.startLength, transitions.endOffset,
                                    transitions.endPosition);
}

void kSCStrp::UpdateSecondary()
{
  // 1. Nothing shown: one hidden pattern.
  if (!Qry_SecondaryShown()) {
    m_secondary.SetSinglePattern(*Pattern(kStrpPtrn::INVISIBLE, 0.0));
    return;
  }
  // 2. The transitions.
  Transitions t;
  if (!Qry_Transitions(t))
    return;
  // 3. Where the main stripe leaves the line at either end.
  const double length = m_secondary.Qry_Length();
  const double startSolid = t.startOffset == 0.0 ? 0.0 : std::max(0.0, t.startLength - 2.5 * std::fabs(t.startOffset));
  const double endSolid = t.endOffset == 0.0 ? length : std::min(length, 2.5 * std::fabs(t.endOffset) + t.endPosition);
  if (!(length > 0.0))
    return;
  const double s = startSolid / length;
  const double e = endSolid / length;

  kSPArray list(m_secondary.Qry_UserPatterns());
  const std::size_t n = list.GetSize();
  // 4. Rebuild, or adjust keeping the user's splits.
  const bool rebuild =
      n < 2 ||
      (t.startOffset != 0.0 && t.endOffset != 0.0 && n == 2 && (IsHidden(list.GetAt(0)) || IsHidden(list.GetAt(1)))) ||
      (t.startOffset == 0.0 && !IsHidden(list.GetAt(0))) || (t.endOffset == 0.0 && !IsHidden(list.Last()));
  if (rebuild) {
    // 5. [solid at 0] + hidden at s + [solid at e].
    kSPArray fresh;
    if (startSolid > 0.0)
      fresh.Add(Pattern(kStrpPtrn::SINGLESOLID, 0.0));
    fresh.Add(Pattern(kStrpPtrn::INVISIBLE, s));
    if (endSolid < length)
      fresh.Add(Pattern(kStrpPtrn::SINGLESOLID, e));
    m_secondary.SetPatterns(fresh);
    LockSecondaryPieces();
    return;
  }
  // 6. Adjust.
  if (startSolid == 0.0) {
    // Only the end boundary moves.
    if (!IsHidden(list.GetAt(0)))
      list.InsertAt(0, Pattern(kStrpPtrn::SINGLESOLID, 0.0));
    std::size_t k = 1;
    for (std::size_t i = list.GetSize() - 1; i >= 2; --i)
      if (list.GetAt(i).Qry_Start() <= e) {
        k = i;
        break;
      }
    list.GetAt(k).SetStart(e);
    if (k >= 2)
      RemoveDownTo(list, k - 1, 1);
  } else if (endSolid == length) {
    // Only the start boundary moves.
    if (!IsHidden(list.Last()))
      list.Add(Pattern(kStrpPtrn::SINGLESOLID, s));
    else
      list.Last().SetStart(s);
    const std::size_t count = list.GetSize();
    std::size_t j = 0;
    for (std::size_t i = count - 1; i-- > 0;)
      if (list.GetAt(i).Qry_Start() < s) {
        j = i;
        break;
      }
    if (count >= 2 && count - 2 >= j + 1)
      RemoveDownTo(list, count - 2, j + 1);
  } else {
    // Both boundaries: the first inner hidden piece is the fixed one.
    std::size_t v = 0;
    for (std::size_t i = 1; i + 1 < list.GetSize(); ++i)
      if (IsHidden(list.GetAt(i))) {
        v = i;
        break;
      }
    if (v != 0) {
      list.GetAt(v).SetStart(s);
      std::size_t removed = 0;
      for (std::size_t i = v - 1; i >= 1; --i)
        if (list.GetAt(i).Qry_Start() > s) {
          list.RemoveAt(i);
          ++removed;
        }
      // The fixed piece moved down by the patterns removed below it.
      v -= removed;
      const std::size_t last = list.GetSize() - 1;
      if (last > v) {
        std::size_t k = v + 1;
        for (std::size_t i = last; i > v; --i)
          if (list.GetAt(i).Qry_Start() <= e) {
            k = i;
            break;
          }
        list.GetAt(k).SetStart(e);
        if (k > v + 1)
          RemoveDownTo(list, k - 1, v + 1);
      }
    }
  }
  m_secondary.SetPatterns(list);
  LockSecondaryPieces();
}

void kSCStrp::LockSecondaryPieces()
{
  Transitions t;
  if (!Qry_SecondaryShown() || !Qry_Transitions(t) || m_secondary.Qry_PatternCount() < 2)
    return;
  kSPArray list(m_secondary.Qry_UserPatterns());
  const std::size_t n = list.GetSize();
  if (t.startOffset == 0.0)
    list.GetAt(0).SetMergeable(0);
  if (t.endOffset == 0.0)
    list.Last().SetMergeable(0);
  if (t.startOffset != 0.0 && t.endOffset != 0.0)
    for (std::size_t i = 1; i + 1 < n; ++i)
      if (IsHidden(list.GetAt(i)))
        list.GetAt(i).SetMergeable(0);
  m_secondary.SetPatterns(list);
}
