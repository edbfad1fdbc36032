#pragma once
// The receiver of the crossings found while a surface group of streets is recalculated. Between two
// borders of different streets each crossing becomes a curb return: an old one of the same corner is
// updated (keeping its id and the user's setbacks), else a new one is made with the group's setback.
// Between a border and another street's end line each crossing only cuts the border. A crossing
// inside a third street of the group is ignored in both modes.

#include "geometry/figures/intersections/kIntersectColl.h"

#include <memory>
#include <vector>

class kBorderManager;
class kCrbRet;
class kStrt;
class olLn;

class kBorderIntersectColl : public kIntersectColl {
  DECLARE_DYNAMIC(kBorderIntersectColl)

public:
  // Offsets 0. The streets and the old curb returns are not owned; the old list shrinks as its curb
  // returns are matched.
  kBorderIntersectColl(const std::vector<kStrt*>& streets, std::vector<kCrbRet*>& oldCorners, std::int32_t setback);
  ~kBorderIntersectColl() override;

  // Every crossing of border A's stripe with border B's.
  void IntersectBorders(kBorderManager& a, kBorderManager& b);
  // Every crossing of border A's stripe with the end line of the street with the id.
  void IntersectEndLine(kBorderManager& a, const olLn& line, DWORD lineStreet);
  void AddPoint(const SPoint& point, double firstDistance, double secondDistance) override;

  // The curb returns made or matched so far, in the order of their crossings.
  const std::vector<kCrbRet*>& Qry_NewCorners() const { return m_newCorners; }
  // Hands over the curb return when this pass made it; null for a matched old one.
  std::unique_ptr<kCrbRet> Exec_TakeMade(const kCrbRet& corner);

private:
  void ResetOffsets();
  // Whether a street of the group other than the two with the ids holds the point.
  bool Qry_InsideOtherStreet(const SPoint& point, DWORD first, DWORD second) const;
  // The old curb return joining both borders whose apex is nearest the point; null without one.
  kCrbRet* Qry_NearestOld(const SPoint& point) const;
  // The tangent distance on the border: the crossing moved by the setback away from the other
  // street's axis projection, clamped to at most the group setback beyond either end.
  double Qry_Tangent(const kBorderManager& border, double crossing, double setback, const SPoint& awayFrom) const;
  void AddCornerCrossing(const SPoint& point, double alongA, double alongB);

  const std::vector<kStrt*>& m_streets;
  std::vector<kCrbRet*>& m_oldCorners;
  std::vector<kCrbRet*> m_newCorners;
  std::vector<std::unique_ptr<kCrbRet>> m_made;
  std::int32_t m_setback;
  kBorderManager* m_borderA = nullptr;
  kBorderManager* m_borderB = nullptr;
  const olLn* m_endLine = nullptr;
  DWORD m_endLineStreet = 0;
};
