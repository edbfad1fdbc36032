// The property-bar definitions: the tests' document and broken forms of it.

#include "attributes/propbar/tests/PropBarFixture.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>
#include <string_view>

namespace seeds {

void WritePropBarSeeds()
{
  const std::string_view fixture = kPropBarFixture;
  Put("propbar_definitions", "fixture", fixture);
  // Cut off inside a class: not well formed.
  Put("propbar_definitions", "cut_off", fixture.substr(0, fixture.size() / 2));
  // Labels and kinds that collide in the one table of saved positions, numbers out of range.
  Put("propbar_definitions", "colliding_names",
      std::string_view("<p><controls><item width=\"70000\"><id>generic</id></item></controls>"
                       "<class><label>generic</label><item width=\"-99999\"><id>generic</id></item></class>"
                       "<class><label>_mark_</label><item><id>_mark_</id></item></class></p>"));
  // Classes nested in items and items without ids.
  Put("propbar_definitions", "nested",
      std::string_view("<p><class><label>multiple</label><item><class><label>x</label></class></item><item/>"
                       "<item fs=\"!\"><id/></item></class><actions><item><id>a</id><descrip/></item></actions></p>"));
  Put("propbar_definitions", "empty", std::string_view());
}

}  // namespace seeds
