#pragma once
// A command drawing for the tests of recalculation commands that find their compound by path: its
// object holds shapes by identifier (7 and 8 in those tests); the first identifier of a path picks
// one and the shape itself resolves the rest.

#include "drawing/commands/ICmdDrawing.h"
#include "geometry/kDgmScale.h"
#include "shapes/shape/kShape.h"

#include <map>

class PathHolder : public kShape {
public:
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override
  {
    if (index >= count)
      return this;
    const auto found = shapes.find(path[index]);
    return found != shapes.end() ? found->second->Qry_FindByIdDeep(path, index + 1, count) : nullptr;
  }
  std::map<DWORD, kShape*> shapes;
};

class FakeCmdDrawing : public ICmdDrawing {
public:
  SRect Qry_Bounds() const override { return SRect(); }
  const kDgmScale& Qry_Scale() const override { return scale; }
  kShape& Qry_Object() override { return holder; }
  IDrawing* Qry_CoreDrawing() override { return nullptr; }
  IEditingLayer* Qry_EditingLayer(DWORD) override { return nullptr; }
  std::string Qry_ActiveLayerName() const override { return {}; }
  void Exec_ActivateLayer(const std::string&) override {}
  GlobalBlock SaveToGlobalMem() override { return {}; }
  void LoadFromGlobalMem(const GlobalBlock&) override {}
  kShape* Exec_AppendRectLayer(const std::string&, const SRect&) override { return nullptr; }
  void Exec_DeleteLayer(kShape*) override {}
  void Exec_SetScale(const kDgmScale&) override {}
  int Exec_Command(event_cmd&) override { return 0; }
  void Exec_ApplyTextSize() override {}
  void Exec_SetDrViewImages(const kParentResources&, const SRect&) override {}
  void Exec_DeselectAll(kDrawWndContext&) override {}
  void Exec_SelectOnly(const std::vector<DWORD>&, kDrawWndContext&) override {}

  kDgmScale scale;
  PathHolder holder;
};
