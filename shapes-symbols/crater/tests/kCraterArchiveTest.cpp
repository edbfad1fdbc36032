/*
 * Stores a labelled, rotated crater and reads it back, then looks at the raw bytes of its record.
 * One test goes through the archive's object form and compares state and bytes; the other calls
 * Serialize directly, so the record starts at byte 0 without a class tag.
 */
#include "afx/tests/ArchiveTestSupport.h"
#include "core/tables/SerialClassTable.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/shape/kShape.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>

namespace crater_archive_test {

class kCraterArchiveTest : public LineEditFixture {
protected:
  // A turned crater with three labels, its own colours and a dragged depth line.
  std::unique_ptr<kCrater> LabelledCrater()
  {
    auto crater = std::make_unique<kCrater>(SRect(-400, 300, 600, -300), 900.0);
    crater->Exec_Rotate(0.5);
    crater->SetAngle(0, 0.25);
    crater->SetAngle(2, std::numbers::pi);
    // Lines are derived from the angles, so they are rebuilt after both angles are set; the round
    // trip later compares their start points.
    crater->Exec_Rebuild();
    crater->Qry_Style().SetProfile(12);
    for (int i = 0; i < 3; ++i)
      Keyword(*crater, "SETCUSTOMTEXT", "label " + std::to_string(i), i);
    event_shapeAttrib colour(&m_context, "CUSTOMCOLORSET", "", "", "", 0x0000FF, 2, 0);
    crater->Ntfy_event(colour, m_machine);
    return crater;
  }
};

TEST_F(kCraterArchiveTest, ACraterRoundTripsByteForByteAndRebuildsItsLines)
{
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{}) << "registered as the class table lists it";
  const std::unique_ptr<kCrater> crater = LabelledCrater();
  const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(crater.get()); });
  std::unique_ptr<kShape> read;
  Load(bytes, [&](CArchive& ar) { read = ReadOwned<kShape>(ar); });
  auto* loaded = dynamic_cast<kCrater*>(read.get());
  ASSERT_NE(loaded, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded->Qry_CustomText(i), "label " + std::to_string(i));
    EXPECT_EQ(loaded->Qry_Angle(i), crater->Qry_Angle(i));
    ASSERT_NE(loaded->Qry_Line(i), nullptr) << "rebuilt on loading";
    EXPECT_EQ(loaded->Qry_Line(i)->Qry_Start(), crater->Qry_Line(i)->Qry_Start());
  }
  EXPECT_EQ(loaded->Qry_Depth(), 900.0);
  EXPECT_EQ(loaded->Qry_DepthColor(), 0x0000FF);
  EXPECT_EQ(loaded->Qry_LineWidth(), 12);
  // Storing the loaded crater again must give the same bytes, which also catches stored fields
  // that the getters above do not read.
  EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteObject(loaded); }), bytes);
}

TEST_F(kCraterArchiveTest, TheRecordOpensWithVersion1AndEndsWithTheColoursAndTheThreeTexts)
{
  const std::unique_ptr<kCrater> crater = LabelledCrater();
  const Bytes body = Store([&](CArchive& ar) { crater->Serialize(ar); });
  // Keeps the subtractions below in range: the furthest one reaches back 28 bytes from the end.
  ASSERT_GT(body.size(), 40u);
  EXPECT_EQ(body[0], 1) << "version byte";
  // Each text is a one-byte length and its characters: "label 2" last.
  const std::string tail(body.end() - 8, body.end());
  EXPECT_EQ(tail, std::string("\x07label 2"));
  // Before the texts: the depth colour, then the three texts of 8 bytes each.
  const std::size_t depthColourAt = body.size() - 3 * 8 - 4;
  // With 24 bytes of texts and 4 of colour, the colour starts 28 bytes from the end; 0x0000FF is
  // stored low byte first, so FF comes before 00.
  EXPECT_EQ(body[depthColourAt], 0xFF);
  EXPECT_EQ(body[depthColourAt + 1], 0x00);
}
}  // namespace crater_archive_test
