#pragma once
// Shapes and a command machine standing in for the families and the editing subsystem in the shape
// base tests: a box shape with bounds, a settable distance and an optional flag set of its own, and a
// machine that records the identifier path each handler saw.

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/testing/ZerurizFakes.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingDrawing.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/shape/kShape.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FakeBoxShape : public kShape {
  DECLARE_SERIAL(FakeBoxShape)

public:
  FakeBoxShape() = default;
  explicit FakeBoxShape(const SRect& bounds, int flagSet = -1) : m_bounds(bounds), m_flagSet(flagSet) {}

  SRect Qry_Bounds() const override { return m_bounds; }
  double Qry_Distance(const SPoint&) const override { return m_distance; }
  int Qry_FlagSet(DWORD*& word) override
  {
    if (m_flagSet != -1)
      word = &m_ownFlags;
    return m_flagSet;
  }
  void Exec_Offset(const SPoint& delta) override { m_bounds.Offset(delta); }
  void Exec_Transform(const SMatrix&) override { ++transforms; }
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<FakeBoxShape>(m_bounds, m_flagSet);
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    copy->m_distance = m_distance;
    return copy;
  }
  void SerializeContents(CArchive& ar) override
  {
    if (ar.IsStoring())
      ar << m_bounds.left << m_bounds.top << m_bounds.right << m_bounds.bottom;
    else
      ar >> m_bounds.left >> m_bounds.top >> m_bounds.right >> m_bounds.bottom;
  }
  // Its own schema byte, the base form, then its bounds.
  void Serialize(CArchive& ar) override
  {
    SerializeByte(ar, 1);
    kShape::Serialize(ar);
    SerializeContents(ar);
  }

  void SetBounds(const SRect& bounds) { m_bounds = bounds; }
  void SetDistance(double distance) { m_distance = distance; }
  DWORD Qry_OwnFlags() const { return m_ownFlags; }

  int transforms = 0;

private:
  SRect m_bounds;
  double m_distance = kFarAway;
  int m_flagSet = -1;
  DWORD m_ownFlags = 0;
};

// Records the machine path at each mouse and attribute event it hands on.
class PathRecordingShape : public kShape {
public:
  void Ntfy_event(event_mouse&, ICmdMachine& machine) override { seen.push_back(machine.Qry_IdPath()); }
  void Ntfy_event(event_shapeAttrib&, ICmdMachine& machine) override { seen.push_back(machine.Qry_IdPath()); }
  using kShape::Ntfy_event;

  std::vector<std::vector<DWORD>> seen;
};

// A layer with a settable selection and focus rectangle that records the objects it moved its
// selection on from.
class FakeEditingLayer : public IEditingLayer {
public:
  bool Qry_SelectionBounds(SRect& bounds) const override
  {
    if (selection)
      bounds = *selection;
    return selection.has_value();
  }
  bool Qry_FocusBounds(SRect& bounds) const override
  {
    if (focus)
      bounds = *focus;
    return focus.has_value();
  }
  kShape* Exec_SelectNext(kShape& shape) override
  {
    selectedNextOf.push_back(&shape);
    return next;
  }
  DWORD Exec_AddShape(std::unique_ptr<kShape> shape, bool select) override
  {
    added.push_back(std::move(shape));
    addedSelected.push_back(select);
    return static_cast<DWORD>(added.size());
  }

  std::optional<SRect> selection;
  std::optional<SRect> focus;
  kShape* next = nullptr;
  std::vector<kShape*> selectedNextOf;
  std::vector<std::unique_ptr<kShape>> added;
  std::vector<bool> addedSelected;
};

// A drawing with alignment lines, dependents by path and selected paths.
class FakeEditingDrawing : public FakeDrawing, public IEditingDrawing {
public:
  FakeEditingDrawing() : FakeDrawing("Scene") {}

  void Exec_CollectDependents(const kShape&, std::vector<std::vector<DWORD>>& paths) override
  {
    for (const auto& [path, shape] : shapesByPath)
      paths.push_back(path);
  }
  bool Qry_IsPathSelected(DWORD layerId, DWORD shapeId) const override
  {
    return selectedPaths.count({layerId, shapeId}) != 0;
  }
  void Qry_AlignPositions(std::vector<std::int32_t>& x, std::vector<std::int32_t>& y) const override
  {
    x = xs;
    y = ys;
  }
  kShape* Qry_FindByPath(const std::vector<DWORD>& path) override
  {
    auto it = shapesByPath.find(path);
    return it == shapesByPath.end() ? nullptr : it->second;
  }

  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  std::map<std::vector<DWORD>, kShape*> shapesByPath;  // the dependents, in path order
  std::set<std::vector<DWORD>> selectedPaths;
};

// Records every command request; its drawing and layer are the tests' to set.
class FakeCmdMachine : public ICmdMachine {
public:
  std::vector<DWORD>& Qry_IdPath() override { return path; }
  IDrawing* Qry_Drawing() override { return drawing; }
  IEditingLayer* Qry_PathLayer() override { return layer; }
  void Exec_AddCmd(CmdRequest request) override { commands.push_back(std::move(request)); }
  // Each command as its kind and title number, "kCmdDelete 7100".
  std::vector<std::string> Qry_KindsAndTitles() const
  {
    std::vector<std::string> kinds;
    for (const CmdRequest& c : commands)
      kinds.push_back(c.kind + " " + std::to_string(c.title));
    return kinds;
  }

  std::vector<DWORD> path;
  IDrawing* drawing = nullptr;
  IEditingLayer* layer = nullptr;
  std::vector<CmdRequest> commands;
};

using Ids = std::vector<DWORD>;

// The bytes of a memory block; none for the null block.
inline std::vector<BYTE> BlockBytes(const GlobalBlock& block)
{
  return std::vector<BYTE>(block.Data(), block.Data() + block.Size());
}

// The members' identifiers in list order.
inline Ids IdsOf(const kShapeColl& coll)
{
  Ids ids;
  for (const auto& member : coll.Qry_Members())
    ids.push_back(member->Qry_Id());
  return ids;
}

inline std::unique_ptr<kShape> ShapeWithId(DWORD id)
{
  auto shape = std::make_unique<kShape>();
  shape->SetId(id);
  return shape;
}

// Appends shapes carrying these identifiers, in this order, placing each with MoveToPosition.
inline void Place(kShapeColl& coll, const Ids& ids)
{
  for (DWORD id : ids) {
    std::unique_ptr<kShape> shape = ShapeWithId(id);
    coll.MoveToPosition(shape, 0);
  }
}

// A street component: collections skip it when they report a neighbour.
class FakeStreetPart : public kShape {
public:
  bool Qry_IsStreetPart() const override { return true; }
};

// A shape whose clone fails.
class UncloneableShape : public kShape {};

// A symbol: its own member collection, copied deep with it, and a styled copy that records what it
// was given.
class FakeSymbolShape : public kShape {
public:
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<FakeSymbolShape>(); }
  std::unique_ptr<kShape> Qry_DeepCopy() const override
  {
    auto copy = std::make_unique<FakeSymbolShape>();
    copy->members.CopyFromDeep(members);
    copy->deep = true;
    return copy;
  }
  std::unique_ptr<kShape> Qry_StyledCopy(const kStyle& style, const SMatrix&, kShapeColl* second) const override
  {
    auto copy = std::make_unique<FakeSymbolShape>();
    copy->styledProfile = style.Qry_RawProfile();
    copy->secondGiven = second;
    return copy;
  }

  kShapeColl members;
  bool deep = false;
  WORD styledProfile = 0;
  const kShapeColl* secondGiven = nullptr;
};
