// The picture tools as a user meets them: a photograph opened in the editor frame shows them in the
// tools pane beside it, every tool button of the annotation and crop pages lies whole inside that
// narrow pane, its icon and text fitting in it, and so do the brightness page's rows, whose spin bars
// step their values up with a click on the "+".
#include "core/commands/DrawingCommands.h"
#include "core/language/LoadResString.h"
#include "images/ui/tools/ImageAnnotationTools.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "images/ui/tools/kDlgImageToolsAnnotation.h"
#include "images/ui/tools/kDlgImageToolsBrightness.h"
#include "images/ui/tools/kDlgImageToolsCrop.h"
#include "images/ui/tools/tests/PhotographInFrame.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

namespace tool_buttons_in_frame_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

class ToolButtonsInFrame : public PhotographInFrame {
protected:
  ToolButtonsInFrame()
  {
    // The buttons' texts as the English library holds them: the casebook's string table has only the
    // picture's own.
    const StringSource table = SetStringSource({});
    std::vector<std::pair<UINT, std::string>> texts;
    for (const AnnotationTool& tool : ImageAnnotationTools::Tools())
      texts.emplace_back(tool.textString, LoadResString(tool.textString));
    texts.emplace_back(Commands::kCropTool, LoadResString(Commands::kCropTool));
    SetStringSource(table);
    for (auto& [number, text] : texts)
      m_strings.Set(number, std::move(text));
  }
};

TEST_F(ToolButtonsInFrame, EveryToolButtonLiesWholeInsideThePane)
{
  kAttachmentToolsHostDlg* tools = OpenPhotograph();
  ASSERT_NE(tools, nullptr) << "the photograph's tools fill the pane";
  auto* annotation = ShowPage<kDlgImageToolsAnnotation>(*tools);
  ASSERT_NE(annotation, nullptr);
  EXPECT_EQ(tools->PageShown(), annotation) << "the first page";
  std::vector<std::pair<std::string, wxToggleButton*>> buttons;
  for (const AnnotationTool& tool : ImageAnnotationTools::Tools())
    buttons.emplace_back(ImageAnnotationTools::ButtonText(tool), annotation->Button(tool.command));
  const wxRect pane = PaneOnScreen();
  const auto inside = [&pane](const std::string& name, wxToggleButton* button) {
    SCOPED_TRACE(name);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShownOnScreen());
    const wxRect rect = button->GetScreenRect();
    EXPECT_TRUE(pane.Contains(rect)) << "button " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                     << " in pane " << pane.x << "," << pane.y << " " << pane.width << "x"
                                     << pane.height;
    EXPECT_LE(button->GetBestSize().GetWidth(), rect.width) << "its icon and text fit in it";
  };
  for (const auto& [name, button] : buttons)
    inside(name, button);
  auto* crop = ShowPage<kDlgImageToolsCrop>(*tools);
  ASSERT_NE(crop, nullptr);
  inside("Crop", crop->CropButton());
}

TEST_F(ToolButtonsInFrame, TheBrightnessRowsFitThePane)
{
  kAttachmentToolsHostDlg* tools = OpenPhotograph();
  ASSERT_NE(tools, nullptr);
  auto* page = ShowPage<kDlgImageToolsBrightness>(*tools);
  ASSERT_NE(page, nullptr);
  const wxRect pane = PaneOnScreen();
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    wxWindow* spin = page->FindWindow(kDlgImageToolsBrightness::kFirstSpin + row);
    wxWindow* value = page->FindWindow(kDlgImageToolsBrightness::kFirstValueText + row);
    wxWindow* slider = page->FindWindow(kDlgImageToolsBrightness::kFirstSlider + row);
    wxWindow* separator = page->FindWindow(kDlgImageToolsBrightness::kFirstSeparator + row);
    ASSERT_TRUE(spin && value && slider && separator);
    for (wxWindow* control : {spin, value, slider, separator})
      EXPECT_TRUE(pane.Contains(control->GetScreenRect())) << control->GetId();
    // Left to right without overlap: the slider, the value text, the spin bar at the right margin.
    EXPECT_LT(slider->GetRect().GetRight(), value->GetPosition().x);
    EXPECT_EQ(value->GetRect().GetRight() + 1, spin->GetPosition().x);
    const int margin = tool_dialog_parts::Margin(*page);
    EXPECT_EQ(spin->GetRect().GetRight() + 1, page->GetClientSize().x - margin);
    EXPECT_EQ(separator->GetRect().GetRight() + 1, page->GetClientSize().x - margin);
    EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x) << "wide enough for both of its buttons";
  }
}

TEST_F(ToolButtonsInFrame, ClicksOnASpinBarsButtonsStepItsValue)
{
  kAttachmentToolsHostDlg* tools = OpenPhotograph();
  ASSERT_NE(tools, nullptr);
  auto* page = ShowPage<kDlgImageToolsBrightness>(*tools);
  ASSERT_NE(page, nullptr);
  wxUIActionSimulator simulator;
  // The toolkit draws the bar as a "-" button then a "+" button: the middles of its outer quarters.
  const auto click = [&simulator](wxWindow& spin, bool plus) {
    const wxRect bar = spin.GetScreenRect();
    const int x = plus ? bar.GetRight() - bar.GetWidth() / 8 : bar.GetLeft() + bar.GetWidth() / 8;
    simulator.MouseMove(x, bar.GetTop() + bar.GetHeight() / 2);
    simulator.MouseClick();
  };
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    wxWindow* spin = page->FindWindow(kDlgImageToolsBrightness::kFirstSpin + row);
    auto* value = dynamic_cast<wxStaticText*>(page->FindWindow(kDlgImageToolsBrightness::kFirstValueText + row));
    ASSERT_TRUE(spin && value);
    ASSERT_EQ(value->GetLabel(), "0");
    click(*spin, true);
    EXPECT_TRUE(DispatchUntil([&] { return value->GetLabel() == "1"; })) << "shows " << value->GetLabel();
    click(*spin, false);
    click(*spin, false);
    EXPECT_TRUE(DispatchUntil([&] { return value->GetLabel() == "-1"; })) << "shows " << value->GetLabel();
    // One step a click: the value rests there.
    DispatchUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(value->GetLabel(), "-1");
  }
}

}  // namespace tool_buttons_in_frame_test
