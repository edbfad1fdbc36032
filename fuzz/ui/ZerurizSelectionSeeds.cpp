// The start-up zeruriz selection's inputs: app.ini with hidden lists as the dialog writes them, short
// and past the settings reader's 4095 characters, followed by lines of zeruriz texts.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "profile/ProfileFile.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace seeds {

void WriteZerurizSelectionSeeds()
{
  const fs::path folder = SeedFolder() / "zeruriz_selection";
  fs::create_directories(folder);
  const fs::path small = folder / "hidden_list.ini";
  fs::remove(small);
  profile::WriteString(small, "ZerurizCustomSettings", "HideZerurizFileNames", "|Trafficcr.brfs|Sitesite.brfs|");
  std::ofstream(small, std::ios::binary | std::ios::app)
      << "Crash Report\tTraffic | Police\tcr.brfs\nSite\t\tsite.brfs\nSystem\tCore\tSystem.BRFS\n\t\tx.brfs\n";
  std::string hidden = "|";
  for (int i = 0; hidden.size() < 6000; ++i)
    hidden += "Group" + std::to_string(i) + "file" + std::to_string(i) + ".brfs|";
  const fs::path large = folder / "long_hidden_list.ini";
  fs::remove(large);
  profile::WriteString(large, "ZerurizCustomSettings", "HideZerurizFileNames", hidden);
  std::ofstream(large, std::ios::binary | std::ios::app) << "Report\tGroup7\tfile7.brfs\nA\t\ta.brfs\nB\tA\tb.brfs\n";
}

}  // namespace seeds
