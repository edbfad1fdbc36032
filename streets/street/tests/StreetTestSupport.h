#pragma once
// What the street tests share: streets along the x axis and a short text of a cross-section.

#include "streets/components/kSCDiv.h"
#include "streets/components/kSCLane.h"
#include "streets/components/kSCName.h"
#include "streets/components/kSCShldr.h"
#include "streets/components/kSCStrp.h"
#include "streets/components/tests/ComponentTestSupport.h"
#include "streets/street/kStrt.h"

#include <memory>
#include <string>

// A street from (0, 0) to (1000, 0) of lanes 100 wide, shoulders 50 wide when asked, at the feet
// scale.
inline std::unique_ptr<kStrt> StreetOf(int lanes, bool shoulders)
{
  return std::make_unique<kStrt>(SPoint(0, 0), SPoint(1000, 0), kFeet, lanes, 100, shoulders ? 1 : 0, 50);
}

// One word per component in list order: a stripe as "|" and the kind of its first pattern, "L" a
// travel lane, "B" a bike lane, "H" a shoulder, "D" and the kind a divider, "N" the name label,
// "R" a plain region, "?" anything else.
inline std::string CrossSection(const kStCompColl& components)
{
  std::string text;
  for (const auto& member : components.Qry_Members()) {
    if (!text.empty())
      text += ' ';
    if (const auto* stripe = dynamic_cast<const kSCStrp*>(member.get())) {
      const kSPArray& patterns = stripe->Qry_Main().Qry_UserPatterns();
      text += "|" + (patterns.GetSize() > 0 ? std::to_string(patterns.GetAt(0).Qry_Kind()) : std::string("-"));
    } else if (const auto* lane = dynamic_cast<const kSCLane*>(member.get())) {
      text += lane->Qry_BikeLane() != 0 ? "B" : "L";
    } else if (dynamic_cast<const kSCShldr*>(member.get()) != nullptr) {
      text += "H";
    } else if (const auto* divider = dynamic_cast<const kSCDiv*>(member.get())) {
      text += "D" + std::to_string(divider->Qry_DividerKind());
    } else if (dynamic_cast<const kSCName*>(member.get()) != nullptr) {
      text += "N";
    } else if (dynamic_cast<const kSCRgn*>(member.get()) != nullptr) {
      text += "R";
    } else {
      text += "?";
    }
  }
  return text;
}

// The component at the list position.
template <class Kind = kShape>
Kind& MemberAt(const kStrt& street, std::size_t index)
{
  return dynamic_cast<Kind&>(*street.Qry_Components().Qry_Members().at(index));
}

// The start of the main line of the stripe, or of the centre line of the region, at the position.
inline SPoint StartAt(const kStrt& street, std::size_t index)
{
  const kShape& member = MemberAt(street, index);
  if (const auto* stripe = dynamic_cast<const kSCStrp*>(&member))
    return stripe->Qry_Main().Qry_Start();
  return dynamic_cast<const kSCRgn&>(member).Qry_Figure().Qry_Start();
}
