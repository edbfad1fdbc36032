#pragma once
// A break line: a line across a street where an intersection begins (opening) or ends (closing),
// made from the street's curb returns while its intersections are rebuilt. It knows the curb
// returns at its two ends by id, how they were paired (kind 1 an exact pair, 2 a near pair, 3 a
// lone curb return projected across) and its position along the street's axis. Never stored.

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

class outlineFigure;

class kBrkLn : public CObject {
  DECLARE_DYNAMIC(kBrkLn)

public:
  static constexpr int kExactPair = 1;
  static constexpr int kNearPair = 2;
  static constexpr int kSingle = 3;

  // What Qry_Conflict decides for two crossing neighbours.
  enum class Verdict { kNone, kRemoveThis, kRemoveOther, kRemoveBoth };

  // The position is the distance along the axis of the projection of the line's midpoint.
  kBrkLn(int kind, const outlineFigure& axis, const SPoint& start, DWORD firstId, const SPoint& end, DWORD secondId,
         std::int32_t closing);
  kBrkLn(const kBrkLn& other) = default;
  kBrkLn& operator=(const kBrkLn&) = delete;

  // With this line the later of two neighbours along the street: true when the two segments
  // properly cross, the verdict then saying which of them goes.
  bool Qry_Conflict(const kBrkLn& other, Verdict& verdict) const;

  double Qry_Position() const { return m_position; }
  const SPoint& Qry_Start() const { return m_start; }
  const SPoint& Qry_End() const { return m_end; }
  DWORD Qry_FirstId() const { return m_firstId; }
  DWORD Qry_SecondId() const { return m_secondId; }
  bool Qry_Closing() const { return m_closing != 0; }
  int Qry_Kind() const { return m_kind; }
  double Qry_Length() const { return SPoint::Distance(m_start, m_end); }

private:
  double m_position = 0.0;
  SPoint m_start;
  SPoint m_end;
  DWORD m_firstId = 0;
  DWORD m_secondId = 0;
  std::int32_t m_closing = 0;
  int m_kind = 0;
};

using BreakLines = std::vector<std::unique_ptr<kBrkLn>>;

// Orders the lines by position, ascending; equal positions keep their order.
void SortBreakLines(BreakLines& lines);
// Walks the sorted lines from the end towards the start, each against its predecessor, removing
// what the verdict of every crossing pair says; after removing both it steps one further back.
void ResolveBreakLineConflicts(BreakLines& lines);
