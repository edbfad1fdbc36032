#pragma once
// An intersection area: the stretch of a street between two lines across it where the street passes
// through an intersection (two break lines, or one break line and the street's start or end line).
// It lives in the street's cross-section, is stored with the street and can be selected, but draws
// nothing and cannot be dragged or copied. While active it hides the street's inner stripes within
// it. The recalculation replaces the areas every time; a new area takes over the id, and the user's
// on/off choice, of the old area with the same four curb-return keys.

#include "drawing/layerservices/StreetLayerServices.h"
#include "geometry/figures/outline/olLn.h"
#include "streets/components/kStComp.h"

#include <array>
#include <memory>
#include <vector>

class kBrkLn;
class kCrbRet;
class kStrt;

class kSCInt : public kStComp {
  DECLARE_SERIAL(kSCInt)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kPropertyDialog = 1153;
  // Where the area lies: none, from the street's start, to its end, between two break lines.
  static constexpr BYTE kNone = 0;
  static constexpr BYTE kAtStart = 1;
  static constexpr BYTE kAtEnd = 2;
  static constexpr BYTE kBetween = 3;
  // Flag set 16, bit 2: set on creation and carried over to the replacing area.
  static constexpr DWORD kAreaCarried = 0x2;

  // Keys 0, kind 0, active, both boundaries from (0, 0) to (100, 0).
  kSCInt();
  // Kind 1: from the start line (two points) to the break line.
  kSCInt(const SPoint& startFrom, const SPoint& startTo, const kBrkLn& line);
  // Kind 2: from the break line to the end line (two points).
  kSCInt(const kBrkLn& line, const SPoint& endFrom, const SPoint& endTo);
  // Kind 3: between two break lines.
  kSCInt(const kBrkLn& first, const kBrkLn& second);

  // Takes over the first old area with the same keys: its id, flag bits 1 and 2, and its active
  // flag unless bit 1 was set there. Without a match bit 1 is (kind 3) and bit 2 is set; the option
  // "legacyIsect" = "true" clears both afterwards.
  void InheritFrom(const std::vector<kSCInt*>& oldAreas, const StreetOptions& options);
  // Decides the active flag from the group's curb returns the keys name: a plain crossing of two
  // streets is active, otherwise an apex angle strictly between 60 and 120 degrees; an area between
  // two streets whose axes do not cross (a T) is inactive.
  void Exec_UpdateActive(const kStrt& street, const std::vector<kStrt*>& streets, const std::vector<kCrbRet*>& corners);
  // All four keys equal.
  bool Qry_SameArea(const kSCInt& other) const { return m_keys == other.m_keys; }

  const std::array<DWORD, 4>& Qry_Keys() const { return m_keys; }
  const olLn& Qry_FirstBoundary() const { return m_first; }
  const olLn& Qry_SecondBoundary() const { return m_second; }

  // --- kStComp ---
  bool Qry_IsIntersection() const override { return true; }
  int Qry_AreaKind() const override { return m_kind; }
  bool Qry_AreaActive() const override { return m_active != 0; }
  void SetAreaActive(bool active) override { m_active = active ? 1 : 0; }
  std::int32_t Qry_Width() const override { return 0; }
  std::string Qry_Keyword() const override { return "isectarea"; }

  // --- kShape ---
  // Schema byte 1, the kShape part, the four keys, kind and active bytes, both boundaries.
  void Serialize(CArchive& ar) override;
  // Both boundaries.
  void SerializeContents(CArchive& ar) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Offset(const SPoint& delta) override;
  // The style, then both boundaries.
  void Exec_Scale(double factor) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  // Invisible.
  void Draw(SDC&) override {}
  // Both boundaries with their guides.
  void Draw_Handles(SDC& dc) override;
  // Both boundaries as outlines.
  void Draw_Tracking(SDC& dc) override;
  // An area has no grips and does not move.
  void Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>&) override {}
  bool Exec_EndDrag(event_mouse&, ICmdMachine&) override { return false; }
  void Exec_DragMove(event_mouse&, kShape*) override {}
  void Exec_DragTo(const SPoint&, kShape*) override {}
  void Exec_WriteMeasurements(std::ostream&, const kDgmScale&) const override {}
  using kShape::Exec_WriteMeasurements;
  bool Qry_IsStreetPart() const override { return true; }
  SRect Qry_Bounds() const override;
  // Inside the quadrilateral first start, first end, second end, second start; the tolerance plays
  // no part.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  // The nearer boundary's distance.
  double Qry_Distance(const SPoint& point) const override;
  // Areas are never copied.
  std::unique_ptr<kShape> Clone() const override { return nullptr; }
  UINT Qry_PropertyDialogId() const override { return kPropertyDialog; }

private:
  std::array<DWORD, 4> m_keys{};
  olLn m_first;
  olLn m_second;
  BYTE m_kind = kNone;
  BYTE m_active = 1;
};
