/*
 * Feeds small DXF texts to the importer and checks what comes back: the symbol's member shapes,
 * their geometry and styles, and the error and log text. A test puts its text together from group
 * pairs, passes it to the fixture's Import or OnlyMember, and checks the figure it gets through
 * OutlineOf or ClosedOf for null before using it. The message is read from the fixture's `error`
 * after the call. Distances in the files are feet unless a test sets the unit, and one foot is 100
 * logical units.
 */
#include "exchange/dxf/CDxfImporter.h"

#include "core/settings/ProfileAccess.h"
#include "exchange/dxf/DxfColorTable.h"
#include "exchange/dxf/tests/DxfImportFixture.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace dxf_test;

namespace {

// Rows compare the whole message, so it matters whether " (line N)" follows: a wrong line number,
// or one where none is due, fails the row.
const std::string kFormatError = "Import: Format error reading DXF file";
const std::string kNoShapes = "No shapes found in DXF file.";

// A LINE whose fourth group has the code line; in an ENTITIES section it is the file's line 11.
std::string BadCodeLine(const char* code)
{
  return Groups({"0", "LINE", "10", "0", "20", "0", code, "5", "11", "1", "21", "1"});
}

// A file's text and what its import must leave: `error` is empty on success, and `members` is 0
// when no symbol comes back.
struct ReaderCase {
  const char* name;
  std::string text;
  std::string error;
  std::size_t members;
};

TEST_F(DxfImportTest, ReadsTheFileAsGroupPairs)
{
  const std::string header = Groups({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "0", "ENDSEC"});
  const std::string tables = Groups({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2",
                                     "Walls", "62", "3", "0", "ENDTAB", "0", "ENDSEC"});
  const std::string circle = Groups({"0", "CIRCLE", "10", "1", "20", "1", "40", "1"});
  // The binary row gives its length, 24, because a plain C string would end at the first zero
  // byte. The files that do not open with the exact pair 0 and SECTION expect the message without
  // a line. A cut file is reported at its last line: with Line writing six pairs, 4 + 12 + 6 lines
  // make 22 and 8 + 12 make 20. A lone last line such as "abc" has no value line, so SplitDxfPairs
  // drops it before looking at its code, and the import succeeds.
  const std::vector<ReaderCase> cases = {
      {"an empty file", "", kFormatError, 0},
      {"a binary file", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x02", 24) + "SECTION", kFormatError, 0},
      {"SECTION with a trailing blank", "0\nSECTION \n2\nENTITIES\n" + Line("0", "0", "1", "1"), kFormatError, 0},
      {"a first pair of another code", "1\nSECTION\n" + EntitiesFile(Line("0", "0", "1", "1")), kFormatError, 0},
      {"header and tables without entities", header + tables + Groups({"0", "EOF"}), kNoShapes, 0},
      {"only MTEXT and DIMENSION",
       EntitiesFile(Groups({"0", "MTEXT", "1", "words", "0", "DIMENSION", "10", "1", "20", "1"})), kNoShapes, 0},
      {"an entity name in lower case", EntitiesFile(Groups({"0", "line", "10", "0", "20", "0", "11", "1", "21", "1"})),
       kNoShapes, 0},
      {"a code line with leading blanks", EntitiesFile("  0\nLINE\n 10\n0\n20\n0\n11\n1\n21\n1\n"), "", 1},
      {"a code line with trailing blanks", EntitiesFile("0 \nLINE\n10\t\n0\n20\n0\n11\n1\n21\n1\n"), "", 1},
      {"a code line of letters", EntitiesFile(BadCodeLine("abc")), kFormatError + " (line 11)", 0},
      {"an empty code line", EntitiesFile(BadCodeLine("")), kFormatError + " (line 11)", 0},
      {"a code past 16 bits", EntitiesFile(BadCodeLine("99999999999999")), kFormatError + " (line 11)", 0},
      {"a file cut inside ENTITIES",
       Groups({"0", "SECTION", "2", "ENTITIES"}) + Line("0", "0", "1", "1") +
           Groups({"0", "LINE", "8", "0", "10", "0"}),
       kFormatError + " (line 22)", 0},
      {"a file cut inside a block",
       Groups({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B"}) + Line("0", "0", "1", "1"),
       kFormatError + " (line 20)", 0},
      {"a file without EOF after ENDSEC",
       Groups({"0", "SECTION", "2", "ENTITIES"}) + Line("0", "0", "1", "1") + Groups({"0", "ENDSEC"}), "", 1},
      {"an odd last line that is no code", EntitiesFile(Line("0", "0", "1", "1")) + "abc", "", 1},
      {"a whole file without ENDSEC",
       Groups({"0", "SECTION", "2", "ENTITIES"}) + Line("0", "0", "1", "1") + Groups({"0", "EOF"}), "", 1},
      {"only the first ENTITIES section", EntitiesFile(Line("0", "0", "1", "1")) + EntitiesFile(circle), "", 1},
      {"an odd last line", EntitiesFile(Line("0", "0", "1", "1")) + "0", "", 1},
      {"every entity of the section", EntitiesFile(Line("0", "0", "1", "1") + circle + Line("2", "2", "3", "3")), "",
       3},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kRSymb> symbol = Import(c.text);
    EXPECT_EQ(error, c.error);
    // A null symbol counts as 0 members, so refused files and imported ones go through the same
    // check.
    EXPECT_EQ(symbol ? Members(*symbol).size() : 0u, c.members);
  }
}

TEST_F(DxfImportTest, AMissingFileNamesItsPath)
{
  // Calls the importer directly, since the fixture's Import starts from a file's text and here
  // there must be no file at the path.
  CDxfImporter importer;
  const std::string path = (folder / "absent.dxf").string();
  EXPECT_EQ(importer.Import(path, kFeetScale, 1, error), nullptr);
  EXPECT_EQ(error, "Error opening DXF file (" + path + ")");
}

TEST_F(DxfImportTest, ACommentDoesNotEndTheEntitysRecord)
{
  // SplitDxfPairs drops the 999 pair, so groups 11 and 21 are gathered into the same record as 10
  // and 20. If the record ended at the comment, the line would lose its end point.
  const kShape* shape =
      OnlyMember(EntitiesFile(Groups({"0", "LINE", "10", "1", "20", "2", "999", "a note", "11", "3", "21", "4"})));
  const olLn* line = OutlineOf<olLn>(shape);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Qry_Start(), SPoint(100, 200));
  EXPECT_EQ(line->Qry_End(), SPoint(300, 400)) << "groups after the comment belong to the line";
}

TEST_F(DxfImportTest, WindowsLineEndsImportAsUnixOnes)
{
  const std::string unix = EntitiesFile(Line("1.5", "2", "3", "4.25", Groups({"62", "1"})));
  std::string windows;
  // Puts a carriage return before each line end and changes nothing else. The reader must take it
  // off again, from code lines and value lines alike.
  for (const char c : unix)
    windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const olLn* fromUnix = OutlineOf<olLn>(OnlyMember(unix));
  ASSERT_NE(fromUnix, nullptr);
  // The points are copied before the next import, so the comparison does not depend on the first
  // shape outliving it.
  const SPoint start = fromUnix->Qry_Start();
  const SPoint end = fromUnix->Qry_End();
  const kShape* shape = OnlyMember(windows);
  const olLn* fromWindows = OutlineOf<olLn>(shape);
  ASSERT_NE(fromWindows, nullptr);
  EXPECT_EQ(fromWindows->Qry_Start(), start);
  EXPECT_EQ(fromWindows->Qry_End(), end);
  // Two imports that are wrong in the same way would still agree, so the start is also held
  // against a known number: 1.5 and 2 feet are 150 and 200 units.
  EXPECT_EQ(start, SPoint(150, 200));
  EXPECT_EQ(LineColour(*shape), COLORREF{0x0000FF});
}

struct UnitCase {
  const char* name;
  std::optional<int> unit;
  int length;
};

TEST_F(DxfImportTest, ValuesAreReadInTheImportUnit)
{
  // The line is 10 file units long. Ten metres are 32.808 feet, hence 3281; ten inches are 0.833
  // feet, hence 83; ten centimetres are 0.328 feet, hence 33, which shows that the result is
  // rounded and not cut off. The row without a unit has to stay first: it writes nothing, and a
  // setting written by an earlier row would still be in force.
  const std::vector<UnitCase> cases = {
      {"unset reads feet", std::nullopt, 1000},
      {"feet", 2, 1000},
      {"metres", 3, 3281},
      {"inches", 4, 83},
      {"centimetres", 5, 33},
      {"a unit outside 1 to 6 counts with factor 1, as metres do", 9, 3281},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unit) {
      // Stops the test when the setting cannot be written, as the row would otherwise measure the
      // unit of the row before it.
      ASSERT_TRUE(IniWriteInt("Import", "DxfWorldUnits", *c.unit));
    }
    const olLn* line = OutlineOf<olLn>(OnlyMember(EntitiesFile(Line("0", "0", "10", "0"))));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Qry_End().x - line->Qry_Start().x, c.length);
  }
}

TEST_F(DxfImportTest, AValueBeyondTheDrawingsRangeRefusesTheFile)
{
  // Set up before the imports, so that the log lines they write are there to be searched at the
  // end.
  const LogCapture log;
  // In the circle and ellipse rows the single values fit 32 bits and only their sum does not:
  // 21000000 feet are 2.1e9 units, and adding 6e7 for the radius or 1e8 for the axis passes
  // 2147483647. These rows therefore check the computed reach of the shape, not just the
  // conversion of one group.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a line end at 1e12 feet", Line("0", "0", "1e12", "0")},
      {"a coordinate that reads as infinity", Line("0", "inf", "1", "0")},
      {"an arc angle that is no number", Groups({"0", "ARC", "40", "1", "50", "nan", "51", "90"})},
      {"a circle reaching past the range", Groups({"0", "CIRCLE", "10", "21000000", "20", "0", "40", "600000"})},
      {"an ellipse axis end past the range",
       Groups({"0", "ELLIPSE", "10", "21000000", "20", "0", "11", "1000000", "21", "0", "40", "0.5"})},
  };
  for (const auto& [name, entity] : cases) {
    SCOPED_TRACE(name);
    // A good LINE stands before the bad entity, so a null symbol shows that the whole file is
    // refused and not only the entity with the bad value.
    EXPECT_EQ(Import(EntitiesFile(Line("0", "0", "1", "1") + entity)), nullptr);
    EXPECT_EQ(error, kFormatError);
  }
  // The user's message names neither group nor value; the log does. Only the first row's entry is
  // looked for, with the value written as it stands in the file.
  EXPECT_NE(log.Text().find("DXF group 11 value \"1e12\" lies outside"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("ERR"), std::string::npos);
}

// `groups` is added to a LINE. `ownMark` tells a colour from the entity's own group 62, which sets
// the mark, from a layer's colour, which does not.
struct ColourCase {
  const char* name;
  std::string groups;
  std::optional<COLORREF> colour;
  bool ownMark;
};

TEST_F(DxfImportTest, ShapesTakeTheirLayersColourThenTheirOwn)
{
  // Four layers: Green with colour 3, Plain with no group 62, and Off and Beyond with numbers on
  // either side of 0 to 255. The LAYER records stand directly in the section, without a TABLE pair
  // around them, and are still found.
  const std::string tables = Groups({"0",  "SECTION", "2", "TABLES", "0", "LAYER",  "2",  "Green", "62", "3",
                                     "6",  "DASHED",  "0", "LAYER",  "2", "Plain",  "0",  "LAYER", "2",  "Off",
                                     "62", "-1",      "0", "LAYER",  "2", "Beyond", "62", "300",   "0",  "ENDSEC"});
  // Read from a newly made line instead of written as a number, so the rows that expect the
  // default keep pace with a change to it.
  const std::optional<COLORREF> kindDefault = LineColour(kLnWrap(SPoint(0, 0), SPoint(1, 1), false, SPoint(0, 0)));
  ASSERT_NE(kindDefault, std::optional<COLORREF>(0)) << "black must tell a coloured line from a default one";
  // Three outcomes are kept apart here. A group 62 on the entity decides alone, even when its
  // number is outside the table and gives black. Without one, the layer's number decides, and a
  // layer that is listed but has no usable number gives black. A layer name that is not found,
  // which includes one differing only in case, leaves the line as it was made. Of 62/1 and 62/5
  // the later wins, since the record keeps the last group of a code.
  const std::vector<ColourCase> cases = {
      {"number 7 is black", Groups({"62", "7"}), 0x000000, true},
      {"number 255 is black", Groups({"62", "255"}), 0x000000, true},
      {"number 1 is red, stored with red in the low byte", Groups({"62", "1"}), 0x0000FF, true},
      {"number 0 is black", Groups({"62", "0"}), 0x000000, true},
      {"number 256 is black, not the layer's", Groups({"8", "Green", "62", "256"}), 0x000000, true},
      {"the second of two numbers wins", Groups({"62", "1", "62", "5"}), 0xFF0000, true},
      {"a layer of colour 3 is green", Groups({"8", "Green"}), 0x00FF00, false},
      {"a layer without a colour is black", Groups({"8", "Plain"}), 0x000000, false},
      {"a layer of a negative colour is black", Groups({"8", "Off"}), 0x000000, false},
      {"a layer of a colour above 255 is black", Groups({"8", "Beyond"}), 0x000000, false},
      {"a layer name compares with case", Groups({"8", "green"}), kindDefault, false},
      {"a layer missing from the table keeps the kind's default", Groups({"8", "Nowhere"}), kindDefault, false},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = tables + EntitiesFile(Line("0", "0", "1", "1", c.groups));
    const kShape* shape = OnlyMember(file);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(LineColour(*shape), c.colour);
    EXPECT_EQ(shape->Qry_StateFlag(CDxfImporter::kOwnColourMark) != 0, c.ownMark);
  }
}

struct TableCase {
  const char* name;
  int number;
  COLORREF colour;
};

// A plain TEST, as the lookup takes a number and needs no file or settings. The colours are
// COLORREF values with red in the low byte, so a table with red and blue swapped fails. The last
// two rows lie one step outside 0 to 255 on either side.
TEST(DxfColorTableTest, OneEntryOfEveryBlockOfTen)
{
  const std::vector<TableCase> cases = {
      {"8", 8, 0x414141},     {"13", 13, 0x7E7EBD},   {"27", 27, 0x454E68},   {"35", 35, 0x566B81},
      {"41", 41, 0xAAEAFF},   {"56", 56, 0x006868},   {"63", 63, 0x7EBDAD},   {"72", 72, 0x00BD5E},
      {"89", 89, 0x354F3B},   {"95", 95, 0x568156},   {"104", 104, 0x1F8100}, {"118", 118, 0x274F00},
      {"121", 121, 0xEAFFAA}, {"130", 130, 0xFFFF00}, {"146", 146, 0x684E00}, {"153", 153, 0xBD9D7E},
      {"162", 162, 0xBD2E00}, {"177", 177, 0x684545}, {"185", 185, 0x815660}, {"199", 199, 0x4F3542},
      {"203", 203, 0xBD7EAD}, {"214", 214, 0x810081}, {"226", 226, 0x4E0068}, {"231", 231, 0xD4AAFF},
      {"248", 248, 0x13004F}, {"254", 254, 0xBEBEBE}, {"below 0", -1, 0},     {"above 255", 256, 0},
  };
  for (const TableCase& c : cases)
    EXPECT_EQ(DxfColorTable(c.number), c.colour) << c.name;
}

TEST_F(DxfImportTest, ArcsNearlyAllRoundBecomeCircles)
{
  struct ArcCase {
    const char* name;
    const char* start;
    const char* end;
    bool circle;
    SPoint startPoint;
    SPoint endPoint;
  };
  // Centre (5, 5) and radius 10 become (500, 500) and 1000. Going clockwise from the start, 359
  // and 0 lie one degree after 0 and 1, which is under the limit of two, so these arcs become
  // circles; from 0 to 1 the way round is 359 degrees and the arc stays. One degree up the circle
  // is 1000 times sin 1, about 17, hence y 517. A start of 0.4 degrees would lie at y 507 if the
  // fraction counted, but 500 is expected.
  const std::vector<ArcCase> cases = {
      {"0 to 359 degrees", "0", "359", true, {}, {}},
      {"1 to 0 degrees", "1", "0", true, {}, {}},
      {"0 to 1 degree stays an arc", "0", "1", false, SPoint(1500, 500), SPoint(1500, 517)},
      {"0 to 360 degrees has equal ends", "0", "360", false, SPoint(1500, 500), SPoint(1500, 500)},
      {"0.4 degrees is taken as 0", "0.4", "90", false, SPoint(1500, 500), SPoint(500, 1500)},
      {"-90 degrees is 270", "-90", "0", false, SPoint(500, -500), SPoint(1500, 500)},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const kShape* shape =
        OnlyMember(EntitiesFile(Groups({"0", "ARC", "10", "5", "20", "5", "40", "10", "50", c.start, "51", c.end})));
    if (c.circle) {
      const cfCirc* circle = ClosedOf<cfCirc>(shape);
      ASSERT_NE(circle, nullptr);
      EXPECT_EQ(circle->Qry_FigureCenter(), SPoint(500, 500));
      EXPECT_EQ(circle->Qry_Radius(), 1000.0);
      // A circle has no end points to compare, which is why the circle rows leave both points
      // empty.
      continue;
    }
    const olArc* arc = OutlineOf<olArc>(shape);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Qry_Type(), 2);
    EXPECT_EQ(arc->Qry_CenterPoint(), SPoint(500, 500));
    EXPECT_EQ(arc->Qry_Start(), c.startPoint);
    EXPECT_EQ(arc->Qry_End(), c.endPoint);
  }
}

