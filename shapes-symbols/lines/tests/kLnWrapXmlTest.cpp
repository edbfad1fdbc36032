/*
 * Writes a shape collection holding a kLnWrap as XML under a root element "r", reads that text
 * into a second collection and checks that the line comes back with its values. One helper does
 * the writing and strips the layout, so the expected fragments can be plain strings; the other
 * does the parsing and reading. The first test writes the loaded collection once more and compares
 * the two texts, the second cuts the geometry out before reading.
 */
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/ShapeListXml.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>
#include <string>

namespace lnwrap_xml_test {
constexpr ShapeListXmlNames kNames{"ShapeList", "Shape"};

std::string Written(kShapeColl& shapes)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  XmlWriteShapeList(xml, kNames, shapes, {});
  return WithoutLayout(xml.Text());
}

void ReadInto(kShapeColl& shapes, const std::string& text)
{
  XmlCursor xml;
  // A failed ASSERT_TRUE returns from this helper alone. The calling test goes on with an unfilled
  // collection and stops at its own Qry_First assertion.
  ASSERT_TRUE(xml.Parse(text));
  xml.FindNext("r");
  xml.Enter();
  XmlReadShapeList(xml, kNames, shapes, RUNTIME_CLASS(kShape));
}

TEST(kLnWrapXmlTest, ALineWithATerminatorRoundTrips)
{
  kShapeColl shapes;
  // The third point makes the figure an arc: (500, 500) lies off the chord from (0, 0) to (1000,
  // 0). The loaded line must give the same point back as its middle.
  auto line = std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 500));
  // The two flags belong to different flag sets, so the loaded line is asked for them separately,
  // through Qry_TerminatorAtEnd and Qry_LineFlags.
  line->SetFlag(1, kLnWrap::kEndTerminator, true);
  line->SetFlag(kLnWrap::kFlagSet, kLnWrap::kDimensionLine, true);
  line->SetDimensionFlag(1);
  line->SetTextPosition(3);
  line->Qry_Terminator().Style = 2;
  line->Qry_Terminator().WidthLu = 80;
  line->Qry_Terminator().LineWidthMultiplier = 1.5;
  line->Qry_Terminator().WidthUserRequestLu = 40;
  line->Exec_Recalc();
  shapes.AddTail(std::move(line));
  const std::string text = Written(shapes);
  EXPECT_NE(text.find("<LinearCore><Version>5</Version><Flags>8</Flags><DimensionFlag>1</DimensionFlag>"
                      "<TextPosition>3</TextPosition><Geometry><olArc>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<Terminator><TerminatorCore><Style>2</Style><WidthLu>80</WidthLu>"
                      "<WidthUserRequestLu>40</WidthUserRequestLu><LineWidthMultiplier>1.500000</LineWidthMultiplier>"
                      "</TerminatorCore></Terminator></LinearCore>"),
            std::string::npos)
      << text;

  kShapeColl read;
  ReadInto(read, text);
  kShape* first = nullptr;
  ASSERT_TRUE(read.Qry_First(first));
  kLnWrap* loaded = first->Qry_AsLnWrap();
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(dynamic_cast<const olArc*>(loaded->Qry_Line()), nullptr);
  EXPECT_EQ(loaded->Qry_MidPoint(), SPoint(500, 500));
  EXPECT_EQ(loaded->Qry_LineFlags(), kLnWrap::kDimensionLine);
  EXPECT_EQ(loaded->Qry_DimensionFlag(), 1);
  EXPECT_EQ(loaded->Qry_TextPosition(), 3);
  EXPECT_TRUE(loaded->Qry_TerminatorAtEnd());
  EXPECT_EQ(loaded->Qry_Terminator().Style, 2);
  EXPECT_EQ(loaded->Qry_Terminator().WidthLu, 80);
  EXPECT_EQ(loaded->Qry_Terminator().LineWidthMultiplier, 1.5);
  EXPECT_EQ(loaded->Qry_Terminator().WidthUserRequestLu, 40);
  // Kind 2 at one end makes two figures, a wedge and a bar.
  EXPECT_EQ(loaded->Qry_Terminator().Qry_Figures().size(), 2u) << "reading ends in a recalculation";
  // A second writing catches values that the queries above do not ask for.
  EXPECT_EQ(Written(read), text);
}

TEST(kLnWrapXmlTest, WithoutATerminatorTheElementIsEmptyAndAMissingFigureReadsAsTheDefaultLine)
{
  kShapeColl shapes;
  shapes.AddTail(std::make_unique<kLnWrap>(std::make_unique<olLn>(SPoint(1, 2), SPoint(3, 4))));
  const std::string text = Written(shapes);
  EXPECT_NE(text.find("<Terminator /></LinearCore>"), std::string::npos) << text;

  std::string hollow = text;
  const std::size_t from = hollow.find("<Geometry>");
  const std::size_t to = hollow.find("</Geometry>");
  ASSERT_NE(from, std::string::npos);
  // The closing tag "</Geometry>" is 11 characters long, so the element goes with both its tags
  // and the neighbouring elements stay in place.
  hollow.erase(from, to + 11 - from);
  kShapeColl read;
  ReadInto(read, hollow);
  kShape* first = nullptr;
  ASSERT_TRUE(read.Qry_First(first));
  ASSERT_NE(first->Qry_AsLnWrap(), nullptr);
  EXPECT_NE(dynamic_cast<const olLn*>(first->Qry_AsLnWrap()->Qry_Line()), nullptr);
  // The line was written with its end at (3, 4). An end at (0, 0) shows that a default figure was
  // put in.
  EXPECT_EQ(first->Qry_AsLnWrap()->Qry_End(), SPoint(0, 0));
}
}  // namespace lnwrap_xml_test
