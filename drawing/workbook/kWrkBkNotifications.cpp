/*
 * Passes notifications, image updates and street recalculation on to the workbook's drawings in
 * list order. A broadcast first handles the keys that need workbook-level work and then, except
 * for the first-use key, goes to every drawing with the caller's data.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/kBroadcastResources.h"

namespace wrkbk_notifications {
constexpr const char* kFirstUseKey = "PREPARE_FIRSTUSE";
constexpr const char* kGuidReplaceKey = "GUIDS_NOW_REPLACE";
constexpr const char* kOptionsChangeKey = "OPTCHANGE";
constexpr const char* kStreetsLayer = "Streets";
}  // namespace wrkbk_notifications

void kWrkBk::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  // Keys are compared case-sensitively.
  if (key == wrkbk_notifications::kFirstUseKey) {
    const kBroadcastResources::WorkbookScope scope(resources, this);
    for (int i = 0; i < Qry_DrawingCount(); ++i) {
      kDrawing& drawing = *Qry_DrawingAt(i);
      const std::string zerurizName = drawing.Qry_Property(WorkbookProp::kZerurizName);
      // Each named form receives its own zeruriz name in place of the caller's data; the other
      // drawings are not notified.
      if (IsForm(drawing) && !zerurizName.empty())
        drawing.Ntfy_broadcast(key, zerurizName, resources);
    }
    return;
  }
  // Without a map this step is skipped, but the key still reaches the drawings below. With one,
  // renaming comes first, so they are notified after it.
  if (key == wrkbk_notifications::kGuidReplaceKey && resources.replacementMap != nullptr) {
    const std::map<std::string, std::string>& names = *resources.replacementMap;
    for (int i = 0; i < Qry_DrawingCount(); ++i) {
      kDrawing* drawing = nullptr;
      if (!Qry_DrawingByIndex(static_cast<std::int16_t>(i), drawing).m_ok || drawing == nullptr)
        continue;
      if ((drawing->Qry_DrawingFlags() & kDrawing::kNameIsGuid) == 0)
        continue;
      // The map is searched by present name: with A mapped to B, a drawing named A is renamed to
      // B, provided its name is flagged as a GUID. A missing or empty replacement leaves it alone.
      const auto renamed = names.find(drawing->GetName());
      if (renamed != names.end() && !renamed->second.empty())
        Exec_RenameDrawingAt(static_cast<std::int16_t>(i), renamed->second);
    }
  }
  if (key == wrkbk_notifications::kOptionsChangeKey)
    for (int i = 0; i < Qry_DrawingCount(); ++i)
      if (kDrawing& drawing = *Qry_DrawingAt(i); !IsForm(drawing)) {
        // New resources for each drawing keep one drawing's changes from reaching the next. The
        // general pass below then sends the key again with the caller's data and resources.
        kBroadcastResources fresh;
        drawing.Ntfy_broadcast(key, {}, fresh);
      }
  const kBroadcastResources::WorkbookScope scope(resources, this);
  for (int i = 0; i < Qry_DrawingCount(); ++i)
    Qry_DrawingAt(i)->Ntfy_broadcast(key, data, resources);
}

void kWrkBk::Exec_SetDrViewImagesAll(ICasebookDocument* document)
{
  for (int i = 0; i < Qry_DrawingCount(); ++i) {
    kDrawing& drawing = *Qry_DrawingAt(i);
    if (IsForm(drawing))
      continue;
    // Built inside the loop because the resources point to the current drawing.
    const kParentResources resources(document, this, &drawing, nullptr, nullptr);
    drawing.Exec_SetDrViewImages(resources, drawing.Qry_Bounds());
  }
}

void kWrkBk::Exec_RecalcStreetsAll()
{
  const StreetOptions options{{"legacyIsect", "true"}};
  for (int i = 0; i < Qry_DrawingCount(); ++i) {
    kDrawing& drawing = *Qry_DrawingAt(i);
    // A drawing without this layer is passed over; the others use their own scale with the shared
    // options.
    if (kLayer* streets = drawing.Qry_Layer(wrkbk_notifications::kStreetsLayer))
      RecalcStreetIntersections(*streets, drawing.Qry_Scale(), options);
  }
}
