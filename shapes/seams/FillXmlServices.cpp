/*
 * Keeps the installed converters in one shared slot, and the reading and writing calls go through
 * it.
 */
#include "shapes/seams/FillXmlServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<FillXmlServices> gFillXml;
}  // namespace

FillXmlServices SetFillXmlServices(FillXmlServices services)
{
  return gFillXml.Exchange(std::move(services));
}

bool HasFillXml()
{
  // Works on a local copy, so the functions tested are the ones used. Both must be present.
  const FillXmlServices services = gFillXml.Get();
  return services.toXml && services.fromXml;
}

std::string FillToXml(const ksFill& fill)
{
  const FillXmlServices services = gFillXml.Get();
  return services.toXml ? services.toXml(fill) : std::string();
}

bool FillFromXml(ksFill& fill, const std::string& xml)
{
  const FillXmlServices services = gFillXml.Get();
  return services.fromXml && services.fromXml(fill, xml);
}