TEST_F(DxfImportTest, CirclesAndEllipses)
{
  const cfCirc* point =
      ClosedOf<cfCirc>(OnlyMember(EntitiesFile(Groups({"0", "CIRCLE", "10", "2", "20", "3", "40", "0"}))));
  ASSERT_NE(point, nullptr) << "a circle of radius 0 still makes a shape";
  EXPECT_EQ(point->Qry_FigureCenter(), SPoint(200, 300));

  struct EllipseCase {
    const char* name;
    const char* axisX;
    const char* axisY;
    double rotation;
  };
  // The axis end lies 10 feet from the centre, so the full width is 2 times 1000 and the ratio 0.5
  // makes the height 1000. The upright row expects the same width and height: they are measured
  // along the ellipse's own axes, and only the rotation, a quarter turn, differs.
  const std::vector<EllipseCase> cases = {
      {"a horizontal major axis", "10", "0", 0.0},
      {"an upright major axis", "0", "10", std::acos(-1.0) / 2},
  };
  for (const EllipseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cfEllip* ellipse = ClosedOf<cfEllip>(OnlyMember(
        EntitiesFile(Groups({"0", "ELLIPSE", "10", "1", "20", "1", "11", c.axisX, "21", c.axisY, "40", "0.5"}))));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->Qry_Width(), 2000);
    EXPECT_EQ(ellipse->Qry_Height(), 1000);
    EXPECT_NEAR(ellipse->Qry_Rotation(), c.rotation, 1e-6);
    EXPECT_EQ(ellipse->Qry_FigureCenter(), SPoint(100, 100));
  }
  // The ellipse is the file's only entity, so when it makes no shape the import reports that
  // nothing was found. This is not a format error: the file itself is well formed.
  for (const char* ratio : {"0", "-0.5"}) {
    EXPECT_EQ(Import(EntitiesFile(Groups({"0", "ELLIPSE", "11", "10", "21", "0", "40", ratio}))), nullptr) << ratio;
    EXPECT_EQ(error, kNoShapes);
  }
  // Groups 11 and 21 are absent and read as 0, which leaves a major axis without length.
  EXPECT_EQ(Import(EntitiesFile(Groups({"0", "ELLIPSE", "10", "1", "20", "1", "40", "0.5"}))), nullptr)
      << "a zero axis";
}

