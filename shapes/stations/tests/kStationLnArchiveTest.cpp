/*
 * Checks what a station line writes to an archive, what it takes back, and how it picks up points
 * from an LTI text file. The archive tests serialize a line into bytes, compare or edit those
 * bytes, then load them into a second line. Loading and broadcasts also read the print setting
 * from the profile, so a temporary profile has to be in place before they run. The import tests
 * write a small file to a temporary folder and pass its path to the line under test.
 */
#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "core/display/viColor.h"
#include "geometry/kDgmScale.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/tests/ArchiveBytes.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kstationln_archive_test {
using archive_bytes::Bytes;
using archive_bytes::Load;
using archive_bytes::Put;
using archive_bytes::PutText;
using archive_bytes::Stored;
// The formatting tests for an equal scale count 100 logical units to the foot: 21500 units read as
// 215 feet.
const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// Spells out the layout byte by byte, because lines already saved can be read only while order and
// widths stay the same.
TEST(kStationLnArchiveTest, TheLineStoresItsLettersGeometryAndOwnedPoints)
{
  const TempProfile profile;
  kStationLn line(SPoint(40000, 5), 0.5, 0.25);
  line.SetIncrement(50);
  line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(120, -36, "7", "Blood stain"));
  line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(-5, 4, "", "x"));
  const Bytes stored = Stored([&](CArchive& ar) { line.Serialize(ar); });

  Bytes expected{1};
  // The base part comes from kShape itself, so this test pins what the line adds and not the
  // layout of the base class.
  const Bytes shapePart = Stored([&](CArchive& ar) { line.kShape::Serialize(ar); });
  expected.insert(expected.end(), shapePart.begin(), shapePart.end());
  expected.insert(expected.end(), {'E', 'W', 'N', 'S', 0});
  // 40000 is 0x9C40, low byte first, and exceeds the 32767 that a signed 16-bit coordinate could
  // hold.
  expected.insert(expected.end(), {0, 0x40, 0x9C, 0, 0, 5, 0, 0, 0});  // tag 0: 32-bit coordinates
  Put(expected, 0.5);
  Put(expected, 0.25);
  // The lengths were not set above, so these are the defaults: 5500 ahead, then 500 behind.
  Put<std::int32_t>(expected, 5500);
  Put<std::int32_t>(expected, 500);
  Put<WORD>(expected, 50);
  // The point count comes before the points.
  Put<WORD>(expected, 2);
  // The first point with its class record, the second with a reference to the class.
  Put<WORD>(expected, 0xFFFF);
  // After the 0xFFFF new-class tag come the schema, 1, and the length of the class name, 10
  // characters, which has no terminator.
  Put<WORD>(expected, 1);
  Put<WORD>(expected, 10);
  expected.insert(expected.end(), {'k', 'S', 't', 'a', 't', 'i', 'o', 'n', 'P', 't'});
  expected.push_back(1);
  Put<std::int32_t>(expected, 120);
  Put<std::int32_t>(expected, -36);
  PutText(expected, "7");
  PutText(expected, "Blood stain");
  // The high bit marks a class reference and the rest is its index. The class record took index 1
  // and the first point index 2, so the second point names its class with 0x8001.
  Put<WORD>(expected, 0x8001);
  expected.push_back(1);
  Put<std::int32_t>(expected, -5);
  Put<std::int32_t>(expected, 4);
  PutText(expected, "");
  PutText(expected, "x");
  EXPECT_EQ(stored, expected);

  kStationLn loaded;
  // This point must be gone after loading: the size of 2 below would be 3 if loading appended.
  loaded.Qry_StationPoints().push_back(std::make_unique<kStationPt>(1, 1, "old", ""));
  Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.Qry_Origin(), SPoint(40000, 5));
  EXPECT_DOUBLE_EQ(loaded.Qry_Angle(), 0.5);
  EXPECT_DOUBLE_EQ(loaded.Qry_SecondValue(), 0.25);
  EXPECT_EQ(loaded.Qry_Increment(), 50);
  ASSERT_EQ(loaded.Qry_StationPoints().size(), 2u);
  EXPECT_EQ(loaded.Qry_StationPoints()[0]->Qry_DisplayText(), "7 - Blood stain");
  EXPECT_EQ(loaded.Qry_StationPoints()[1]->Qry_Station(), -5);
  // Once loaded (the style repainted, the print flag set), the line stores what it reads.
  const Bytes again = Stored([&](CArchive& ar) { loaded.Serialize(ar); });
  kStationLn reloaded;
  Load(again, [&](CArchive& ar) { reloaded.Serialize(ar); });
  // The comparison is with the second writing, not the first, since loading itself changes the
  // style and a flag.
  EXPECT_EQ(Stored([&](CArchive& ar) { reloaded.Serialize(ar); }), again);
}

