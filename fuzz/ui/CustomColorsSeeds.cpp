// The custom colours' stored texts: as the dialog writes them, short, with letters and signs, and
// empty.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {

void WriteCustomColorsSeeds()
{
  // White, light blue, thirteen blacks and a light brown, as the dialog's OK writes them.
  Put("custom_colors", "written",
      "16777215"
      "15780518" +
          std::string(13 * 8, '0') + "03368601");
  Put("custom_colors", "short", "1677721515780");
  Put("custom_colors", "letters_and_signs", "12ab4567-0000001 +123456\t0000009" + std::string(8, '9'));
  Put("custom_colors", "empty", "");
}

}  // namespace seeds
