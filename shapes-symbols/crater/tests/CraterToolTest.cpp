/*
 * Sends the crater tool command to a layer and inspects the shape it leaves pending: its star
 * text, its sizes and the four colours read from the profile. The fixture swaps in the real crater
 * tool maker, registers the craters, and puts the previous maker back when the test ends.
 */
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes-symbols/crater/CraterStartup.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksText.h"

#include <fstream>
#include <gtest/gtest.h>

namespace crater_tool_test {

class CraterToolTest : public LineEditFixture {
protected:
  CraterToolTest()
  {
    m_maker = InstallCraterToolMaker({});
    InstallCraters();
  }
  ~CraterToolTest() override { InstallCraterToolMaker(m_maker); }

  CraterToolMaker m_maker;
};

TEST_F(CraterToolTest, TheCraterToolArmsARealCraterWithAStarInBoldOfTheCraterColoursAndADepthOf2500)
{
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the event is sent. The values are decimal COLORREFs: 65280 is 0x00FF00 and 16711680 is
  // 0xFF0000.
  std::ofstream(m_profile.File(), std::ios::binary) << "[Colors]\r\nCraterToolText=255\r\nCraterToolDimLines="
                                                       "65280\r\nCraterToolDepthLine=16711680\r\nCraterToolEllipse="
                                                       "128\r\n";
  event_cmd tool(33832, &m_context);
  m_layer->Ntfy_event(tool, m_machine);
  auto* crater = dynamic_cast<kCrater*>(m_layer->Qry_PendingShape());
  ASSERT_NE(crater, nullptr);
  const ksText* text = crater->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Qry_String(), "*");
  EXPECT_EQ(text->Qry_LogFont().lfWeight, 700);
  EXPECT_EQ(text->Qry_LogFont().lfHeight, -400);
  viColor colour;
  ASSERT_TRUE(text->Qry_TextColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 255u);
  EXPECT_EQ(crater->Qry_Depth(), 2500.0);
  EXPECT_EQ(crater->Qry_Rim().Qry_Width(), 500);
  EXPECT_EQ(crater->Qry_TextColor(0), 128u) << "the rim";
  EXPECT_EQ(crater->Qry_TextColor(1), 65280u) << "the dimension lines";
  EXPECT_EQ(crater->Qry_TextColor(2), 16711680u) << "the depth line";
  // Arming only leaves the shape pending; no command reaches the machine.
  EXPECT_TRUE(m_machine.commands.empty());
}
}  // namespace crater_tool_test
