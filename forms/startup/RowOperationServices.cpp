/*
 * Fills the row slots with lambdas that let a caller holding only a kShape run the operations of
 * fiFormRow. The row commands all pass through OnRow, which casts the shape and makes the call
 * only when the cast succeeds and there are resources, so other shapes are left alone without any
 * report. The instance slot for the XML load does its own cast and answers with a bool, since its
 * caller has to know whether a row was added. The two checks look only at whether the slots hold
 * something, not at who filled them.
 */
#include "forms/startup/RowOperationServices.h"

#include "drawing/rows/FormXmlServices.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/input/kParentResources.h"

#include <memory>

namespace {
// The operation on the shape when it is a form row and there are resources.
template <class Operation>
void OnRow(kShape& shape, const std::shared_ptr<kParentResources>& context, Operation operation)
{
  // The cast gives null for a shape that is no fiFormRow. Both tests stand before the
  // dereferences, so a null context ends the call quietly too.
  auto* row = dynamic_cast<fiFormRow*>(&shape);
  if (row != nullptr && context != nullptr)
    operation(*row, *context);
}
}  // namespace

void FillRowOperationServices(RepeatingRowServices& services)
{
  services.appendRow = [](kShape& shape, const std::shared_ptr<kParentResources>& context) {
    OnRow(shape, context, [](fiFormRow& row, kParentResources& resources) { row.Exec_AppendRow(resources); });
  };
  services.insertRow = [](kShape& shape, const std::shared_ptr<kParentResources>& context) {
    OnRow(shape, context, [](fiFormRow& row, kParentResources& resources) { row.Exec_InsertRow(resources); });
  };
  services.cloneRow = [](kShape& shape, const std::shared_ptr<kParentResources>& context) {
    OnRow(shape, context, [](fiFormRow& row, kParentResources& resources) { row.Exec_CloneRow(resources); });
  };
  services.deleteRow = [](kShape& shape, const std::shared_ptr<kParentResources>& context) {
    OnRow(shape, context, [](fiFormRow& row, kParentResources& resources) { row.Exec_DeleteRow(resources); });
  };
  services.moveRow = [](kShape& shape, const std::shared_ptr<kParentResources>& context, int step) {
    // The step is captured by value because OnRow hands on only the row and the resources.
    OnRow(shape, context, [step](fiFormRow& row, kParentResources& resources) { row.Exec_MoveRow(resources, step); });
  };
  services.toggleCollapse = [](kShape& shape, const std::shared_ptr<kParentResources>& context) {
    OnRow(shape, context, [](fiFormRow& row, kParentResources& resources) { row.Exec_ToggleCollapse(resources); });
  };
  services.refreshStamps = [](kShape& shape, const std::shared_ptr<kParentResources>& context) {
    OnRow(shape, context, [](fiFormRow& row, kParentResources& resources) { row.Exec_StampFirstEdit(resources); });
  };
}

void FillRowInstanceServices(FormXmlServices& services)
{
  services.insertRowInstance = [](kDrawing& form, kShape& lastRow, const std::string& newKey,
                                  kParentResources& resources) {
    // A last row of another type yields false before the form is touched; otherwise the row's own
    // answer is passed on.
    auto* row = dynamic_cast<fiFormRow*>(&lastRow);
    return row != nullptr && row->Exec_AddLoadedInstance(form, newKey, resources);
  };
}

bool RowOperationServicesFilled(const RepeatingRowServices& services)
{
  return services.appendRow && services.insertRow && services.cloneRow && services.deleteRow && services.moveRow &&
         services.toggleCollapse && services.refreshStamps;
}

bool RowInstanceServicesFilled(const FormXmlServices& services)
{
  return static_cast<bool>(services.insertRowInstance);
}