// Each item of `coordinates` is a ready run of code and value lines, not a single number, so a row
// can put y before x or slip in a bulge. `extra` goes ahead of the vertices, where the entity's
// own groups such as the width belong.
std::string LwPolyline(const char* flags, std::initializer_list<const char*> coordinates, const std::string& extra = {})
{
  std::string text = Groups({"0", "LWPOLYLINE", "70", flags}) + extra;
  for (const char* coordinate : coordinates)
    text += coordinate;
  return text;
}

// `kind` picks the figure to look for: "polygon", "path" or, for other text, a straight line.
// `segments` is compared for the first two only.
struct PolylineCase {
  const char* name;
  std::string entities;
  const char* kind;
  std::size_t segments;
};

TEST_F(DxfImportTest, PolylinesByTheirVertices)
{
  const std::string vertex = "0\nVERTEX\n";
  // A closed polyline has as many sides as vertices, an open one a segment less: three vertices
  // make a polygon of 3, four make a path of 3. In the POLYLINE row five VERTEX records leave
  // three corners, because the one with flags 16 is passed by and the last equals the one before
  // it. The row with a single vertex has a LINE after it, and that line must be the one shape
  // found.
  const std::vector<PolylineCase> cases = {
      {"closed with three vertices", LwPolyline("1", {"10\n0\n20\n0\n", "10\n1\n20\n0\n", "10\n1\n20\n1\n"}), "polygon",
       3},
      {"closed with two vertices", LwPolyline("1", {"10\n0\n20\n0\n", "10\n1\n20\n0\n"}), "line", 1},
      {"open with two vertices", LwPolyline("0", {"10\n0\n20\n0\n", "10\n1\n20\n0\n"}), "line", 1},
      {"open with four vertices",
       LwPolyline("0", {"10\n0\n20\n0\n", "10\n1\n20\n0\n", "10\n1\n20\n1\n", "10\n0\n20\n1\n"}), "path", 3},
      {"bulges are ignored", LwPolyline("0", {"10\n0\n20\n0\n42\n1\n", "10\n1\n20\n0\n42\n1\n", "10\n1\n20\n1\n"}),
       "path", 2},
      {"y before x", LwPolyline("0", {"20\n0\n10\n0\n", "20\n0\n10\n1\n", "20\n1\n10\n1\n"}), "path", 2},
      {"a repeated vertex is kept once",
       LwPolyline("0", {"10\n0\n20\n0\n", "10\n0\n20\n0\n", "10\n1\n20\n0\n", "10\n1\n20\n1\n"}), "path", 2},
      {"one vertex makes nothing but does not stop the file",
       LwPolyline("0", {"10\n0\n20\n0\n"}) + Line("0", "0", "1", "1"), "line", 1},
      {"a POLYLINE passes flags 16 and keeps 17",
       Groups({"0", "POLYLINE", "70", "1"}) + vertex + "10\n0\n20\n0\n" + vertex + "10\n5\n20\n5\n70\n16\n" + vertex +
           "10\n1\n20\n0\n70\n17\n" + vertex + "10\n1\n20\n1\n" + vertex + "10\n1\n20\n1\n0\nSEQEND\n",
       "polygon", 3},
  };
  for (const PolylineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const kShape* shape = OnlyMember(EntitiesFile(c.entities));
    if (std::string(c.kind) == "polygon") {
      const cfPolyg* polygon = ClosedOf<cfPolyg>(shape);
      ASSERT_NE(polygon, nullptr);
      EXPECT_EQ(polygon->Qry_Sides().size(), c.segments);
    } else if (std::string(c.kind) == "path") {
      const olPolyArc* path = OutlineOf<olPolyArc>(shape);
      ASSERT_NE(path, nullptr);
      ASSERT_EQ(path->Qry_Parts().size(), c.segments);
      for (const auto& part : path->Qry_Parts())
        EXPECT_EQ(part->Qry_Type(), 0) << "straight";
      // The path rows all begin at the origin, so this also fails when a path loses its first
      // vertex or runs backwards.
      EXPECT_EQ(path->Qry_Start(), SPoint(0, 0));
    } else {
      ASSERT_NE(OutlineOf<olLn>(shape), nullptr);
    }
  }
}

