// Callouts of both sub-versions: a framed note with a notched arrowhead and an underlined, turned
// note, stored as they are now; and a sub-version 1 record as the oldest files hold it (class schema
// 1, no sub-version byte, no arrowhead record) whose property 501 asks for an arrow.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/lists/kCustomListMarker.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/kShape.h"

#include <memory>
#include <utility>

namespace seeds {

void WriteCalloutSeeds()
{
  kShapeColl coll;
  auto framed = std::make_unique<kCallout>(olLn(SPoint(0, 0), SPoint(1200, 400)));
  framed->SetText(nullptr, {}, "Point of impact");
  framed->Qry_Style().SetProfile(6);
  framed->Qry_Arrow().Style = lnTerm::kNotchedArrow;
  framed->Qry_Arrow().SetSize(60);
  coll.AddTail(std::move(framed));
  auto underlined = std::make_unique<kCallout>(olLn(SPoint(-500, 300), SPoint(400, 300)));
  underlined->SetText(nullptr, {}, "Skid");
  underlined->SetBoxStyle(kCallout::kUnderlinedText);
  underlined->SetTextAngle(1.2);
  coll.AddTail(std::move(underlined));
  Put("shape_coll", "callout_v2", Archived([&](CArchive& ar) { coll.Serialize(ar); }));

  kCallout old(olLn(SPoint(100, 100), SPoint(900, -200)));
  old.SetText(nullptr, {}, "Glass");
  old.Qry_Style().SetProfile(3);
  old.SetProperty(kCallout::kOldArrowProperty, "1");
  Put("shape_coll", "callout_v1", Archived([&](CArchive& ar) {
        constexpr char kName[] = "kCallout";
        ar << kShapeColl::kSchema;
        ar.WriteCount(1);
        // A new class record of schema 1: the new-class tag, the schema, the name's length and the name.
        ar << WORD{0xFFFF} << WORD{1} << static_cast<WORD>(sizeof kName - 1);
        ar.Write(kName, sizeof kName - 1);
        old.kShape::Serialize(ar);
        old.SerializeGeometry(ar);
        ar << kCallout::kUnderlinedText;
        ar << DWORD{1};
      }));

  // A custom list marker as the synchronisation leaves it: its callout id, the labelled shape's
  // bounds and id, and the codes of its items.
  kShapeColl markers;
  auto marker = std::make_unique<kCustomListMarker>();
  marker->SetItemRect(SRect(100, 200, 160, 150));
  marker->SetText(nullptr, {}, "A1,B2");
  marker->SetBoxStyle(kCallout::kBorderlessBox);
  markers.AddTail(std::move(marker));
  Put("shape_coll", "list_marker", Archived([&](CArchive& ar) { markers.Serialize(ar); }));
}

}  // namespace seeds
