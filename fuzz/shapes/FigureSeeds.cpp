// Figures in an archive: one default figure of every kind that can be stored, figures with content, offset
// arcs and stripes of both records.

#include "afx/CArchive.h"
#include "afx/CRuntimeClass.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfWrap.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "streets/stripes/olStrp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace seeds {

namespace {

std::vector<std::uint8_t> Stored(const std::vector<const kFigure*>& figures)
{
  return Archived([&](CArchive& ar) {
    for (const kFigure* figure : figures)
      ar.WriteObject(figure);
  });
}

// Stripes holding every pattern kind and a zone: one of the current record along a path, and one of
// the older record, which stores its painted list in place of the zones.
void StripeSeeds(const olPolyArc& path)
{
  kSPArray patterns;
  for (WORD kind = 0; kind <= 8; ++kind)
    patterns.Add(std::make_unique<kStrpPtrn>(kind / 9.0, kind, static_cast<std::int16_t>(kind * 5), 100.0, 50.0,
                                             kind == 2 ? 30.0 : 100.0, 0.0, 1));
  olStrp stripe(std::make_unique<olPolyArc>(path));
  stripe.SetPatterns(patterns);
  std::vector<std::unique_ptr<kZone>> zones;
  zones.push_back(std::make_unique<kZone>(800.0, 1100.0, path.Qry_Length()));
  stripe.SetGaps(zones);
  Put("archive", "stripe", Stored({&stripe}));
  Put("archive", "stripe-version-1", Archived([&](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(olStrp));
        ar << BYTE{1};
        ar.WriteObject(stripe.Qry_Base());
        kSPArray user(stripe.Qry_UserPatterns());
        user.Serialize(ar);
        kSPArray painted(stripe.Qry_DerivedPatterns());
        painted.Serialize(ar);
      }));
}

void ArchiveSeeds()
{
  // One default figure of every registered kind that can be stored.
  for (const CRuntimeClass* cls : AfxRegisteredClasses()) {
    if (!cls->IsSerializable() || !cls->IsDerivedFrom(RUNTIME_CLASS(kFigure)))
      continue;
    std::unique_ptr<CObject> object(cls->CreateObject());
    Put("archive", std::string("default-") + cls->m_lpszClassName, Stored({static_cast<const kFigure*>(object.get())}));
  }
  // Figures with content, nested as drawings nest them.
  const cfCirc circle(SPoint(100, 50), 30);
  const cfEllip ellipse(SPoint(-40, 20), 60, 25);
  const cfRect rect(SPoint(10, 10), 40, 20, 0.5);
  const cfRndRect rounded(SPoint(0, 0), 50, 30, 6, 0.0);
  const cfPolyg polygon(SPointArray{SPoint(0, 0), SPoint(30, 0), SPoint(30, 40), SPoint(0, 25)});
  const cfWrap wrapped(std::make_unique<cfRect>(SPoint(5, 5), 10, 10, 0.0));
  const olLn line(SPoint(0, 0), SPoint(100, 30));
  const olArc arc(SPoint(0, 0), SPoint(40, 0), SPoint(20, 15));
  const olPolyArc path(SPointArray{SPoint(0, 0), SPoint(40, 0), SPoint(40, 30)});
  const cfCrossWalk crosswalk(olLn(SPoint(0, 0), SPoint(0, 400)), 600);
  Put("archive", "circle", Stored({&circle}));
  Put("archive", "polyarc", Stored({&path}));
  Put("archive", "polygon", Stored({&polygon}));
  Put("archive", "wrapped-rect", Stored({&wrapped}));
  Put("archive", "crosswalk", Stored({&crosswalk}));
  // A jog of 40 on a straight base, and a path shifted at both ends.
  const olOffsetArc jog(olArc(SPoint(0, 0), SPoint(1000, 0), olArc::kStraight, SPoint()), 20.0, 1.33, 0.5);
  const olPolyArc street(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(2000, 500), SPoint(3000, 500)});
  olPolyOffsetArc stripe(street);
  stripe.SetStartOffsetArc(std::make_unique<olOffsetArc>(*street.Qry_Parts().front(), 30.0, 1.33, 0.66), 30.0);
  stripe.SetEndOffsetArc(std::make_unique<olOffsetArc>(*street.Qry_Parts().back(), -25.0, 1.33, 0.5), -25.0);
  Put("archive", "offset-arc", Stored({&jog}));
  Put("archive", "poly-offset-arc", Stored({&stripe}));
  Put("archive", "drawing", Stored({&circle, &ellipse, &rect, &rounded, &polygon, &wrapped, &line, &arc}));
  StripeSeeds(street);
}

}  // namespace

void WriteFigureSeeds()
{
  ArchiveSeeds();
}

}  // namespace seeds
