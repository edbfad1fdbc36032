#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/metafiles/Metafile.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/LineShapesStartup.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IStructDimLine.h"
#include "shapes/tests/PixelMapping.h"
#include "structures/structure/scStructure.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/FakeStructDimLine.h"
#include "structures/tests/StructureFixtures.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace scstructure_dim_lines_test {
using namespace structure_fixtures;

class StructureLinesOnScreenTest : public ::testing::Test {
protected:
  StructureLinesOnScreenTest()
  {
    MapOneUnitAPixelYUp(m_dc);
    m_dc.SetFeedbackSurface(&m_surface);
  }

  // The entries of the log that start with the word.
  std::vector<std::string> Logged(const std::string& word) const
  {
    std::vector<std::string> found;
    for (const std::string& entry : m_log)
      if (entry.rfind(word + " ", 0) == 0)
        found.push_back(entry.substr(word.size() + 1));
    return found;
  }

  DimLineLog m_log;
  ScopedFakeDimLines m_maker{m_log};
  FakeFeedbackSurface m_surface;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
};

// The print flags choose exterior or interior lines or both.
struct PrintCase {
  const char* name;
  BYTE flags;
  std::size_t printed;
  bool outerOnly;
  bool innerOnly;
};

class PrintedDimLinesTest : public StructureLinesOnScreenTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintedDimLinesTest, ThePrintFlagsChooseTheLinesAndEachKeyPrintsOnce)
{
  const PrintCase& c = GetParam();
  const std::unique_ptr<scStructure> room = ThickRoom();
  room->SetPrintFlags(c.flags);
  room->Draw_Background(m_dc);
  const std::vector<std::string> printed = Logged("print");
  EXPECT_EQ(printed.size(), c.printed);
  // The outer lines are as long as the room's outside: 1020 or 620.
  const kDgmScale scale;
  for (const std::string& key : printed) {
    const bool outer = key.ends_with(" " + scale.FormatLength(1020)) || key.ends_with(" " + scale.FormatLength(620));
    if (c.outerOnly) {
      EXPECT_TRUE(outer) << key;
    }
    if (c.innerOnly) {
      EXPECT_FALSE(outer) << key;
    }
  }
  EXPECT_TRUE(room->Qry_DimLines().empty()) << "the printed set is not kept";
}

