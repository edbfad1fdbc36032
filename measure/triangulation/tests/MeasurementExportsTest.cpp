/*
 * Pins the exported texts of station lines and triangulation nets: tab text, SYLK, RTF and XML for
 * the lines, RTF and XML for the nets. The fixture fills the string table and builds one line with
 * three points and one net with two markers. The first test compares a table of export calls with
 * whole expected strings put together from shared pieces, and the second reads the RTF back as
 * plain text. The last exports with a scale whose resolution is 0 and looks at both the XML and
 * the messages.
 */
#include "core/settings/CachedSettingQueries.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"
#include "measure/triangulation/kTriangNet.h"
#include "measure/triangulation/tests/TriangNetFixture.h"
#include "richtext/RtfText.h"
#include "shapes/stations/kStationLn.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace measurement_exports_test {
namespace {
// A foot drawing: 100 logical units a foot.
const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
// A metric drawing: 100 logical units a metre.
const kDgmScale kMetres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
// Logical units to the foot under kFeet, so 215 * kFoot is 21500 units. kDgmScale::kFoot is a
// different value, the unit handed to the scale.
constexpr std::int32_t kFoot = 100;

// gtest builds a new fixture for each test, so a test starts with its own m_line, filled by the
// constructor.
class MeasurementExportsTest : public triang_net_fixture::TriangNetTest {
protected:
  MeasurementExportsTest()
  {
    // Titles and direction words come from the string table, so these texts must be in place
    // before an export runs. The RTF titles say Direction where the tab text and SYLK say Dir.
    m_strings.Set(5585, "Left (%c)");
    m_strings.Set(5586, "Right (%c)");
    m_strings.Set(5587, "Station Line Increment: ");
    m_strings.Set(5588, "ID,Description,Station,Dir,Distance");
    m_strings.Set(5589, "ID\tDescription\tStation\tDir\tDistance\r\n");
    m_strings.Set(5590, "ID,Description,Station,Direction,Distance");
    m_strings.Set(5861, "ID,Description,Ref Pt 1,Distance 1,Ref Pt 2,Distance 2");
    m_strings.Set(8616, "N");
    m_strings.Set(8617, "S");
    m_line.SetIncrement(100);
    // The points cover the signs: a positive offset comes out as Left, a negative one as Right
    // without its sign, and 0 as Right. With increment 100, station 215 ft is written 2+15' and
    // -40 ft is -0+40', where the minus must survive a whole part of 0.
    AddPoint(m_line, "1", "Blood", 215 * kFoot, 3 * kFoot);
    AddPoint(m_line, "2", "Glass", -40 * kFoot, -2 * kFoot);
    AddPoint(m_line, "3", "", 10 * kFoot, 0);
    // The distances are in metres even though the tables are mostly written in feet. The flag
    // after them is the shading, which ExportXml writes as L when true and R when false.
    AddMarkerTo(*m_net, m_a, 5.0, m_b, 4.25, false, "1", "Shoe");
    AddMarkerTo(*m_net, m_a, 3.5, m_b, 2.0, true, "2", "Hat");
  }

  // Station and offset are in logical units. Points are appended, and the expected rows keep that
  // order rather than sorting by station: 215, -40, 10 ft.
  static void AddPoint(kStationLn& line, std::string id, std::string description, std::int32_t station,
                       std::int32_t offset)
  {
    line.Qry_StationPoints().push_back(
        std::make_unique<kStationPt>(station, offset, std::move(id), std::move(description)));
  }
  // The text a writer standing in "FieldMeasurements" holds after the export, and what follows it.
  static std::string Xml(const std::function<void(XmlCursor&)>& write)
  {
    // The element After shows where the export left the writer. It has to land beside the exported
    // element, inside FieldMeasurements; with one Leave too few in kTriangNet::ExportXml it would
    // end up inside TriangulationMeasurements.
    XmlCursor xml;
    xml.AddElement("FieldMeasurements");
    xml.Enter();
    write(xml);
    xml.AddElement("After");
    return xml.Text();
  }

