/*
 * Checks that a wrapper holding one outline figure behaves as that figure: queries give its
 * answers, changes alter it, and a clone is a copy of it without the wrapper. Several tests
 * compare the wrapped figure with an equal one built apart. The two stored forms differ: an
 * archive holds the inner figure alone, while the drawing XML keeps an element for the wrapper
 * around it. Holding no figure is a valid state with default answers.
 */
#include "geometry/figures/outline/olWrap.h"

#include "afx/CArchiveException.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/figure/FigureXml.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace olwrap_test {

// The arc passes through (500, 500), so its radius is 500 about (500, 0). Each call builds a new
// one, which lets a test give one to a wrapper and keep an equal one for comparison.
std::unique_ptr<olArc> HalfCircle()
{
  return std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 500));
}

TEST(olWrapTest, ANewWrapperHoldsAStraightLine)
{
  const olWrap wrap;
  ASSERT_NE(dynamic_cast<const olLn*>(wrap.Qry_Inner()), nullptr);
  EXPECT_EQ(wrap.Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(wrap.Qry_End(), SPoint(100, 100));
}

TEST(olWrapTest, QueriesAnswerAsTheInnerFigure)
{
  const std::unique_ptr<olArc> reference = HalfCircle();
  const olWrap wrap(HalfCircle());
  EXPECT_EQ(wrap.Qry_BoundingRect(), reference->Qry_BoundingRect());
  EXPECT_DOUBLE_EQ(wrap.Qry_Length(), reference->Qry_Length());
  EXPECT_EQ(wrap.Qry_MidPoint(), reference->Qry_MidPoint());
  EXPECT_EQ(wrap.Qry_PointAtDistance(300), reference->Qry_PointAtDistance(300));
  EXPECT_EQ(wrap.Qry_PerpendicularPoint(SPoint(500, 500), 20), reference->Qry_PerpendicularPoint(SPoint(500, 500), 20));
  double wrapped = 0.0;
  double direct = 0.0;
  EXPECT_EQ(wrap.Qry_PointAndAngleAtDistance(200, 10, &wrapped),
            reference->Qry_PointAndAngleAtDistance(200, 10, &direct));
  EXPECT_DOUBLE_EQ(wrapped, direct);
  EXPECT_EQ(wrap.Qry_NameId(), reference->Qry_NameId());
  EXPECT_EQ(wrap.Qry_FigureKind(), reference->Qry_FigureKind());
  EXPECT_EQ(wrap.Qry_GeometryName(), reference->Qry_GeometryName());
  EXPECT_DOUBLE_EQ(wrap.Qry_Distance(SPoint(500, 700)), reference->Qry_Distance(SPoint(500, 700)));
  std::vector<std::unique_ptr<olArc>> segments;
  wrap.Qry_Segments(segments, false);
  EXPECT_EQ(segments.size(), 1u);
  // The qualified call bypasses any override in olArc and runs the base text builder, which is
  // what the wrapper is expected to match.
  EXPECT_EQ(wrap.Qry_Measurements(kDgmScale(), 0), reference->outlineFigure::Qry_Measurements(kDgmScale(), 0))
      << "the base measurement text, built on the forwarded queries";
}

// The steps build on each other: the line moves to (10, 20) and (110, 20), its end is set to (50,
// 50), the flip about 0 gives (-10, 20) and (-50, 50), and doubling about the origin takes the end
// to (-100, 100).
TEST(olWrapTest, ChangesReachTheInnerFigure)
{
  olWrap wrap(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)));
  wrap.Exec_Offset(10, 20);
  EXPECT_EQ(wrap.Qry_Start(), SPoint(10, 20));
  wrap.SetEnd(SPoint(50, 50));
  EXPECT_EQ(wrap.Qry_Inner()->Qry_End(), SPoint(50, 50));
  wrap.Exec_FlipHorzAbout(0);
  EXPECT_EQ(wrap.Qry_Start(), SPoint(-10, 20));
  SMatrix doubling;
  doubling.SetScaling(2.0, 2.0, SPoint(0, 0));
  wrap.Exec_Transform(doubling);
  EXPECT_EQ(wrap.Qry_End(), SPoint(-100, 100));
}

TEST(olWrapTest, SetFigureReplacesTheInnerFigureAndIgnoresNull)
{
  olWrap wrap;
  wrap.SetFigure(HalfCircle());
  EXPECT_NE(dynamic_cast<const olArc*>(wrap.Qry_Inner()), nullptr);
  // Null leaves the current figure in place, so SetFigure cannot empty a wrapper; the constructor
  // can, as a later test shows.
  wrap.SetFigure(nullptr);
  EXPECT_NE(dynamic_cast<const olArc*>(wrap.Qry_Inner()), nullptr);
}

