#pragma once
// What the street editing tests share: a window of one world unit a pixel at the feet scale (hit
// tolerance 3), a small intersection area standing in for the intersection component, and the
// events the street is driven with one at a time.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/tests/PixelMapping.h"
#include "shapes/tests/ShapeFakes.h"
#include "streets/street/tests/StreetTestSupport.h"

#include <string>
#include <vector>

// An intersection area of a kind (1 at the start, 2 at the end, 3 between) near the segment.
// Its class record is in kStrtAttribsTest.cpp.
class FakeArea : public kStComp {
  DECLARE_SERIAL(FakeArea)

public:
  FakeArea() = default;
  FakeArea(int kind, const SPoint& from, const SPoint& to) : m_kind(kind), m_line(from, to) {}
  bool Qry_IsIntersection() const override { return true; }
  int Qry_AreaKind() const override { return m_kind; }
  bool Qry_AreaActive() const override { return m_active; }
  void SetAreaActive(bool active) override { m_active = active; }
  double Qry_Distance(const SPoint& point) const override { return m_line.Qry_Distance(point); }
  bool Qry_IsNear(const SPoint& point, double tolerance) const override { return Qry_Distance(point) <= tolerance; }
  void Serialize(CArchive& ar) override
  {
    kStComp::Serialize(ar);
    if (ar.IsStoring()) {
      ar << static_cast<std::int32_t>(m_kind) << static_cast<BYTE>(m_active ? 1 : 0);
    } else {
      std::int32_t kind = 0;
      BYTE active = 0;
      ar >> kind >> active;
      m_kind = kind;
      m_active = active != 0;
    }
  }

private:
  int m_kind = 0;
  bool m_active = true;
  olLn m_line{SPoint(0, 0), SPoint(0, 0)};
};

namespace street_editing_test {
struct StreetWindow {
  StreetWindow() { MapOneUnitAPixelYUp(dc); }
  CBitmap bitmap{200, 200, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc{&device, kFeet, false};
  kDrawWndContext context{nullptr, &dc};
};

// The commands as "kind title" and, for a description, "kind title 'text'".
inline std::vector<std::string> Recorded(const FakeCmdMachine& machine)
{
  std::vector<std::string> recorded;
  for (const CmdRequest& c : machine.commands)
    recorded.push_back(c.kind + " " + std::to_string(c.title) +
                       (c.description.empty() ? "" : " '" + c.description + "'"));
  return recorded;
}

inline event_shapeAttrib Attribute(kDrawWndContext* context, const std::string& keyword, const std::string& value2,
                                   int first, int second = 0)
{
  return event_shapeAttrib(context, keyword, "", value2, "", first, second, 0);
}

inline std::array<std::string, 5> Texts(const std::string& first, const std::string& second = "")
{
  return {first, second, "", "", ""};
}
}  // namespace street_editing_test
