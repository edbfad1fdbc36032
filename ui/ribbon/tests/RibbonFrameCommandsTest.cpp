// The ribbon's commands sent to the control's editor frame on a casebook the way the ribbon sends
// them: each is handled without a toolkit assertion, and a dialog it opens ends with Cancel.

#include "core/commands/DrawingCommands.h"
#include "ui/ribbon/tests/EditorShellFixture.h"
#include "wx/tests/ModalDialogCanceller.h"
#include "wx/tests/ToolkitAssertions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ribbon_frame_commands_test {
namespace {

class RibbonFrameCommandsTest : public EditorShellFixture {};

std::string Lines(const std::vector<std::string>& lines)
{
  std::string all;
  for (const std::string& line : lines)
    all += line + "\n";
  return all;
}

// MANAGE › "Save as Template" opens "Template Properties" over the frame; cancelled, nothing is saved
// and the toolkit found nothing wrong in how the dialog was built.
TEST_F(RibbonFrameCommandsTest, SaveAsTemplateOpensItsDialogWithoutAToolkitAssertion)
{
  AddBox(SRect(0, 100, 100, 0));
  kCtrlEditDrawingFrame& frame = OpenEditor();
  ASSERT_TRUE(Enabled(frame, Commands::kSaveAsTemplate));
  const ToolkitAssertions assertions;
  ModalDialogCanceller dialogs;
  EXPECT_TRUE(Command(frame, Commands::kSaveAsTemplate));
  Settle();
  EXPECT_EQ(dialogs.Cancelled(), 1) << "the dialog showed and was cancelled";
  EXPECT_TRUE(ToolkitAssertions::Seen().empty()) << Lines(ToolkitAssertions::Seen());
}

}  // namespace
}  // namespace ribbon_frame_commands_test
