/*
 * Reads the stacking order of a layer, asks for it again through commands, and works out styles
 * for shapes that change places. IdsAbove has to run while the shape is still in the layer, since
 * it finds it by address; Exec_BringToFrontAgain takes that list once the new shapes are in.
 */
#include "shapes-symbols/symbol/ShapeReplacement.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes-symbols/symbol/SymbolProperties.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksAnnot.h"

#include <memory>

std::vector<DWORD> IdsAbove(ICmdMachine& machine, const kShape& shape)
{
  std::vector<DWORD> ids;
  auto* holder = dynamic_cast<kShape*>(machine.Qry_PathLayer());
  kLayer* layer = holder != nullptr ? holder->Qry_AsLayer() : nullptr;
  if (layer == nullptr)
    return ids;
  bool above = false;
  for (const std::unique_ptr<kShape>& member : layer->Qry_Shapes().Qry_Members()) {
    // Testing before the flag is updated leaves the shape's own identifier out: members 4, 7, 9
    // with shape 7 give only 9.
    if (above)
      ids.push_back(member->Qry_Id());
    above = above || member.get() == &shape;
  }
  return ids;
}

void Exec_BringToFrontAgain(ICmdMachine& machine, const std::vector<DWORD>& ids, UINT title)
{
  for (DWORD id : ids) {
    CmdRequest front = machine.MakeRequest("kCmdBringToFront", title);
    if (!front.path.empty())
      front.path.back() = id;
    // Each command puts its shape over the previous one, so the last identifier ends topmost and
    // the order holds.
    machine.Exec_AddCmd(std::move(front));
  }
}

void Exec_TakeLookOfPlace(kShape& shape, ICmdMachine& machine)
{
  if (const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing()))
    shape.Qry_Style().Assign(drawing->Qry_Style());
  if (const auto* layer = dynamic_cast<const kShape*>(machine.Qry_PathLayer()))
    shape.SetStyle(layer->Qry_Style());
}

kStyle ReleasedLook(const kStyle& style)
{
  kStyle look(style);
  look.Exec_RemoveText();
  look.Exec_RemoveComponent(RUNTIME_CLASS(ksAnnot));
  viColor colour;
  // The copy's fill is changed, never the caller's style.
  if (look.Qry_HasSpecialFill() && look.Qry_FillColor(colour))
    look.SetFill(viColor(colour.Qry_RGB(), colour.Qry_Brightness()), 1);
  return look;
}

bool IsInvisibleTextBox(const kShape& shape)
{
  viColor line;
  return !shape.Qry_Property(symbol_props::kTextPosition).empty() && shape.Qry_Style().Qry_LineColor(line) &&
         line.Qry_RGB() == viColor::kTransparent;
}
