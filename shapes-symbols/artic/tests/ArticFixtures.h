#pragma once
// Articulated symbols shared by the tests: named rectangle parts, joint markers, and an arm of three
// parts laid along +x (the primary part, an upper arm and a hand), each 100 long.

#include "afx/tests/ArchiveTestSupport.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeFlags.h"

#include <memory>
#include <string>
#include <vector>

namespace artic_fixtures {
// A rectangle part whose bounds, with the unit of margin every shape's bounds add, are
// width x height around the centre.
inline std::unique_ptr<kShape> Part(const std::string& name, const SPoint& centre, std::int32_t width = 100,
                                    std::int32_t height = 20)
{
  auto part = std::make_unique<kCfWrap>(centre, width - 2, height - 2);
  if (!name.empty())
    part->SetProperty(kArtic::kPropName, name);
  return part;
}

// A joint marker: a small square centred at the point.
inline std::unique_ptr<kShape> Marker(const std::string& parent, const std::string& child, const SPoint& at)
{
  auto marker = std::make_unique<kCfWrap>(at, 8, 8);
  marker->SetProperty(kArtic::kPropArticConn1, parent);
  if (!child.empty())
    marker->SetProperty(kArtic::kPropArticConn2, child);
  return marker;
}

// Ids 1 (primary, -50..50), 2 (upper arm, 50..150) and 3 (hand, 150..250); joints primary -> upper
// at (50, 0), upper -> hand at (150, 0), and the hand's end joint at (250, 0).
inline std::vector<std::unique_ptr<kShape>> ArmShapes()
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Part("ArticPrimary", SPoint(0, 0)));
  shapes.push_back(Part("Upper", SPoint(100, 0)));
  shapes.push_back(Part("Hand", SPoint(200, 0)));
  shapes.push_back(Marker("ArticPrimary", "Upper", SPoint(50, 0)));
  shapes.push_back(Marker("Upper", "Hand", SPoint(150, 0)));
  shapes.push_back(Marker("Hand", "", SPoint(250, 0)));
  return shapes;
}

inline std::unique_ptr<kArtic> Arm()
{
  auto shapes = ArmShapes();
  return std::make_unique<kArtic>(shapes);
}

// The arm with a projection line (id 4) from the hand's end at (250, 0) to its tip at (350, 0).
// Joints: 0 primary -> upper, 1 upper -> hand, 2 the hand's end, 3 the tip, 4 hand -> pointer.
inline std::unique_ptr<kArtic> Pointing()
{
  auto shapes = ArmShapes();
  auto pointer = std::make_unique<kLnWrap>(SPoint(250, 0), SPoint(350, 0), false, SPoint());
  pointer->SetProperty(kArtic::kPropName, "Pointer");
  pointer->SetFlag(1, ShapeFlag::kArticProjComp, true);
  shapes.push_back(std::move(pointer));
  shapes.push_back(Marker("Pointer", "", SPoint(350, 0)));
  shapes.push_back(Marker("Hand", "Pointer", SPoint(250, 0)));
  return std::make_unique<kArtic>(shapes);
}

inline SRect DisplayBounds(const kArtic& artic, std::int32_t id)
{
  kShape* part = nullptr;
  return artic.Qry_DisplayParts().Qry_FindById(static_cast<DWORD>(id), part) ? part->Qry_Bounds() : SRect();
}

// The joints as (parent, child) pairs in order.
inline std::vector<std::pair<std::int32_t, std::int32_t>> JointPairs(const kArtic& artic)
{
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  for (const auto& joint : artic.Qry_Joints())
    pairs.emplace_back(joint->parent, joint->child);
  return pairs;
}

inline Bytes StoreArtic(kArtic& artic)
{
  return Store([&](CArchive& ar) { artic.Serialize(ar); });
}

inline std::unique_ptr<kArtic> LoadArtic(const Bytes& bytes)
{
  auto artic = std::make_unique<kArtic>();
  Load(bytes, [&](CArchive& ar) { artic->Serialize(ar); });
  return artic;
}
}  // namespace artic_fixtures
