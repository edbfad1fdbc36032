/*
 * Checks that the callout's tool command leaves a callout waiting as the layer's pending shape,
 * sized from the drawing's pick tolerance, without adding a shape to the layer or a command to the
 * machine.
 */
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes-symbols/callout/CalloutStartup.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>

namespace callout_tool_test {

class CalloutToolTest : public LineEditFixture {
protected:
  CalloutToolTest()
  {
    // An empty set goes in first and the set it replaces is kept, so that the callout under test
    // comes from what InstallCallouts() puts in and the destructor can restore the former set.
    m_tools = InstallCalloutToolShapes({});
    InstallCallouts();
  }
  ~CalloutToolTest() override { InstallCalloutToolShapes(m_tools); }

  CalloutToolShapes m_tools;
};

TEST_F(CalloutToolTest, TheCalloutToolArmsARealCalloutWithAnArrowOfThePickToleranceAndNoCommand)
{
  event_cmd tool(33803, &m_context);
  m_layer->Ntfy_event(tool, m_machine);
  auto* callout = dynamic_cast<kCallout*>(m_layer->Qry_PendingShape());
  ASSERT_NE(callout, nullptr);
  const std::int32_t tolerance = m_drawing.Qry_HitTolerance();
  EXPECT_EQ(callout->Qry_Arrow().Style, lnTerm::kArrow);
  EXPECT_EQ(callout->Qry_Arrow().WidthLu, tolerance);
  EXPECT_EQ(callout->Qry_LinkedShapeId(), static_cast<DWORD>(tolerance));
  EXPECT_EQ(callout->Qry_Style().Qry_RawProfile(), tolerance / 5);
  // The tool's "(new note)" is the placeholder a callout drops: the box is sized for it, the text
  // stays empty until the user types.
  ASSERT_NE(callout->Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(callout->GetName(), "");
  // The one member was in the layer before the command; the last check below uses it as the shape
  // that is not a callout.
  EXPECT_EQ(m_layer->Qry_Shapes().Qry_Members().size(), 1u) << "not added to the layer";
  EXPECT_TRUE(m_machine.commands.empty());

  const CalloutToolShapes tools = GetCalloutToolShapes();
  EXPECT_TRUE(tools.isCallout(*callout));
  EXPECT_FALSE(tools.isCallout(*m_layer->Qry_Shapes().Qry_Members().front()));
}
}  // namespace callout_tool_test
