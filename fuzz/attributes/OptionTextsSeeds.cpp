// The options pages' user-writable files: zeruriz customization files as the labels page writes
// them and by hand, and default collection files, well formed, damaged and without their list.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace seeds {

void WriteOptionTextsSeeds()
{
  const fs::path folder = SeedFolder() / "option_texts";
  fs::create_directories(folder);
  const std::pair<const char*, const char*> files[] = {
      {"customization.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zeruriz Name=\"crash.zrz\" "
       "guid=\"{6F9619FF-8B86-D011-B42D-00C04FC964FF}\"><stringList>"
       "<CustText LocText=\"License Number\">Licence No.</CustText>"
       "<CustText LocText=\"Driver's License\">Permit</CustText></stringList></zeruriz>\n"},
      {"customization-nested.xml",
       "<zeruriz><a><b><CustText LocText=\"Vehicle\">Car</CustText></b></a>"
       "<CustText LocText=\"Unknown']\">x</CustText></zeruriz>"},
      {"defaults.xml",
       "<?xml version=\"1.0\"?>\n<FilterList><Filter>Vehicles</Filter><Filter>Unknown</Filter>"
       "</FilterList>\n"},
      {"defaults-no-list.xml", "<Filters><Filter>Vehicles</Filter></Filters>"},
      {"defaults-damaged.xml", "<FilterList><Filter>Vehicles"},
  };
  for (const auto& [name, text] : files)
    std::ofstream(folder / name, std::ios::binary) << text;
}

}  // namespace seeds
