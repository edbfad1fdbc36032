/*
 * Checks that figures written as XML come back with the same class and geometry, and that
 * malformed markup gives null or a default figure. RoundTrip writes a figure, strips the layout
 * from the text, parses it afresh and reads it back, while Read feeds literal markup to the same
 * reader. Both put the holder inside an "r" element, which the cursor has to find and enter before
 * XmlReadFigure can look for "Geometry". The base class passed along limits which figure classes
 * the reader accepts.
 */
#include "geometry/figures/figure/FigureXml.h"

#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "markup/XmlCursor.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>

namespace figure_xml_test {
namespace {

// The figure written into a "Geometry" holder and read back from the document text as a figure of
// `base`.
std::unique_ptr<kFigure> RoundTrip(kFigure* figure, const CRuntimeClass* base, std::string* text = nullptr)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  XmlWriteFigure(xml, "Geometry", figure, 0);
  // Captured without layout, so that a test can search for adjacent tags as one unbroken string.
  if (text)
    *text = WithoutLayout(xml.Text());
  // A second cursor parses the text, so the result rests on the document alone and not on state
  // left in the writing cursor.
  XmlCursor read;
  EXPECT_TRUE(read.Parse(WithoutLayout(xml.Text())));
  read.FindNext("r");
  read.Enter();
  return XmlReadFigure(read, "Geometry", base, 0);
}

// Wraps the markup in the same "r" root as RoundTrip, for input that the writer would not produce.
// The result is null when the reader accepts no figure.
std::unique_ptr<kFigure> Read(const std::string& geometry, const CRuntimeClass* base)
{
  XmlCursor xml;
  EXPECT_TRUE(xml.Parse("<r>" + geometry + "</r>"));
  xml.FindNext("r");
  xml.Enter();
  return XmlReadFigure(xml, "Geometry", base, 0);
}

TEST(FigureXmlTest, RectanglesKeepCentreSizeAndRealRotation)
{
  cfRect rect(SPoint(-100, 250), 400, 30, 1.570796);
  std::string text;
  const auto read = RoundTrip(&rect, RUNTIME_CLASS(closedFigure), &text);
  EXPECT_NE(text.find("<RotationRads>1.570796</RotationRads>"), std::string::npos) << text;
  // The class is asserted before the cast, because the static_cast is undefined for a null or
  // differently typed result.
  ASSERT_TRUE(read && read->GetRuntimeClass() == RUNTIME_CLASS(cfRect));
  EXPECT_EQ(static_cast<cfRect&>(*read).Qry_Rect(), rect.Qry_Rect());
}

// The class cfSq does not survive the trip, only its shape does: a square of side 80 comes back as
// a cfRect with the same rectangle.
TEST(FigureXmlTest, ASquareIsWrittenAsARectangleAndReadsBackAsOne)
{
  cfSq square(SPoint(5, 5), 80, 0.0);
  std::string text;
  const auto read = RoundTrip(&square, RUNTIME_CLASS(closedFigure), &text);
  EXPECT_NE(text.find("<Geometry><cfRect><cfRectCore>"), std::string::npos) << text;
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetRuntimeClass(), RUNTIME_CLASS(cfRect));
  EXPECT_EQ(static_cast<cfRect&>(*read).Qry_Rect(), square.Qry_Rect());
}