TEST(olWrapTest, CloningAndCopyingCopyTheInnerFigure)
{
  const olWrap wrap(HalfCircle());
  const std::unique_ptr<kFigure> clone = wrap.Clone();
  EXPECT_NE(dynamic_cast<const olArc*>(clone.get()), nullptr) << "the inner figure, not a wrapper";
  const olWrap copy(wrap);
  ASSERT_NE(copy.Qry_Inner(), nullptr);
  // Different addresses show a deep copy: each wrapper has a figure of its own.
  EXPECT_NE(copy.Qry_Inner(), wrap.Qry_Inner());
  EXPECT_EQ(copy.Qry_End(), SPoint(1000, 0));
}

TEST(olWrapTest, AnEmptyWrapperAnswersTheDefaults)
{
  // The braces matter: with round brackets this line would declare a function named empty.
  olWrap empty{std::unique_ptr<outlineFigure>()};
  EXPECT_EQ(empty.Qry_Length(), 0.0);
  EXPECT_EQ(empty.Qry_BoundingRect(), SRect());
  EXPECT_FALSE(empty.Qry_HitTest(SPoint(0, 0), 10.0));
  EXPECT_EQ(empty.Clone(), nullptr);
  EXPECT_EQ(empty.Qry_Trimmed(1, 1), nullptr);
  // Both changes have no figure to act on and are dropped, so the start still reads (0, 0) rather
  // than (1, 1).
  empty.Exec_Offset(5, 5);
  empty.SetStart(SPoint(1, 1));
  EXPECT_EQ(empty.Qry_Start(), SPoint(0, 0));
}

TEST(olWrapTest, TheStoredFormIsTheInnerFigureAlone)
{
  olWrap wrap(std::make_unique<olLn>(SPoint(1, 2), SPoint(3, 4)));
  const olLn line(SPoint(1, 2), SPoint(3, 4));
  const Bytes bytes = Store([&](CArchive& ar) { wrap.Serialize(ar); });
  // The wrapper adds no bytes of its own. Reading therefore needs a wrapper that already exists,
  // whose default end of (100, 100) gives way to (3, 4).
  EXPECT_EQ(bytes, Store([&](CArchive& ar) { ar.WriteObject(&line); }));

  olWrap loaded;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  ASSERT_NE(dynamic_cast<const olLn*>(loaded.Qry_Inner()), nullptr);
  EXPECT_EQ(loaded.Qry_End(), SPoint(3, 4));
}

TEST(olWrapTest, OnlyAnOpenFigureReadForTheFirstTimeIsTaken)
{
  const cfRect box(SPoint(0, 0), 10, 10, 0.0);
  const Bytes closed = Store([&](CArchive& ar) { ar.WriteObject(&box); });
  olWrap wrap;
  // The bytes are well formed, but a rectangle is not an open figure, so it is refused with
  // badClass.
  EXPECT_EQ(CauseOf([&] { Load(closed, [&](CArchive& ar) { wrap.Serialize(ar); }); }), CArchiveException::badClass);

  // The second wrapper names the first one's figure (map entry 2) again.
  const olLn line(SPoint(0, 0), SPoint(5, 5));
  // The line's class takes map entry 1 and the line itself entry 2, so the bytes 02 00,
  // little-endian, refer back to that object. Accepting it would leave two wrappers holding one
  // figure, hence badIndex.
  const Bytes twice = Concat({Store([&](CArchive& ar) { ar.WriteObject(&line); }), Bytes{0x02, 0x00}});
  olWrap first;
  olWrap second;
  EXPECT_EQ(CauseOf([&] {
              Load(twice, [&](CArchive& ar) {
                first.Serialize(ar);
                second.Serialize(ar);
              });
            }),
            CArchiveException::badIndex);
  // The failure comes after the first wrapper has been read, and that wrapper keeps its line.
  EXPECT_EQ(first.Qry_End(), SPoint(5, 5));
}

TEST(olWrapTest, TheDrawingXmlHoldsTheInnerFigureInAGeometryElement)
{
  olWrap wrap(HalfCircle());
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  XmlWriteFigure(xml, "Shape", &wrap, 0);
  const std::string text = WithoutLayout(xml.Text());
  EXPECT_NE(text.find("<Shape><olWrap><Geometry><olArc>"), std::string::npos) << text;

  XmlCursor read;
  ASSERT_TRUE(read.Parse(text));
  // Reading has to enter the same r element the writer entered before XmlReadFigure can find Shape
  // inside it.
  read.FindNext("r");
  read.Enter();
  const std::unique_ptr<kFigure> figure = XmlReadFigure(read, "Shape", RUNTIME_CLASS(outlineFigure), 0);
  const auto* readWrap = dynamic_cast<const olWrap*>(figure.get());
  ASSERT_NE(readWrap, nullptr);
  ASSERT_NE(dynamic_cast<const olArc*>(readWrap->Qry_Inner()), nullptr);
  // The middle point shows that the curve came back and not just its ends; a straight line would
  // have its middle at (500, 0).
  EXPECT_EQ(readWrap->Qry_MidPoint(), SPoint(500, 500));
}
}  // namespace olwrap_test