TEST_F(DxfImportTest, APolylineWithoutSeqendLetsTheNextEntityImport)
{
  // With neither SEQEND nor group 70, the three vertices make an open path.
  // CollectPolylineVertices passes the LINE record by, taking no vertex from it, and the importer
  // must still come to that LINE as an entity of its own.
  const std::string polyline = Groups({"0",  "POLYLINE", "0",  "VERTEX", "10", "0",      "20", "0", "0",  "VERTEX",
                                       "10", "2",        "20", "0",      "0",  "VERTEX", "10", "2", "20", "2"});
  const std::unique_ptr<kRSymb> symbol = Import(EntitiesFile(polyline + Line("5", "5", "6", "6")));
  ASSERT_NE(symbol, nullptr);
  const std::vector<const kShape*> members = Members(*symbol);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_NE(OutlineOf<olPolyArc>(members[0]), nullptr);
  const olLn* line = OutlineOf<olLn>(members[1]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Qry_Start(), SPoint(500, 500));
}

TEST_F(DxfImportTest, APolylinesWidthBecomesItsProfile)
{
  // Three vertices in one string; LwPolyline appends it unchanged, so it goes in as a single item.
  const std::string square = "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n";
  // Half a foot is 50 units. Group 43 wins over group 40 when both are present. A width of -0.01
  // feet is -1 unit, which would turn into 65535 if it were put into a 16-bit WORD unchecked, so
  // no profile is expected there.
  const std::vector<std::pair<std::string, std::optional<WORD>>> cases = {
      {LwPolyline("0", {square.c_str()}, Groups({"43", "0.5"})), 50},
      {LwPolyline("0", {square.c_str()}, Groups({"40", "0.25"})), 25},
      {LwPolyline("0", {square.c_str()}, Groups({"40", "0.25", "43", "0.5"})), 50},
      {LwPolyline("0", {square.c_str()}, Groups({"43", "-0.01"})), std::nullopt},
      {LwPolyline("0", {square.c_str()}), std::nullopt},
      {Groups({"0", "POLYLINE", "40", "0.75", "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "1", "20", "1",
               "0", "SEQEND"}),
       75},
  };
  for (const auto& [entities, expected] : cases) {
    SCOPED_TRACE(entities);
    const kShape* shape = OnlyMember(EntitiesFile(entities));
    ASSERT_NE(shape, nullptr);
    WORD width = 0;
    const bool set = shape->Qry_Style().Qry_Profile(width);
    // `width` has a meaning only when the query succeeds. The optional keeps "no profile of its
    // own" apart from a profile of 0.
    EXPECT_EQ(set ? std::optional<WORD>(width) : std::nullopt, expected);
  }
}