INSTANTIATE_TEST_SUITE_P(Flags, PrintedDimLinesTest,
                         ::testing::Values(PrintCase{"none", 0, 0, false, false},
                                           PrintCase{"exterior", scStructure::kPrintExterior, 4, true, false},
                                           // The inside width and height each show twice: once.
                                           PrintCase{"interior", scStructure::kPrintInterior, 2, false, true},
                                           PrintCase{"both", 3, 6, false, false}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

TEST_F(StructureLinesOnScreenTest, TwoLinesWithTheSameKeyPrintAndShowOnce)
{
  std::vector<std::unique_ptr<kShape>> one;
  one.push_back(MakeWall(SPoint(0, 0), SPoint(1000, 0)));
  scStructure single(std::move(one));
  single.Qry_Style().SetProfile(kThickness);
  single.Exec_Recalc();
  single.SetPrintFlags(3);
  single.Draw_Background(m_dc);
  EXPECT_EQ(Logged("print").size(), 1U) << "both faces measure the same: one key";

  single.Draw_Handles(m_dc);
  ASSERT_EQ(single.Qry_DimLines().size(), 2U);
  EXPECT_EQ(Logged("xor").size(), 1U);
  EXPECT_TRUE(single.Qry_DimLines()[0]->Qry_LabelDrawn());
  EXPECT_FALSE(single.Qry_DimLines()[1]->Qry_LabelDrawn());
}

TEST_F(StructureLinesOnScreenTest, HandlesShowTheStructuresLinesAndErasingTakesOffExactlyThose)
{
  const std::unique_ptr<scStructure> room = ThickRoom();
  room->Draw_Handles(m_dc);
  ASSERT_EQ(room->Qry_DimLines().size(), 8U);
  const std::vector<std::string> shown = Logged("xor");
  EXPECT_EQ(shown.size(), 6U) << "the inside width and height show once each";
  m_log.clear();
  room->Exec_EraseAllDimLines(m_dc);
  EXPECT_EQ(Logged("xor"), shown) << "painting the same lines again erases them";
  m_log.clear();
  room->Exec_EraseAllDimLines(m_dc);
  EXPECT_TRUE(m_log.empty()) << "nothing is left to erase";
  // Lines are a cache: a recalculation drops them.
  room->Exec_Recalc();
  EXPECT_TRUE(room->Qry_DimLines().empty());
}

TEST_F(StructureLinesOnScreenTest, AWallShowsItsOwnLinesAndThoseEndingAtIt)
{
  const std::unique_ptr<scStructure> room = ThickRoom();
  const seWall& bottom = *WallsOf(*room)[0];
  const scStructure::DimLineRefs own = room->Qry_WallDimLines(bottom, m_dc, false, true);
  ASSERT_EQ(own.size(), 2U);
  for (IStructDimLine* line : own)
    EXPECT_EQ(line->Qry_LineShape().Qry_Property(IStructDimLine::kWallId), bottom.Qry_IdText());
  // The side walls' inner lines end at the bottom wall's inner face.
  const scStructure::DimLineRefs touching = room->Qry_WallDimLines(bottom, m_dc, true, false);
  EXPECT_EQ(touching.size(), 2U);
  for (IStructDimLine* line : touching)
    EXPECT_NE(line->Qry_LineShape().Qry_Property(IStructDimLine::kWallId), bottom.Qry_IdText());
}

// The texts of the text records of an old-style metafile, in order.
std::vector<std::string> MetafileTexts(const std::vector<BYTE>& wmf)
{
  constexpr std::uint32_t kExtTextOut = 0x0A32;
  const auto word = [&wmf](std::size_t at) { return static_cast<std::uint32_t>(wmf[at] | (wmf[at + 1] << 8)); };
  std::vector<std::string> texts;
  // The header is nine words; a record starts with its size in words (two words) and its function,
  // and a text record goes on with y, x, the text's length and the options, the clip rectangle when
  // the options name one, then the text.
  for (std::size_t at = 18; at + 6 <= wmf.size();) {
    const std::size_t size = static_cast<std::size_t>(word(at) | (word(at + 2) << 16)) * 2;
    if (size < 6 || at + size > wmf.size())
      break;
    if (word(at + 4) == kExtTextOut) {
      const std::size_t length = word(at + 10);
      const bool clipped = (word(at + 12) & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
      const std::size_t text = at + 14 + (clipped ? 8 : 0);
      if (text + length <= at + size)
        texts.emplace_back(reinterpret_cast<const char*>(&wmf[text]), length);
    }
    at += size;
  }
  return texts;
}

// The dimension lines of the line shapes, not the fakes, while the object lives.
class ScopedRealDimLines {
public:
  ScopedRealDimLines() : m_previous(GetStructDimLineServices()) { InstallStructDimLines(); }
  ~ScopedRealDimLines() { SetStructDimLineServices(m_previous); }
  ScopedRealDimLines(const ScopedRealDimLines&) = delete;
  ScopedRealDimLines& operator=(const ScopedRealDimLines&) = delete;

private:
  StructDimLineServices m_previous;
};

// Fault mended: printed with the real line class, whose labels need a text component, a structure
// printed no dimension line at all.
TEST(PrintedStructureDimLinesTest, APrintedRoomShowsTheTextsOfItsFourDimensions)
{
  const ScopedRealDimLines lines;
  const std::unique_ptr<scStructure> room = ThickRoom();
  room->SetPrintFlags(scStructure::kPrintExterior | scStructure::kPrintInterior);
  CDC device = CDC::ForRecording(1400, 1000, 96);
  {
    SDC dc(&device, kDgmScale(), false);
    MapOneUnitAPixelYUp(dc);
    room->Draw_Background(dc);
  }
  const Metafile picture = device.CloseRecording();
  std::vector<std::string> texts = MetafileTexts(picture.WindowsBytes());
  std::ranges::sort(texts);
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  // The outside is 1020 by 620, the inside 980 by 580.
  const kDgmScale scale;
  std::vector<std::string> expected = {scale.FormatLength(1020), scale.FormatLength(620), scale.FormatLength(980),
                                       scale.FormatLength(580)};
  std::ranges::sort(expected);
  EXPECT_EQ(texts, expected);
}

TEST(StructureDimLinesWithoutMakerTest, WithoutTheLineShapesAStructureHasNoLines)
{
  const std::unique_ptr<scStructure> room = Room();
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc(&device, kDgmScale(), false);
  room->Exec_BuildDimLines(0.0, dc, false);
  EXPECT_TRUE(room->Qry_DimLines().empty());
}
}  // namespace scstructure_dim_lines_test
