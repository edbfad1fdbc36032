/*
 * Replaces the measurement editor in the net's service table with an adapter that supplies the
 * modal dialog, and later recognises that adapter by its address.
 */
#include "measure/ui/triangulation/TriangNetPointsInstall.h"

#include "measure/triangulation/TriangNetEditing.h"
#include "measure/triangulation/TriangNetServices.h"
#include "measure/ui/triangulation/CDlgTriangNetPoints.h"

namespace {
void EditNetMeasurements(kTriangNet& net, event_cmd& event, ICmdMachine& machine)
{
  EditTriangNetMeasurements(net, event, machine, &RunTriangNetPointsDialog);
}

using NetEditor = void (*)(kTriangNet&, event_cmd&, ICmdMachine&);
}  // namespace

void InstallTriangNetPointsDialog()
{
  TriangNetServices services = GetTriangNetServices();
  services.editMeasurements = &EditNetMeasurements;
  SetTriangNetServices(services);
}

bool IsTriangNetPointsDialogInstalled()
{
  const TriangNetServices services = GetTriangNetServices();
  // Null unless the entry holds a plain function pointer of exactly this type, so a lambda or an
  // empty entry counts as not installed.
  const NetEditor* editor = services.editMeasurements.target<NetEditor>();
  return editor != nullptr && *editor == &EditNetMeasurements;
}