TEST(FigureXmlTest, LinesArcsAndWrappersRoundTrip)
{
  olLn line(SPoint(1, -2), SPoint(300, 400));
  const auto readLine = RoundTrip(&line, RUNTIME_CLASS(outlineFigure));
  ASSERT_TRUE(readLine && readLine->GetRuntimeClass() == RUNTIME_CLASS(olLn));
  EXPECT_EQ(static_cast<olLn&>(*readLine).Qry_Start(), SPoint(1, -2));
  EXPECT_EQ(static_cast<olLn&>(*readLine).Qry_End(), SPoint(300, 400));

  olArc arc(SPoint(-100, 0), SPoint(100, 0), olArc::kClockwise, SPoint(0, 0));
  const auto readArc = RoundTrip(&arc, RUNTIME_CLASS(outlineFigure));
  ASSERT_TRUE(readArc && readArc->GetRuntimeClass() == RUNTIME_CLASS(olArc));
  const olArc& copy = static_cast<olArc&>(*readArc);
  EXPECT_EQ(copy.Qry_CenterPoint(), arc.Qry_CenterPoint());
  EXPECT_EQ(copy.Qry_Radius(), arc.Qry_Radius());
  EXPECT_EQ(copy.Qry_Type(), arc.Qry_Type());
  EXPECT_EQ(copy.Qry_End(), arc.Qry_End());

  // The wrapper owns its inner figure, so the nested figure has to be stored with it. The width of
  // 20 proves that the inner fields came through as well as the class, since a cfRect read without
  // fields has width 0.
  cfWrap wrap(std::make_unique<cfRect>(SPoint(0, 0), 20, 10, 0.0));
  const auto readWrap = RoundTrip(&wrap, RUNTIME_CLASS(closedFigure));
  ASSERT_TRUE(readWrap && readWrap->GetRuntimeClass() == RUNTIME_CLASS(cfWrap));
  const closedFigure* inner = static_cast<cfWrap&>(*readWrap).Qry_Inner();
  ASSERT_TRUE(inner && inner->GetRuntimeClass() == RUNTIME_CLASS(cfRect));
  EXPECT_EQ(static_cast<const cfRect*>(inner)->Qry_Rect().Qry_Width(), 20);
}

// A class is created only if its name is registered and it derives from the requested base. A line
// is a figure but no closedFigure, and CObject fails even against kFigure.
TEST(FigureXmlTest, HostileHoldersReadAsNoFigure)
{
  struct Case {
    const char* name;
    std::string geometry;
    const CRuntimeClass* base;
  } cases[] = {
      {"unregistered class", "<Geometry><cfNoSuchFigure/></Geometry>", RUNTIME_CLASS(closedFigure)},
      {"class of another base", "<Geometry><olLn/></Geometry>", RUNTIME_CLASS(closedFigure)},
      {"no figure class at all", "<Geometry><CObject/></Geometry>", RUNTIME_CLASS(kFigure)},
      {"empty holder", "<Geometry/>", RUNTIME_CLASS(closedFigure)},
      {"no holder", "<Other/>", RUNTIME_CLASS(closedFigure)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Read(c.geometry, c.base), nullptr) << c.name;

  const auto missingCore = Read("<Geometry><cfRect/></Geometry>", RUNTIME_CLASS(closedFigure));
  ASSERT_TRUE(missingCore) << "a figure without its fields keeps its defaults";
  EXPECT_EQ(static_cast<cfRect&>(*missingCore).Qry_Rect().Qry_Width(), 0);
}

TEST(FigureXmlTest, DeeplyNestedWrappersStopAtTheNestingBound)
{
  // 120 wrappers of two levels each: past the figures' own bound, within the XML layer's 256 levels.
  std::string geometry = "<Geometry>";
  // Counting the root, the holder and the innermost cfRect, the deepest element sits at level 2 x
  // 120 + 3 = 243.
  for (int i = 0; i < 120; ++i)
    geometry += "<cfWrap><InnerShape>";
  geometry += "<cfRect/>";
  for (int i = 0; i < 120; ++i)
    geometry += "</InnerShape></cfWrap>";
  geometry += "</Geometry>";
  const auto read = Read(geometry, RUNTIME_CLASS(closedFigure));
  ASSERT_TRUE(read);
  int depth = 0;
  // Walks from the outermost wrapper inwards and stops at a null inner figure or at one that is no
  // wrapper. The reader cuts the chain at the bound and keeps the outer part instead of rejecting
  // the whole figure.
  for (const kFigure* at = read.get(); at && at->GetRuntimeClass() == RUNTIME_CLASS(cfWrap);
       at = static_cast<const cfWrap*>(at)->Qry_Inner())
    ++depth;
  EXPECT_EQ(depth, kMaxFigureNesting);
}

}  // namespace
}  // namespace figure_xml_test