TEST_F(DxfImportTest, TheSymbolOwnsTheShapesWithTheTextStyleAtTheOrigin)
{
  const std::unique_ptr<kRSymb> symbol = Import(
      EntitiesFile(Line("100", "200", "110", "250") + Groups({"0", "CIRCLE", "10", "120", "20", "230", "40", "5"})));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(Members(*symbol).size(), 2u);
  // The shapes reach from x 100, the line's start, to 125, the circle's centre 120 plus its radius
  // 5, and from y 200 to 250. That is 2500 by 5000 units with the top left corner moved to the
  // origin; y grows upward, so the bottom is negative.
  const SRect bounds = symbol->Qry_Bounds();
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  // The bounds reach one logical unit past the shapes on every side.
  EXPECT_EQ(bounds.right, 2502) << "from x 100 to 125 feet";
  EXPECT_EQ(bounds.bottom, -5002) << "from y 200 to 250 feet";

  // The text settings are read from the symbol's own style, not from a member's.
  const ksText* text = symbol->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  LOGFONT font;
  ASSERT_TRUE(text->Qry_Font(font));
  EXPECT_EQ(font.lfHeight, -140);
  EXPECT_EQ(font.lfCharSet, 1);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  // Both start at 9, which is neither expected value, so a query that reports success without
  // writing anything is caught.
  BYTE horizontal = 9;
  BYTE vertical = 9;
  ASSERT_TRUE(text->Qry_HorzAlign(horizontal) && text->Qry_VertAlign(vertical));
  EXPECT_EQ(horizontal, 0);
  EXPECT_EQ(vertical, 1);
  viColor colour;
  ASSERT_TRUE(text->Qry_TextColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0u);
  const kStyle& style = symbol->Qry_Style();
  EXPECT_NE(style.Qry_FlagBits() & kStyle::kFlagNoFill, 0) << "no fill";
  // Starts at 1 for the same reason: the expected 0 has to come from the style.
  WORD profile = 1;
  EXPECT_TRUE(style.Qry_Profile(profile));
  EXPECT_EQ(profile, 0);
}

}  // namespace
