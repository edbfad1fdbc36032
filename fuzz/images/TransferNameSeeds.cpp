// Picture names from cameras: plain ones, ones reaching out of the folder, with control characters,
// empty and dot names, each with an object identifier after a zero byte.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {

void WriteTransferNameSeeds()
{
  const auto put = [](const char* name, const std::string& original, const std::string& objectId) {
    Put("transfer_name", name, original + std::string(1, '\0') + objectId);
  };
  put("plain", "IMG_0001.JPG", "/store_00010001/DCIM/100CANON/IMG_0001.JPG");
  put("parent_folders", "../../evil.jpg", "o2");
  put("folder_parts", "a/b.jpg", "o3");
  put("control_characters", std::string("p\x01q\nr.jpg"), "o4");
  put("empty", "", "/store/o5");
  put("two_dots", "..", "..");
  Put("transfer_name", "no_identifier", std::string("."));
}

}  // namespace seeds
