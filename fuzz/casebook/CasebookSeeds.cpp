// Mobile casebook XML nested 20,000 deep: that was once accepted and written back with a tab a level,
// for seconds and gigabytes.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

namespace seeds {

void WriteCasebookSeeds()
{
  Put("mobile_xml", "deep.xml",
      "<Case><Metadata><CreatedByProduct>Quenda Mobile</CreatedByProduct><ZerurizName guid=\"Z\">Units.brfs"
      "</ZerurizName><ZerurizVersion>2.0</ZerurizVersion></Metadata><FormGroupList><Group><FormList>" +
          Nested(kDeepXmlLevels, "<F>", "</F>", "<Scene datatype=\"fiDrView\"><imageGuid>x</imageGuid></Scene>") +
          "</FormList></Group></FormGroupList></Case>");
}

}  // namespace seeds
