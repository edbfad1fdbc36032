/*
 * Answers form row questions through functions kept in one replaceable slot, with neutral results
 * when the needed one is empty.
 */
#include "shapes/seams/RowKeyServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<RowKeyServices> gRowKeyServices;
}  // namespace

RowKeyServices SetRowKeyServices(RowKeyServices services)
{
  return gRowKeyServices.Exchange(std::move(services));
}

RowKeyServices GetRowKeyServices()
{
  return gRowKeyServices.Get();
}

bool IsFormItemShape(const kShape& shape)
{
  const RowKeyServices services = gRowKeyServices.Get();
  return services.isFormItem && services.isFormItem(shape);
}

bool IsFormRowShape(const kShape& shape)
{
  const RowKeyServices services = gRowKeyServices.Get();
  return services.isFormRow && services.isFormRow(shape);
}

int RowKeyOrder(const std::string& first, const std::string& second)
{
  const RowKeyServices services = gRowKeyServices.Get();
  // 0 lies outside the orders 1 to 3, so a caller can tell a missing function from a real answer,
  // such as 2 for "1.2" against "1.2.3".
  return services.order ? services.order(first, second) : 0;
}