TEST(kStationLnArchiveTest, APointNamedTwiceIsRefused)
{
  const TempProfile profile;
  kStationLn line;
  line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(1, 2, "a", ""));
  line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(3, 4, "b", ""));
  Bytes bytes = Stored([&](CArchive& ar) { line.Serialize(ar); });
  // The second entry becomes a reference to the first point (object index 2) instead of a new point.
  const Bytes second{0x01, 0x80, 1, 3, 0, 0, 0, 4, 0, 0, 0, 1, 'b', 0};
  // Makes sure the tail is the second point before it is cut: class reference, leading 1, station
  // 3, offset 4, the text "b" and an empty text, 14 bytes in all. A layout change then fails here
  // and not in a confusing way later.
  ASSERT_TRUE(std::equal(second.begin(), second.end(), bytes.end() - second.size()));
  // The stored count stays 2, so the reader still looks for a second entry.
  bytes.resize(bytes.size() - second.size());
  bytes.insert(bytes.end(), {0x02, 0x80});
  kStationLn loaded;
  try {
    Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ADD_FAILURE() << "loaded";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
  }
  // Loading does not roll back: the point read before the exception stays in the line.
  EXPECT_EQ(loaded.Qry_StationPoints().size(), 1u);
}

TEST(kStationLnArchiveTest, LoadingTakesThePrintBitsFromTheSettingAndRepaintsAColourlessStyle)
{
  kStationLn line;
  // The line is stored with its print bits set, yet the first case expects 0 after loading, which
  // shows that the setting wins over the line that was saved.
  line.SetMarkers(true);
  const Bytes stored = Stored([&](CArchive& ar) { line.Serialize(ar); });
  struct Case {
    const char* name;
    const char* profile;
    BYTE bits;
    bool suppressed;
  };
  const Case cases[] = {
      {"markers off", "", 0, true},
      {"markers on", "[PrintMeasurements]\nInclFmMarkers=1\n", 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile must exist before the load, which is when the setting is read. Its scope is one
    // pass, so the next case starts from its own text.
    const TempProfile profile(c.profile);
    kStationLn loaded;
    Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.Qry_PrintOptions(), c.bits);
    EXPECT_EQ(loaded.Qry_Flag(1, ShapeFlag::kSuppressPrint) != 0, c.suppressed);
    viColor colour;
    ASSERT_TRUE(loaded.Qry_Style().Qry_LineColor(colour));
    EXPECT_EQ(colour.Qry_RGB(), RGB(0, 0, 255));
    viColor fill;
    ASSERT_TRUE(loaded.Qry_Style().Qry_FillColor(fill));
    EXPECT_EQ(fill.Qry_RGB(), RGB(255, 255, 255));
  }
}

