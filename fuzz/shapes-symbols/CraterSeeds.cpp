// A crater in a shape collection, and the shape property files that limit a crater's texts.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/collections/kShapeColl.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace seeds {

void WriteCraterSeeds()
{
  // A turned crater with three labels, a text component, a line width and a depth line that is not
  // vertical.
  kShapeColl craters;
  auto crater = std::make_unique<kCrater>(SRect(-400, 300, 600, -300), 900.0);
  crater->Exec_Rotate(0.5);
  crater->SetAngle(0, 0.25);
  crater->SetAngle(2, 3.0);
  crater->Qry_Style().SetProfile(12);
  crater->SetText(nullptr, {}, "*");
  for (int i = 0; i < 3; ++i)
    crater->SetCustomText(i, "label " + std::to_string(i));
  craters.AddTail(std::move(crater));
  Put("shape_coll", "crater", Archived([&](CArchive& ar) { craters.Serialize(ar); }));

  // The shape property files of the crater's text limit.
  Put("crater_limit", "crater_class",
      std::string_view("<propbar><class><label>Other</label><item maxlength=\"5\"/></class><class><label>KCrater"
                       "</label><item/><item maxlength=\"0\"/><item maxlength=\"25\"/></class></propbar>"));
  Put("crater_limit", "no_crater",
      std::string_view("<p><class><label>kLnWrap</label><item maxlength=\"12\"/></class></p>"));
}

}  // namespace seeds
