/*
 * Forwards form requests of the XML code to callbacks held in one slot. Each forwarder works on
 * its own copy of the services and tests the callback first, since calling an empty std::function
 * throws.
 */
#include "drawing/rows/FormXmlServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<FormXmlServices> gServices;
}  // namespace

FormXmlServices SetFormXmlServices(FormXmlServices services)
{
  return gServices.Exchange(std::move(services));
}

// True tells only that a pass was installed and returned, not what it did.
bool RecalcFormPages(kWrkBk& workbook, ICasebookDocument* document)
{
  const FormXmlServices services = gServices.Get();
  if (!services.recalcFormPages)
    return false;
  services.recalcFormPages(workbook, document);
  return true;
}

void ValidateFormItems(kDrawing& form, XmlCursor& caseData)
{
  const FormXmlServices services = gServices.Get();
  if (services.validateFormItems)
    services.validateFormItems(form, caseData);
}

bool InsertRowInstance(kDrawing& form, kShape& lastRow, const std::string& newKey, kParentResources& resources)
{
  const FormXmlServices services = gServices.Get();
  // False covers both a missing service and one that made no instance.
  return services.insertRowInstance && services.insertRowInstance(form, lastRow, newKey, resources);
}