TEST(kStationLnArchiveTest, BroadcastsReReadThePrintSetting)
{
  const TempProfile profile("[PrintMeasurements]\nInclFmMarkers=1\n");
  kBroadcastResources resources;
  for (const char* key : {"FMPRINT_MARKERS", "OPTCHANGE"}) {
    SCOPED_TRACE(key);
    kStationLn line;
    // Starts from the opposite state, so the cleared flag below proves that the broadcast changed
    // it.
    line.SetFlag(1, ShapeFlag::kSuppressPrint, true);
    // The broadcast carries "0" but the bits become 6: the key only triggers a new read, and the
    // profile supplies the value.
    line.Ntfy_broadcast(key, "0", resources);
    EXPECT_EQ(line.Qry_PrintOptions(), 6);
    EXPECT_EQ(line.Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u);
  }
  kStationLn other;
  other.Ntfy_broadcast("SCALE_POST_CHANGE", "", resources);
  // The profile asks for markers, so 0 shows that neither construction nor this other key reads
  // the setting.
  EXPECT_EQ(other.Qry_PrintOptions(), 0);
}

class LtiImportTest : public ::testing::Test {
protected:
  std::string Write(const std::string& text)
  {
    const std::string path = (m_folder.Path() / "raw.lti").string();
    // Binary mode keeps the line endings as given. The stream is a temporary, so the file is
    // flushed and closed before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  TempFolder m_folder{"lti"};
  FakeStringTable m_strings;
};

// Of five lines two count. The header, the lower-case "pt" and the line without Y are skipped,
// while quoted and bare descriptions and both kinds of line ending are accepted.
TEST_F(LtiImportTest, PtLinesWithBothValuesBecomePoints)
{
  const std::string path = Write(
      "HEADER,X=1,Y=2\r\n"
      "PT=7,X=-3,Y=120,DESC=\"Blood stain\"\r\n"
      "pt=8,X=1,Y=1\r\n"
      "PT=9,X=4\r\n"
      "PT=10,X=2.5,Y=-7,DESC=Caf\xE9\n");
  kStationLn line;
  line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(1, 1, "kept", ""));
  std::string error;
  ASSERT_TRUE(line.ImportLtiFile(path, kFeet, error));
  EXPECT_TRUE(error.empty());
  const auto& points = line.Qry_StationPoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0]->GetId(), "kept");
  EXPECT_EQ(points[1]->Qry_Station(), kFeet.UnitsToLogical(120, kDgmScale::kFoot));
  // X grows to the right and offsets to the left, so the sign turns: X=-3 gives offset 3, and
  // X=2.5 gives -2.5.
  EXPECT_EQ(points[1]->Qry_Offset(), kFeet.UnitsToLogical(3, kDgmScale::kFoot));
  EXPECT_EQ(points[1]->GetId(), "7");
  EXPECT_EQ(points[1]->GetDescription(), "Blood stain");
  EXPECT_EQ(points[2]->Qry_Offset(), -kFeet.UnitsToLogical(2.5, kDgmScale::kFoot));
  EXPECT_EQ(points[2]->Qry_Station(), kFeet.UnitsToLogical(-7, kDgmScale::kFoot));
  // The byte E9 in the file arrives as the two UTF-8 bytes C3 A9.
  EXPECT_EQ(points[2]->GetDescription(), "Caf\xC3\xA9");
}

TEST_F(LtiImportTest, AFileWithoutPointsAddsNothing)
{
  kStationLn line;
  std::string error;
  // The first line fails on its lower-case key, the second on its missing X.
  EXPECT_FALSE(line.ImportLtiFile(Write("pt=8,X=1,Y=1\nPT=9,Y=4\n"), kFeet, error));
  EXPECT_TRUE(line.Qry_StationPoints().empty());
}

TEST_F(LtiImportTest, AFileThatCannotBeOpenedGivesTheErrorText)
{
  m_strings.Set(5584, "Error opening LTI file ");
  kStationLn line;
  std::string error;
  const std::string path = (m_folder.Path() / "missing.lti").string();
  EXPECT_FALSE(line.ImportLtiFile(path, kFeet, error));
  // The path is appended directly, so the space between text and path has to come from the string
  // resource.
  EXPECT_EQ(error, "Error opening LTI file " + path);
}
}  // namespace kstationln_archive_test
