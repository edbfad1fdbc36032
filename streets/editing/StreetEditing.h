#pragma once
// What the street's editing reads of the event's window (its scale, the hit tolerance, the
// tolerance dropped payloads look for their target within), the numbers of the commands and
// descriptions it records, and a machine that counts the commands another handler adds.

#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"

#include <memory>
#include <vector>

namespace street_editing {
// Descriptions of the undo records.
constexpr UINT kAddBikeLane = 5000;
constexpr UINT kAddDivider = 5001;
constexpr UINT kAddLane = 5003;
constexpr UINT kAddShoulder = 5004;
constexpr UINT kAddShoulders = 5005;
constexpr UINT kRemoveDivider = 5479;
constexpr UINT kRemoveLane = 5480;
constexpr UINT kRemoveRegion = 5481;
constexpr UINT kSetDivider = 5524;
constexpr UINT kSetDividerWidth = 5525;
constexpr UINT kSetLaneWidth = 5528;
constexpr UINT kSetName = 5529;
constexpr UINT kSetShoulderWidth = 5531;
constexpr UINT kSetProfile = 5535;
constexpr UINT kSetStripePattern = 5536;
constexpr UINT kHideStripes = 5595;
constexpr UINT kShowStripes = 5596;
constexpr UINT kShapeProperties = 5813;
// Property pages of the properties command.
constexpr UINT kInteriorPage = 1020;
constexpr UINT kLinePage = 1021;

// The scale of the event's window, else the fallback.
inline const kDgmScale& EventScale(kDrawWndContext* context, const kDgmScale& fallback)
{
  SDC* dc = Qry_EventDC(context);
  return dc != nullptr ? dc->Qry_Scale() : fallback;
}

// The window's hit tolerance; 3 units without a window.
inline double HitTolerance(kDrawWndContext* context)
{
  return context != nullptr && context->HasDC() ? context->Qry_HitTolerance() : 3.0;
}

// A machine that hands everything on to another and counts the commands added through it.
class CountingMachine : public ICmdMachine {
public:
  explicit CountingMachine(ICmdMachine& inner) : m_inner(inner) {}
  std::vector<DWORD>& Qry_IdPath() override { return m_inner.Qry_IdPath(); }
  IDrawing* Qry_Drawing() override { return m_inner.Qry_Drawing(); }
  IEditingLayer* Qry_PathLayer() override { return m_inner.Qry_PathLayer(); }
  void Exec_AddCmd(CmdRequest request) override
  {
    ++m_added;
    m_inner.Exec_AddCmd(std::move(request));
  }
  std::unique_ptr<IRunningCmd> Exec_RunNow(CmdRequest request, kDrawWndContext& context) override
  {
    return m_inner.Exec_RunNow(std::move(request), context);
  }
  int Qry_Added() const { return m_added; }

private:
  ICmdMachine& m_inner;
  int m_added = 0;
};
}  // namespace street_editing
