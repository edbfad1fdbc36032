#pragma once
// The shape command fixture with a recording machine whose path starts at layer "A", and the key
// state the test sets.

#include "core/display/DisplayMetricsSource.h"
#include "core/display/KeyState.h"
#include "drawing/tests/ShapeCmdFixture.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"

#include <optional>

class LayerInputFixture : public ShapeCmdFixture {
protected:
  LayerInputFixture()
      : m_previousKeys(SetKeyStateProvider([this] { return keys; })),
        m_previousDisplay(SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics()); }))
  {
    // One world unit a pixel, so that the hit tolerance is 3 units.
    dc.SetScale(kDgmScale(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 96), 1.0);
    dc.Exec_SetMappingAt(window.client, SPoint(0, 0));
    machine.path = {layer->Qry_Id()};
  }
  ~LayerInputFixture() override
  {
    SetDisplayMetricsProvider(m_previousDisplay);
    SetKeyStateProvider(m_previousKeys);
  }

  void Mouse(int kind, unsigned flags, const SPoint& point, const SPoint& anchor)
  {
    event_mouse event(&context, kind, flags, point, anchor);
    layer->Ntfy_event(event, machine);
  }
  void Key(UINT code, int kind = event_keyboard::kKeyDown)
  {
    event_keyboard event(kind, code, 1, &context);
    layer->Ntfy_event(event, machine);
  }
  std::vector<DWORD> Selected() const
  {
    std::vector<DWORD> selected;
    layer->Qry_Shapes().Qry_SelectedIds(selected);
    return selected;
  }
  void Select(std::initializer_list<DWORD> members)
  {
    for (DWORD id : members)
      layer->Qry_Shapes().Exec_SelectById(id);
  }
  // A member of layer "A" over the bounds, with the log.
  DWORD AddBox(const SRect& bounds) { return layer->Exec_AddShape(std::make_unique<BoxMember>(bounds, &log), false); }
  std::string Note(const std::string& what, DWORD id) const { return what + " " + std::to_string(id); }

  KeyState keys;
  RecordingMachine machine;

private:
  KeyStateProvider m_previousKeys;
  DisplayMetricsProvider m_previousDisplay;
};
