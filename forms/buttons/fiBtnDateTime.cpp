// The command button's date-time distribution: the stored date-time (1306) spread over the
// destination items of its form when a casebook is made from casebook XML.
#include "core/base/Log.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/buttons/ButtonDateTime.h"
#include "forms/buttons/fiBtn.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/kBroadcastResources.h"

#include <iterator>
#include <vector>

void fiBtn::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  // Without parent resources neither the spreading nor the script can run, but the form item still
  // gets the broadcast. The date-time is spread before the click script, so the script finds the
  // destinations filled.
  if (key == "CREATING_CASEBOOK_FROM_XML" && resources.parentResources != nullptr) {
    const int action = Qry_Action();
    const bool dated = action == kPickDate || action == kSetTime || action == kDateTimeDialog;
    if (dated && !Qry_Property(kPropDateTime).empty())
      Exec_SetDateTimeFormats(*resources.parentResources);
    Exec_ScriptEvent(kClickEvent, *resources.parentResources);
  }
  formItem::Ntfy_broadcast(key, data, resources);
}

void fiBtn::Exec_SetDateTimeFormats(kParentResources& resources)
{
  const std::string stored = Qry_Property(kPropDateTime);
  // Drops fractional seconds: "20190503T143000.250" becomes "20190503T143000". Without a point,
  // find returns npos and the whole text is kept.
  const std::string basic = stored.substr(0, stored.find('.'));
  const std::optional<button_dates::LocalTime> read = button_dates::ReadIsoBasic(basic);
  // The rewritten text must read back as the system reads date-times, or nothing changes.
  const std::string simple = read ? button_dates::SimpleText(*read) : std::string();
  if (!read || !button_dates::ReadDateTime(simple)) {
    QLOG(kLogFatal) << kInvalidDateText << stored;
    return;
  }
  // Stored before the form and layer are looked up, so 1306 is rewritten even when there is
  // nowhere to spread it.
  SetProperty(kPropDateTime, simple);
  auto* form = dynamic_cast<kDrawing*>(resources.drawing);
  kLayer* layer = form != nullptr ? form->Qry_Layer("Form Entry") : nullptr;
  if (layer == nullptr)
    return;
  const int action = Qry_Action();
  const bool withTime = action == kSetTime || action == kDateTimeDialog;

  // The base: the full-date item's own date-time less its offset, else the stored value.
  button_dates::LocalTime base = *read;
  if (const button_dates::Destination full = button_dates::SplitDestination(Qry_Property(kPropDestDateFull));
      !full.name.empty())
  {
    // The offset is taken off because the loop below adds it again. With "(6:0)", a shown 14:30
    // gives a base of 08:30, and the full-date destination comes back to 14:30. If either lookup
    // fails, the stored value remains the base.
    if (const kShape* item = form->Qry_FormItemByProperty(formItem::GetThisClass(), kPropName, full.name))
      if (const std::optional<button_dates::LocalTime> shown = button_dates::ReadDateTime(item->GetName()))
        base = button_dates::AddDays(*shown, -full.offsetDays);
  }

  std::vector<WORD> destinations(std::begin(kDateDestinations), std::end(kDateDestinations));
  destinations.push_back(kPropDestTime);
  // An item named by two properties is set twice, the later property's text coming last.
  for (const WORD number : destinations) {
    const char* fallback = button_dates::DefaultFormat(number, withTime);
    const button_dates::Destination destination = button_dates::SplitDestination(Qry_Property(number));
    // A null default skips the property even if its item has a Format of its own.
    if (fallback == nullptr || destination.name.empty())
      continue;
    // This search covers the "Form Entry" layer alone, whereas the base was looked up through the
    // whole form.
    kShape* item = layer->Qry_ItemByProperty(formItem::GetThisClass(), kPropName, destination.name);
    if (item == nullptr)
      continue;
    const std::string own = item->Qry_Property(kPropFormat);
    const std::string text =
        button_dates::DestinationText(own.empty() ? fallback : own, button_dates::AddDays(base, destination.offsetDays),
                                      base, item->Qry_PropertyInt(kPropTextCase));
    item->SetText(form, {layer->Qry_Id(), item->Qry_Id()}, text);
  }
}
