#pragma once
// A round grip of an articulated symbol that names what it moves: the index of the joint it sits on,
// or the rotation handle's id.

#include "geometry/figures/handles/CCircleHandlePoint.h"

class ArticHandle : public CCircleHandlePoint {
public:
  // The joint handles' cursor and priority; the handle points nowhere in particular (direction 0).
  static constexpr int kCursor = 4476;
  static constexpr int kPriority = 3;

  ArticHandle(const SPoint& at, const CObject* owner, const FigureDrawContext& dc, int id)
      : CCircleHandlePoint(at, at, owner, kCursor, kPriority, 0, dc), m_id(id)
  {}

  int Qry_Id() const { return m_id; }

private:
  int m_id;
};