  kStationLn m_line;
};

TEST_F(MeasurementExportsTest, TextsAreFixedByteForByte)
{
  // Increment 0 writes stations as plain distances, 215' rather than 2+15'. The tab text and SYLK
  // still print the increment line with 0, while the RTF leaves it out.
  kStationLn noIncrement(m_line);
  noIncrement.SetIncrement(0);
  const kStationLn empty;
  kTriangNet emptyNet;
  // The copy keeps the two markers and gains a third whose second reference, 99, is no point of
  // the net. Its label comes out empty, but the row stays and both distances are written.
  kTriangNet goneReference(*m_net);
  AddMarkerTo(goneReference, m_a, 1.0, 99, 2.0, false, "3");
  kStationLn escapes;
  // Holds what the formats treat specially: braces and a backslash for RTF, a semicolon for SYLK,
  // a tab and CR LF for the tab text. The bytes C3 A9 are é in UTF-8, which SYLK writes as the
  // single byte E9 and RTF as character code 233.
  AddPoint(escapes, "{a\\\xC3\xA9}", "x;y\"z\"\tw\r\nv", 0, kFoot);
  kStationLn metric;
  // Under kMetres, 100 units a metre, station -152 becomes -1.52 and offset -250 becomes 2.50 on
  // the right.
  AddPoint(metric, "7", "Cap", -152, -250);

  // The row definitions and the first cell's format, as the tables write them.
  const std::string r5 =
      "\\trowd \\trgaph30\\trleft-30\\trrh262\\cellx500\\cellx5000\\cellx6250\\cellx7500\\cellx8750\\intbl ";
  // Spelled out again rather than shared with the exporter, so a change to kNetRowDefinition makes
  // the net's RTF cases fail.
  const std::string r6 =
      "\\trowd \\trgaph30\\trleft-30\\trrh262\\cellx1000\\cellx5000\\cellx6250\\cellx7500"
      "\\cellx8750\\cellx10000\\intbl ";
  const std::string first = "\\qc \\f0\\fs20 \\cf ";
  const std::string stationTitles =
      r5 + first +
      "ID\\cell \\ql Description\\cell \\qc Station\\cell \\qc Direction\\cell \\qc Distance\\cell \\intbl \\row";
  const std::string netTitles = r6 + first +
                                "ID\\cell \\ql Description\\cell \\qc Ref Pt 1\\cell \\qc Distance 1\\cell \\qc Ref Pt "
                                "2\\cell \\qc Distance 2\\cell \\intbl \\row";
  const std::string sylkHead = "ID;PMoravel\r\n";
  // The titles stand in row 2 because row 1 holds the increment line, and points start at row 3.
  // That is why the B record gives Y5 for three points and Y2 for none.
  const std::string sylkTitles =
      "C;Y2;X1;K\"ID\"\r\nC;Y2;X2;K\"Description\"\r\nC;Y2;X3;K\"Station\"\r\n"
      "C;Y2;X4;K\"Dir\"\r\nC;Y2;X5;K\"Distance\"\r\n";
  const std::string tabTitles = "ID\tDescription\tStation\tDir\tDistance\r\n";
  // The XML gives the stored metres with two decimals and no unit. The two markers are held apart
  // from their enclosing elements because the case with the gone reference expects them before its
  // own third marker.
  const std::string netXmlMarkers =
      "\t\t\t<MarkerPt>\n\t\t\t\t<ID>1</ID>\n\t\t\t\t<Description>Shoe</Description>\n\t\t\t\t<RefPt1>A</RefPt1>\n"
      "\t\t\t\t<Distance1>5.00</Distance1>\n\t\t\t\t<RefPt2>B</RefPt2>\n\t\t\t\t<Distance2>4.25</Distance2>\n"
      "\t\t\t\t<Direction>R</Direction>\n\t\t\t</MarkerPt>\n"
      "\t\t\t<MarkerPt>\n\t\t\t\t<ID>2</ID>\n\t\t\t\t<Description>Hat</Description>\n\t\t\t\t<RefPt1>A</RefPt1>\n"
      "\t\t\t\t<Distance1>3.50</Distance1>\n\t\t\t\t<RefPt2>B</RefPt2>\n\t\t\t\t<Distance2>2.00</Distance2>\n"
      "\t\t\t\t<Direction>L</Direction>\n\t\t\t</MarkerPt>\n";
  // Feet are rounded to the whole inch: 5.0 m is 16.404 ft, or 16 ft 4.85 in, written 16' 5".
  const std::string netRows =
      r6 + first +
      "1\\cell \\ql Shoe\\cell \\qc A\\cell \\qc 16' 5\"\\cell \\qc B\\cell \\qc 13' 11\"\\cell \\intbl \\row" + r6 +
      first + "2\\cell \\ql Hat\\cell \\qc A\\cell \\qc 11' 6\"\\cell \\qc B\\cell \\qc 6' 7\"\\cell \\intbl \\row";

  // Each case holds a call, not its result, so the exports run in the loop below and the locals
  // captured by reference must live until then. In the station XML feet become metres: 215 *
  // 0.3048 = 65.532, written 65.53.
  const struct {
    const char* name;
    std::function<std::string()> text;
    std::string expected;
  } cases[] = {
      {"tab text", [&] { return m_line.ExportText(kFeet, false); },
       "Station Line Increment: 100\r\n\r\n" + tabTitles +
           "1\tBlood\t2+15'\tLeft (N)\t3'\r\n2\tGlass\t-0+40'\tRight (S)\t2'\r\n3\t\t0+10'\tRight (S)\t0'\r\n"},
      {"sylk", [&] { return m_line.ExportSylk(kFeet, false); },
       sylkHead + "B;Y5;X5\r\nC;Y1;X1;K\"Station Line Increment: 100\"\r\n" + sylkTitles +
           "C;Y3;X1;K\"1\"\r\nC;Y3;X2;K\"Blood\"\r\nC;Y3;X3;K\"2+15'\"\r\nC;Y3;X4;K\"Left (N)\"\r\nC;Y3;X5;K\"3'\"\r\n"
           "C;Y4;X1;K\"2\"\r\nC;Y4;X2;K\"Glass\"\r\nC;Y4;X3;K\"-0+40'\"\r\nC;Y4;X4;K\"Right "
           "(S)\"\r\nC;Y4;X5;K\"2'\"\r\n"
           "C;Y5;X1;K\"3\"\r\nC;Y5;X2;K\"\"\r\nC;Y5;X3;K\"0+10'\"\r\nC;Y5;X4;K\"Right "
           "(S)\"\r\nC;Y5;X5;K\"0'\"\r\nE\r\n"},
      {"station rtf", [&] { return m_line.ExportRtf(kFeet, "Station Line Measurement Points", false); },
       "{\\rtf1\\par Station Line Measurement Points\\par \\par Station Line Increment: 100\\par \\par " +
           stationTitles + r5 + first +
           "1\\cell \\ql Blood\\cell \\qc 2+15'\\cell \\qc Left (N)\\cell \\qc 3'\\cell \\intbl \\row" + r5 + first +
           "2\\cell \\ql Glass\\cell \\qc -0+40'\\cell \\qc Right (S)\\cell \\qc 2'\\cell \\intbl \\row" + r5 + first +
           "3\\cell \\ql \\cell \\qc 0+10'\\cell \\qc Right (S)\\cell \\qc 0'\\cell \\intbl \\row}"},
      {"net rtf", [&] { return m_net->ExportRtf(kFeet, "Triangulation Measurements - Scene 1", false); },
       "{\\rtf1\\par Triangulation Measurements - Scene 1\\par \\par " + netTitles + netRows + "}"},
      {"net rtf in metres", [&] { return m_net->ExportRtf(kFeet, "T", true); },
       "{\\rtf1\\par T\\par \\par " + netTitles + r6 + first +
           "1\\cell \\ql Shoe\\cell \\qc A\\cell \\qc 5 m\\cell \\qc B\\cell \\qc 4.25 m\\cell \\intbl \\row" + r6 +
           first + "2\\cell \\ql Hat\\cell \\qc A\\cell \\qc 3.5 m\\cell \\qc B\\cell \\qc 2 m\\cell \\intbl \\row}"},
      {"station xml", [&] { return Xml([&](XmlCursor& xml) { m_line.ExportXml(xml, kFeet); }); },
       "<FieldMeasurements>\n\t<StationLine>\n\t\t<MarkerPoints>\n"
       "\t\t\t<MarkerPt>\n\t\t\t\t<ID>1</ID>\n\t\t\t\t<Description>Blood</Description>\n\t\t\t\t<Station>65.53</"
       "Station>\n"
       "\t\t\t\t<Distance>0.91</Distance>\n\t\t\t\t<Direction>L</Direction>\n\t\t\t</MarkerPt>\n"
       "\t\t\t<MarkerPt>\n\t\t\t\t<ID>2</ID>\n\t\t\t\t<Description>Glass</Description>\n\t\t\t\t<Station>-12.19</"
       "Station>\n"
       "\t\t\t\t<Distance>0.61</Distance>\n\t\t\t\t<Direction>R</Direction>\n\t\t\t</MarkerPt>\n"
       "\t\t\t<MarkerPt>\n\t\t\t\t<ID>3</ID>\n\t\t\t\t<Description />\n\t\t\t\t<Station>3.05</Station>\n"
       "\t\t\t\t<Distance>0.00</Distance>\n\t\t\t\t<Direction>R</Direction>\n\t\t\t</MarkerPt>\n"
       "\t\t</MarkerPoints>\n\t</StationLine>\n\t<After />\n</FieldMeasurements>\n"},
      {"net xml", [&] { return Xml([&](XmlCursor& xml) { m_net->ExportXml(xml); }); },
       "<FieldMeasurements>\n\t<TriangulationMeasurements>\n\t\t<MarkerPoints>\n" + netXmlMarkers +
           "\t\t</MarkerPoints>\n\t</TriangulationMeasurements>\n\t<After />\n</FieldMeasurements>\n"},
      {"increment 0: tab text keeps the line", [&] { return noIncrement.ExportText(kFeet, false); },
       "Station Line Increment: 0\r\n\r\n" + tabTitles +
           "1\tBlood\t215'\tLeft (N)\t3'\r\n2\tGlass\t-40'\tRight (S)\t2'\r\n3\t\t10'\tRight (S)\t0'\r\n"},
      {"increment 0: sylk keeps the line", [&] { return noIncrement.ExportSylk(kFeet, false); },
       sylkHead + "B;Y5;X5\r\nC;Y1;X1;K\"Station Line Increment: 0\"\r\n" + sylkTitles +
           "C;Y3;X1;K\"1\"\r\nC;Y3;X2;K\"Blood\"\r\nC;Y3;X3;K\"215'\"\r\nC;Y3;X4;K\"Left (N)\"\r\nC;Y3;X5;K\"3'\"\r\n"
           "C;Y4;X1;K\"2\"\r\nC;Y4;X2;K\"Glass\"\r\nC;Y4;X3;K\"-40'\"\r\nC;Y4;X4;K\"Right (S)\"\r\nC;Y4;X5;K\"2'\"\r\n"
           "C;Y5;X1;K\"3\"\r\nC;Y5;X2;K\"\"\r\nC;Y5;X3;K\"10'\"\r\nC;Y5;X4;K\"Right (S)\"\r\nC;Y5;X5;K\"0'\"\r\nE\r\n"},
      {"increment 0: rtf without the line", [&] { return noIncrement.ExportRtf(kFeet, "T", false); },
       "{\\rtf1\\par T\\par \\par " + stationTitles + r5 + first +
           "1\\cell \\ql Blood\\cell \\qc 215'\\cell \\qc Left (N)\\cell \\qc 3'\\cell \\intbl \\row" + r5 + first +
           "2\\cell \\ql Glass\\cell \\qc -40'\\cell \\qc Right (S)\\cell \\qc 2'\\cell \\intbl \\row" + r5 + first +
           "3\\cell \\ql \\cell \\qc 10'\\cell \\qc Right (S)\\cell \\qc 0'\\cell \\intbl \\row}"},
      {"no points: tab text", [&] { return empty.ExportText(kFeet, false); },
       "Station Line Increment: 100\r\n\r\n" + tabTitles},
      {"no points: sylk", [&] { return empty.ExportSylk(kFeet, false); },
       sylkHead + "B;Y2;X5\r\nC;Y1;X1;K\"Station Line Increment: 100\"\r\n" + sylkTitles + "E\r\n"},
      {"no points: rtf", [&] { return empty.ExportRtf(kFeet, "T", false); },
       "{\\rtf1\\par T\\par \\par Station Line Increment: 100\\par \\par " + stationTitles + "}"},
      {"no points: xml", [&] { return Xml([&](XmlCursor& xml) { empty.ExportXml(xml, kFeet); }); },
       "<FieldMeasurements>\n\t<StationLine>\n\t\t<MarkerPoints />\n\t</StationLine>\n\t<After "
       "/>\n</FieldMeasurements>\n"},
      {"net without markers: rtf", [&] { return emptyNet.ExportRtf(kFeet, "T", false); },
       "{\\rtf1\\par T\\par \\par " + netTitles + "}"},
      {"net without markers: xml", [&] { return Xml([&](XmlCursor& xml) { emptyNet.ExportXml(xml); }); },
       "<FieldMeasurements>\n\t<TriangulationMeasurements>\n\t\t<MarkerPoints />\n\t</TriangulationMeasurements>\n"
       "\t<After />\n</FieldMeasurements>\n"},
      {"gone reference point: empty label in rtf", [&] { return goneReference.ExportRtf(kFeet, "T", false); },
       "{\\rtf1\\par T\\par \\par " + netTitles + netRows + r6 + first +
           "3\\cell \\ql \\cell \\qc A\\cell \\qc 3' 3\"\\cell \\qc \\cell \\qc 6' 7\"\\cell \\intbl \\row}"},
      {"gone reference point: unlocatable marker in xml",
       [&] { return Xml([&](XmlCursor& xml) { goneReference.ExportXml(xml); }); },
       "<FieldMeasurements>\n\t<TriangulationMeasurements>\n\t\t<MarkerPoints>\n" + netXmlMarkers +
           "\t\t\t<MarkerPt>\n\t\t\t\t<ID>3</ID>\n\t\t\t\t<Description />\n\t\t\t\t<RefPt1>A</RefPt1>\n"
           "\t\t\t\t<Distance1>1.00</Distance1>\n\t\t\t\t<RefPt2 />\n\t\t\t\t<Distance2>2.00</Distance2>\n"
           "\t\t\t\t<Direction>R</Direction>\n\t\t\t</MarkerPt>\n"
           "\t\t</MarkerPoints>\n\t</TriangulationMeasurements>\n\t<After />\n</FieldMeasurements>\n"},
      {"escapes: TAB and line breaks do not split the tab text", [&] { return escapes.ExportText(kFeet, false); },
       "Station Line Increment: 100\r\n\r\n" + tabTitles + "{a\\\xC3\xA9}\tx;y\"z\" w  v\t0+0'\tLeft (N)\t1'\r\n"},
      {"escapes: sylk doubles semicolons, keeps quotes, writes Windows-1252",
       [&] { return escapes.ExportSylk(kFeet, false); },
       sylkHead + "B;Y3;X5\r\nC;Y1;X1;K\"Station Line Increment: 100\"\r\n" + sylkTitles +
           "C;Y3;X1;K\"{a\\\xE9}\"\r\nC;Y3;X2;K\"x;;y\"z\"\tw  v\"\r\nC;Y3;X3;K\"0+0'\"\r\nC;Y3;X4;K\"Left (N)\"\r\n"
           "C;Y3;X5;K\"1'\"\r\nE\r\n"},
      {"escapes: rtf escapes braces, backslashes and accents", [&] { return escapes.ExportRtf(kFeet, "{T}", false); },
       "{\\rtf1\\par \\{T\\}\\par \\par Station Line Increment: 100\\par \\par " + stationTitles + r5 + first +
           "\\{a\\\\\\u233?\\}\\cell \\ql x;y\"z\"\\tab w  v\\cell \\qc 0+0'\\cell \\qc Left (N)\\cell \\qc 1'\\cell "
           "\\intbl \\row}"},
      {"metric station xml", [&] { return Xml([&](XmlCursor& xml) { metric.ExportXml(xml, kMetres); }); },
       "<FieldMeasurements>\n\t<StationLine>\n\t\t<MarkerPoints>\n"
       "\t\t\t<MarkerPt>\n\t\t\t\t<ID>7</ID>\n\t\t\t\t<Description>Cap</Description>\n\t\t\t\t<Station>-1.52</"
       "Station>\n"
       "\t\t\t\t<Distance>2.50</Distance>\n\t\t\t\t<Direction>R</Direction>\n\t\t\t</MarkerPt>\n"
       "\t\t</MarkerPoints>\n\t</StationLine>\n\t<After />\n</FieldMeasurements>\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.text(), c.expected) << c.name;
}

// What a word processor shows of the tables: the cells in order, one row a line.
TEST_F(MeasurementExportsTest, TheRtfTablesReadBackAsTheirCells)
{
  // The plain text has a tab after each cell, the last of a row included, hence the tab before
  // each row's line break.
  EXPECT_EQ(richtext::RtfToPlainText(m_line.ExportRtf(kFeet, "Station Line Measurement Points", false)),
            "\nStation Line Measurement Points\n\nStation Line Increment: 100\n\n"
            "ID\tDescription\tStation\tDirection\tDistance\t\n"
            "1\tBlood\t2+15'\tLeft (N)\t3'\t\n2\tGlass\t-0+40'\tRight (S)\t2'\t\n3\t\t0+10'\tRight (S)\t0'\t\n");
  // With metric set, the stored metres appear unconverted although the scale is that of a foot
  // drawing.
  EXPECT_EQ(richtext::RtfToPlainText(m_net->ExportRtf(kFeet, "T", true)),
            "\nT\n\nID\tDescription\tRef Pt 1\tDistance 1\tRef Pt 2\tDistance 2\t\n"
            "1\tShoe\tA\t5 m\tB\t4.25 m\t\n2\tHat\tA\t3.5 m\tB\t2 m\t\n");
  // A value that holds RTF's own characters and a line break reads back as it was typed, in one cell.
  kStationLn line;
  line.SetIncrement(0);
  // The line feed comes back as a space, which keeps the description in one cell.
  AddPoint(line, "{\\field x}\xC3\xA9", "two\nlines", 0, kFoot);
  EXPECT_EQ(
      richtext::RtfToPlainText(line.ExportRtf(kFeet, "T", false)),
      "\nT\n\nID\tDescription\tStation\tDirection\tDistance\t\n{\\field x}\xC3\xA9\ttwo lines\t0'\tLeft (N)\t1'\t\n");
}

// With a resolution of 0 there is nothing to divide by when logical units turn into metres. The
// export must still finish, with 0.00 for both values and one message for each.
TEST_F(MeasurementExportsTest, AScaleWithoutResolutionGivesZeroMetresAfterTheMessage)
{
  const kDgmScale broken(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 0);
  kStationLn line;
  // Neither value is 0, so the zeros below stem from the scale; at 100 units a metre they would be
  // 5.00 and 3.00.
  AddPoint(line, "1", "", 500, 300);
  XmlCursor xml;
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 1; });
  MessageBoxRecorder boxes;
  line.ExportXml(xml, broken);
  // Put back before the assertions, because a failing ASSERT returns from the test at once and
  // would leave the replacement in force for later tests.
  SetMessageDisplayQuery(previous);
  // This export goes into an empty writer, without the FieldMeasurements element that Xml() adds,
  // so the path starts at StationLine.
  ASSERT_TRUE(xml.FindPath("/StationLine/MarkerPoints/MarkerPt"));
  ASSERT_TRUE(xml.FindChild("Station"));
  EXPECT_EQ(xml.ChildData(), "0.00");
  ASSERT_TRUE(xml.FindChild("Distance"));
  EXPECT_EQ(xml.ChildData(), "0.00");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Divisor is 0 at SCALE 1508", "Divisor is 0 at SCALE 1508"}));
}
}  // namespace
}  // namespace measurement_exports_test
