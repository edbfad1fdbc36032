/*
 * Checks what the importer reports to a progress dialog, and how importing with progress affects
 * coordinates that are too large. A recording maker takes the dialog's place and its log is read
 * after an import; showProgress has to be set before Import, which passes it on. The last test
 * shows a far-out drawing failing without progress and coming in at half size with it.
 */
#include "exchange/dxf/tests/DxfImportFixture.h"
#include "exchange/tests/RecordedProgress.h"
#include "geometry/figures/outline/olLn.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace dxf_test;

namespace {

class DxfProgressTest : public DxfImportTest {
protected:
  exchange_test::RecordedProgressMaker maker;
  // Refers into the maker, so it has to be declared after it; assigning a fresh log through it
  // clears the maker's own counts.
  exchange_test::ProgressLog& progress = maker.log;
};

TEST_F(DxfProgressTest, TheEntityWalkStepsOncePerPair)
{
  // Pairs: SECTION 0, ENTITIES 1, the line's six from 2 to 7, ENDSEC 8, EOF 9.
  const std::string file = EntitiesFile(Line("0", "0", "1", "0"));
  showProgress = 1;
  ASSERT_NE(Import(file), nullptr) << error;
  EXPECT_EQ(progress.made, 1);
  EXPECT_EQ(progress.caption, 5454u);
  EXPECT_EQ(progress.low, 2);
  EXPECT_EQ(progress.high, 8);
  EXPECT_EQ(progress.step, 1);
  // Pairs 2 to 8 with both ends counted: 8 - 2 + 1 = 7.
  EXPECT_EQ(progress.steps, 7) << "from the first pair to the end marker";
  EXPECT_EQ(progress.destroyed, 1);

  progress = exchange_test::ProgressLog{};
  showProgress = 0;
  ASSERT_NE(Import(file), nullptr);
  EXPECT_EQ(progress.made, 0);
}

TEST_F(DxfProgressTest, BlocksShowNoProgress)
{
  const std::string blocks = Groups({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "A"}) +
                             Line("0", "0", "1", "0") + Groups({"0", "ENDBLK", "0", "ENDSEC"});
  showProgress = 1;
  ASSERT_NE(Import(blocks + EntitiesFile(Groups({"0", "INSERT", "2", "A"}))), nullptr) << error;
  // A dialog for the block's line as well would make this 2.
  EXPECT_EQ(progress.made, 1) << "only the ENTITIES walk";
}

struct DivisorCase {
  const char* name;
  bool installed;
};

TEST_F(DxfProgressTest, AFarLastVertexHalvesTheEntities)
{
  // A block line of one foot, inserted at scale 2 on (5, 5) and again without a scale (which is 1, so
  // halved too); a line of one foot; and a last vertex 3 x 10^7 feet out, 3 x 10^9 logical units.
  const std::string blocks = Groups({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "A"}) +
                             Line("0", "0", "1", "0") + Groups({"0", "ENDBLK", "0", "ENDSEC"});
  const std::string entities = Groups({"0", "INSERT", "2", "A", "10", "5", "20", "5", "41", "2"}) +
                               Groups({"0", "INSERT", "2", "A", "10", "5", "20", "5"}) + Line("2", "2", "3", "2") +
                               Line("3e7", "4", "3e7", "6");
  const std::string file = blocks + EntitiesFile(entities);
  showProgress = 0;
  // 3 x 10^9 is beyond the largest signed 32-bit number, 2,147,483,647; its half, 1.5 x 10^9, is
  // below it.
  EXPECT_EQ(Import(file), nullptr) << "without progress nothing is divided";
  EXPECT_EQ(error, "Import: Format error reading DXF file");

  // The case without a dialog must come last, as nothing in the loop puts the dialog back.
  for (const DivisorCase& c : {DivisorCase{"with a dialog", true}, DivisorCase{"with no dialog", false}}) {
    SCOPED_TRACE(c.name);
    if (!c.installed)
      g_ownerlessProgressDialog.Set(nullptr);
    showProgress = 1;
    const std::unique_ptr<kRSymb> symbol = Import(file);
    ASSERT_NE(symbol, nullptr) << error;
    const std::vector<const kShape*> members = Members(*symbol);
    ASSERT_EQ(members.size(), 4u);
    // Feet times 100, halved: the first insert starts at 5 x 50 = 250 and its one-foot line at
    // scale 2 is 100 long; the second, at scale 1, is 50 long. The members come in the file's
    // order.
    const std::vector<std::pair<SPoint, SPoint>> expected = {
        {SPoint(250, 250), SPoint(350, 250)},
        {SPoint(250, 250), SPoint(300, 250)},
        {SPoint(100, 100), SPoint(150, 100)},
        {SPoint(1500000000, 200), SPoint(1500000000, 300)},
    };
    for (std::size_t index = 0; index < members.size(); ++index) {
      const olLn* line = OutlineOf<olLn>(members[index]);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->Qry_Start(), expected[index].first) << index;
      EXPECT_EQ(line->Qry_End(), expected[index].second) << index;
    }
  }
}

}  // namespace
