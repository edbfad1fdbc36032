// WMS capabilities documents: the tests' documents of both versions and broken forms of them.

#include "attributes/wms/tests/WmsCapabilitiesFixtures.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string_view>

namespace seeds {

void WriteWmsCapabilitiesSeeds()
{
  const std::string_view current = kWms130Capabilities;
  const std::string_view older = kWms111Capabilities;
  Put("wms_capabilities", "version_1_3_0", current);
  Put("wms_capabilities", "version_1_1_1", older);
  // Cut off inside the layers: not well formed.
  Put("wms_capabilities", "cut_off", current.substr(0, current.size() / 2));
  // A document of the new version without its Capability element.
  Put("wms_capabilities", "no_capability",
      std::string_view("<WMS_Capabilities version=\"1.3.0\"><Service/></WMS_Capabilities>"));
  // A server's exception report instead of its capabilities.
  Put("wms_capabilities", "exception_report",
      std::string_view("<ServiceExceptionReport><ServiceException>Layer not defined</ServiceException>"
                       "</ServiceExceptionReport>"));
}

}  // namespace seeds
