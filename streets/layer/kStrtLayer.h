#pragma once
// The layer that holds a drawing's streets (the layer named "Streets"). Beyond a plain layer it keeps
// its streets in bands by surface (dirt under gravel under paved), recalculates the intersections
// surface group by surface group and keeps its curb returns linked to their streets.

#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "streets/layer/kStripePainter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class kCrbRet;
class kDgmScale;
class kStrt;

class kStrtLayer : public kLayer {
  DECLARE_SERIAL(kStrtLayer)

public:
  static constexpr BYTE kSchema = 1;
  // Flag set 3, bit 1: the streets still wait for the default lane width.
  static constexpr DWORD kLaneWidthPending = 0x1;

  // One surface group's recalculation: the layer, the group's streets in collection order, the
  // setback of its new curb returns, the scale and the options.
  using GroupRecalc = std::function<void(kStrtLayer& layer, const std::vector<kStrt*>& group, int setback,
                                         const kDgmScale& scale, const StreetOptions& options)>;

  // For loading: the profile comes from the archive.
  kStrtLayer() = default;
  // The profile is [StreetDefaults] LayerLineWidth (".1 in", fallback 5).
  kStrtLayer(const std::string& name, const kDgmScale& scale);
  kStrtLayer(const kStrtLayer& other);
  kStrtLayer& operator=(const kStrtLayer&) = delete;
  ~kStrtLayer() override = default;

  // Splits the streets by the stored surface property (20 gravel, 30 dirt, anything else paved),
  // recalculates paved, gravel and dirt in turn, purges the orphaned curb returns and refreshes the
  // rest.
  void RecalcIntersections(const kDgmScale& scale, const StreetOptions& options);
  // One surface group: the borders of different streets are intersected with each other and with the
  // other streets' end lines; every corner gets a curb return (kept ones keep their id and setbacks,
  // unmatched ones are deleted, overlapping ones share a tangent point) and the curb lines inside
  // another street or under a curb return are hidden; then every street rebuilds its intersection
  // areas and hides its inner stripes inside them.
  void RecalcStreetGroup(const std::vector<kStrt*>& group, int setback, const kDgmScale& scale,
                         const StreetOptions& options);
  // Deletes every curb return whose streets or edge stripes are gone.
  void PurgeCurbReturns();
  // Appends the layer's and the topmost containing street's ids; false when no street holds it.
  bool Qry_StreetPathAt(const SPoint& point, std::vector<DWORD>& path) const;
  // The rotation of a vehicle on the topmost street that holds the point; false without one.
  bool Qry_VehicleRotationAt(const SPoint& point, double& rotation) const;
  // The stripe painter's hit test: the stripe of a street (layer, street, stripe ids) or the free
  // stripe (layer, free stripe ids) nearest the point, closer than the greatest distance. On equal
  // distances the earlier street, and a street's stripe before a free stripe, win. False without
  // one, with the path empty.
  bool Qry_NearestStripe(const SPoint& point, double greatest, std::vector<DWORD>& path) const;
  // Once (flag set 3, bit 1): every street gets [StreetDefaults] TravelLaneWidth unless it reads 0.
  void Exec_ApplyDefaultLaneWidth(const kDgmScale& scale);
  // Ends the street edit: the stripe painter goes off when it is on.
  void Exec_FinishStreetEdit();
  kStripePainter& Qry_Painter() { return m_painter; }
  const kStripePainter& Qry_Painter() const { return m_painter; }
  std::vector<kStrt*> Qry_Streets() const;
  std::vector<kCrbRet*> Qry_CurbReturns() const;

  // --- kShape and kLayer ---
  // Schema byte 1 and the layer; a load re-links every curb return.
  void Serialize(CArchive& ar) override;
  // An archive round trip through memory; null when the layer cannot be read back.
  std::unique_ptr<kShape> Clone() const override;
  using kLayer::Ntfy_event;
  // The painter's tool commands switch it on with their kind or off again; after any other command
  // the painter goes off on the selection pointer (33001) or when a tool shape is pending.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // While the stripe painter is on it takes every mouse event; else the plain layer's.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // Escape with the painter on and the left button up cancels at the pointer (a mouse event of kind
  // 23); every other key is the plain layer's.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // The painter goes off, then the plain layer's.
  void Ntfy_deactivate(kDrawWndContext& context) override;
  // String 5090 while the painter is on, else the plain layer's text.
  bool Qry_SelectionStatus(std::string& text) const override;
  // Drops go the plain layer's way; a street newly dropped then queues the recalculation, conforms
  // its stripes and, beside unpaved streets, gives the unfilled paved streets a white fill.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  // Streets band by surface: before the lowest street of a smaller surface value, else after the
  // topmost street; the layer's style is not given. Without streets, the base's add at the back.
  DWORD Exec_AddShapeBehind(std::unique_ptr<kShape> shape, bool select) override;
  // Every curb return takes its style and surface from its streets again.
  void Exec_RecalcAfterEdit() override;

private:
  // The fills that let paved streets cover the unpaved ones beneath, for a newly dropped street.
  void Exec_FillPavedOverUnpaved(kStrt& dropped, ICmdMachine& machine);
  // The painter with the kind of a tool command: off when it already paints that kind, else on.
  void Exec_ChoosePainterTool(std::int16_t kind, kDrawWndContext* context);

  // Not stored and not copied: a loaded or copied layer starts with the painter off.
  kStripePainter m_painter;
};

// The group recalculation the intersection rebuild installs; nothing without it.
// Installs the services and returns the ones they replace.
kStrtLayer::GroupRecalc SetStreetGroupRecalc(kStrtLayer::GroupRecalc services);
// The installed services; empty while none are.
kStrtLayer::GroupRecalc GetStreetGroupRecalc();
