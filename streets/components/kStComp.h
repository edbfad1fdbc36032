#pragma once
// The base of every member of a street's cross-section (regions, stripes, the name label,
// intersection components). A component is no shape of a layer: it lives inside its street, which
// lays it out at a signed offset from its axis, hit-tests it and records its drags. It carries a flag
// word of its own (set 16), neither stored nor set here.

#include "shapes/shape/kShape.h"

#include <cstdint>
#include <string>

class kFigure;
class outlineFigure;

class kStComp : public kShape {
  DECLARE_SERIAL(kStComp)

public:
  static constexpr int kFlagSet = 16;

  kStComp() = default;

  // The kShape part alone.
  void Serialize(CArchive& ar) override;

  // Gives the component its geometry at the signed distance from the street's axis; nothing here.
  virtual void SetGeometry(const outlineFigure& axis, std::int32_t offset);
  // The component's share of the street's total width; 0 here.
  virtual std::int32_t Qry_Width() const;
  // The type name the street's editing reports; empty here.
  virtual std::string Qry_Keyword() const;
  // Whether the component marks an intersection of its street with another: such components take
  // no part in the street's bounds and turn with it; false here.
  virtual bool Qry_IsIntersection() const { return false; }
  // Intersection areas: where the area lies (1 at the street's start, 2 at its end, 3 between two
  // crossings), whether it hides the inner stripes, and the flag-set bit that lets the intersection
  // pass decide that by itself. Other components are of kind 0 and ignore the setter.
  static constexpr DWORD kAreaAutoActive = 0x1;
  virtual int Qry_AreaKind() const { return 0; }
  virtual bool Qry_AreaActive() const { return false; }
  virtual void SetAreaActive(bool /*active*/) {}

  using kShape::Ntfy_event;
  // No arrow-key moves of a component.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // The street records the drags of its components.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  bool Qry_IsStreetPart() const override;
  // The street hit-tests its components through Qry_IsNear and Qry_Distance.
  CHandlePoint* Qry_HitHandle(const SPoint& point, kDrawWndContext& context) override;
  int Qry_FlagSet(DWORD*& word) override;

  // Handed to the component's own figure when it has one; the kShape behaviour otherwise.
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;

protected:
  // The figure the moves above are handed to; none here.
  virtual kFigure* Qry_OwnFigure();

private:
  DWORD m_componentFlags = 0;
};
