// The new case page's zeruriz list: a hidden list as the start-up selection writes it, then zerurizs
// with two group names among empty pieces, one hidden in one of them, two of one description, one
// without a group text and one without a description.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

namespace seeds {

void WriteCaseZerurizListSeeds()
{
  Put("case_zeruriz_list", "group-names", "|ATraffic.brfs|\nCrash\t | A |  | B \tTraffic.brfs\nSite\t\tsite.brfs\n");
  Put("case_zeruriz_list", "one-description", "\nCrash\tTraffic\tTraffic.brfs\nCrash\tHighway\tHighway.brfs\n");
  Put("case_zeruriz_list", "no-description", "|\n\tPolice\tp.brfs\nticket\tTraffic|Police\tt.brfs\n");
}

}  // namespace seeds
