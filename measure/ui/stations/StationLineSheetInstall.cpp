/*
 * Runs the sheet modally and registers it as the station line's measurement editor. The installed
 * EditMeasurements hands RunStationLineSheet on as the function that shows the dialog, and its
 * result tells whether OK ended it.
 */
#include "measure/ui/stations/StationLineSheetInstall.h"

#include "measure/ui/stations/CStationLineSheet.h"
#include "shapes/seams/StationLineServices.h"
#include "wx/WxRuntime.h"

#include <wx/app.h>

namespace {
void EditMeasurements(kStationLn& line, event_cmd& event, ICmdMachine& machine)
{
  EditStationLineMeasurements(line, event, machine, &RunStationLineSheet);
}

using Editor = void (*)(kStationLn&, event_cmd&, ICmdMachine&);
}  // namespace

bool RunStationLineSheet(kStationLn& copy, const kDgmScale& scale, bool metric)
{
  if (!EnsureWxRuntime())
    return false;
  CStationLineSheet sheet(copy, scale, metric);
  if (!sheet.Create(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr))
    return false;
  return sheet.ShowModal() == wxID_OK;
}

void InstallStationLineSheet()
{
  // The current services are read, changed in one member and set again, so the other services keep
  // their values.
  StationLineServices services = GetStationLineServices();
  services.editMeasurements = &EditMeasurements;
  SetStationLineServices(services);
}

bool IsStationLineSheetInstalled()
{
  const StationLineServices services = GetStationLineServices();
  // target() yields a pointer only if the stored callable has exactly the type Editor, so that
  // alias must match the signature of EditMeasurements. The pointer leads into the local services
  // object, which must stay alive for the comparison.
  const Editor* editor = services.editMeasurements.target<Editor>();
  return editor != nullptr && *editor == &EditMeasurements;
}
