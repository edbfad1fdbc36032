// The "Print to Scale" window over its controller: layout 1093, the controls following the user's
// actions, the preview's sheets, printing from the modal dialog, and the toolkit's print data.

#include "measure/ui/printing/CDlgPrintToScale.h"

#include "core/settings/ProfileAccess.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "measure/printing/PrintSetupDialogs.h"
#include "measure/printing/tests/PrintToScaleEngineFixture.h"
#include "measure/ui/printing/WxPrintSetupDialogs.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/tests/ModalScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it; the variable exists only to make the call happen.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

constexpr COLORREF kWhite = 0xFFFFFF;
// Has to equal the dialog's kPreviewGrey, which the preview test looks for between the sheets.
constexpr COLORREF kGrey = 0x808080;

using UserScript = ModalScript<CDlgPrintToScale>;

// Dereferences without a check, so the id must exist in the layout with exactly the control class
// asked for.
template <typename Control>
Control& Get(CDlgPrintToScale& dialog, int id)
{
  return *dynamic_cast<Control*>(dialog.FindWindow(id));
}

// The event starts at the button and, being a command event, travels up to the dialog, where the
// handlers are bound.
void Press(CDlgPrintToScale& dialog, int id)
{
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(dialog.FindWindow(id));
  dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
}

// Selecting from code sends no event, so the one a click would cause is built by hand. Its integer
// is the index that event.GetSelection() returns in the handler.
void Choose(CDlgPrintToScale& dialog, int index)
{
  auto& list = Get<wxListBox>(dialog, 4528);
  list.SetSelection(index);
  wxCommandEvent changed(wxEVT_LISTBOX, 4528);
  changed.SetEventObject(&list);
  changed.SetInt(index);
  list.GetEventHandler()->ProcessEvent(changed);
}

// As with the list, setting the box from code is silent; the event's integer is what IsChecked()
// reads.
void Toggle(CDlgPrintToScale& dialog, int id, bool on)
{
  auto& box = Get<wxCheckBox>(dialog, id);
  box.SetValue(on);
  wxCommandEvent clicked(wxEVT_CHECKBOX, id);
  clicked.SetEventObject(&box);
  clicked.SetInt(on ? 1 : 0);
  box.GetEventHandler()->ProcessEvent(clicked);
}

// Only the event is sent and the button's position does not move. The handler needs nothing but
// the event type to know the direction.
void Spin(CDlgPrintToScale& dialog, bool up)
{
  auto& spin = Get<wxSpinButton>(dialog, 4529);
  wxSpinEvent step(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, 4529);
  step.SetEventObject(&spin);
  spin.GetEventHandler()->ProcessEvent(step);
}

// Changes the field alone. The controller learns of the text when Apply or the spin control next
// reads it.
void Type(CDlgPrintToScale& dialog, const std::string& text)
{
  Get<wxTextCtrl>(dialog, 4279).ChangeValue(text);
}

std::string Label(CDlgPrintToScale& dialog, int id)
{
  return Get<wxStaticText>(dialog, id).GetLabel().ToStdString();
}

// The engine's printers and drawing, the border off; the dialog's strings.
class CDlgPrintToScaleTest : public PrintToScaleEngineTest {
protected:
  CDlgPrintToScaleTest()
  {
    m_strings.Set(5697, "Pages required: %1");
    m_strings.Set(5833, "%1 pages will be printed. Do you wish to continue?");
    // Assigning directly would construct the new profile before destroying the old one; the reset
    // makes the old one end first.
    m_profile.reset();
    m_profile = std::make_unique<TempProfile>("[PrintToScale]\nGridMax=10\nBorder=0\n");
    // 1 in = 9 ft: no entry of the list.
    m_drawing.Exec_SetScale(kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 9.0, 100));
  }
};

// Checks each list row against the controller's entry, both the text and the scale kept as client
// data, then the initial state of the other controls.
TEST_F(CDlgPrintToScaleTest, TheLayoutShowsTheListTheScaleAndTheOptionsAtOpening)
{
  AddField();
  CDlgPrintToScale dialog(m_drawing, "Case 7");
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.GetTitle(), "Print to Scale");
  // The braced list needs one element type, so the toolkit's enumerators are turned into int.
  for (const int id : {4281, 4282, 12321, int{wxID_OK}, int{wxID_CANCEL}})
    EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(id)), nullptr) << id;
  EXPECT_FALSE(dialog.FindWindow(4416)->IsShown());
  const auto& list = Get<wxListBox>(dialog, 4528);
  const std::vector<PrintToScaleEntry>& entries = dialog.Controller().Qry_List();
  ASSERT_EQ(list.GetCount(), entries.size());
  for (unsigned i = 0; i < list.GetCount(); ++i) {
    EXPECT_EQ(list.GetString(i).ToStdString(), entries[i].text);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(list.GetClientData(i)), entries[i].scale) << entries[i].text;
  }
  EXPECT_EQ(list.GetSelection(), 0);
  EXPECT_EQ(list.GetString(0), "Fit to 1 page");
  EXPECT_EQ(Get<wxTextCtrl>(dialog, 4279).GetValue().ToStdString(), std::to_string(entries[0].scale));
  EXPECT_EQ(Label(dialog, 4249), "Pages required: 1");
  // rfind from position 0 tests for a prefix. The figure after it depends on the fitted scale and
  // is not pinned down here.
  EXPECT_EQ(Label(dialog, 4248).rfind("Scale: 1 in = ", 0), 0u) << Label(dialog, 4248);
  EXPECT_FALSE(Get<wxCheckBox>(dialog, 4022).GetValue());
  EXPECT_TRUE(Get<wxCheckBox>(dialog, 4026).GetValue());
  EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
}

// No field is added, so there is nothing to fit on a page: the list begins with a plain scale
// instead of "Fit to 1 page", and printing is disabled.
TEST_F(CDlgPrintToScaleTest, AnEmptyDrawingCannotBePrinted)
{
  CDlgPrintToScale dialog(m_drawing, "Case 7");
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
  EXPECT_EQ(Get<wxListBox>(dialog, 4528).GetString(0), "1 inch = 3 feet");
}

// One dialog goes through all the actions in turn, so each step starts from the state the previous
// one left.
TEST_F(CDlgPrintToScaleTest, ApplySpinListAndBorderDriveTheControls)
{
  AddField();
  CDlgPrintToScale dialog(m_drawing, "Case 7");
  ASSERT_TRUE(dialog.Create(nullptr));
  auto& list = Get<wxListBox>(dialog, 4528);

  // The blanks check the trimming. A scale of 130 means 130 inches to the inch, 130 / 12 = 10.83
  // feet, which matches no list entry, so the selection disappears.
  Type(dialog, " 130 ");
  Press(dialog, 12321);
  EXPECT_EQ(list.GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(Label(dialog, 4249), "Pages required: 2");
  EXPECT_EQ(Label(dialog, 4248), "Scale: 1 in = 10.83 ft");

  // Taken after Apply, to show that the following spins alter the number in the field but not the
  // drawing's scale. One step up from 130 gives 131, and two down give 129.
  const kDgmScale applied = m_drawing.Qry_Scale();
  Spin(dialog, true);
  EXPECT_EQ(Get<wxTextCtrl>(dialog, 4279).GetValue(), "131");
  Spin(dialog, false);
  Spin(dialog, false);
  EXPECT_EQ(Get<wxTextCtrl>(dialog, 4279).GetValue(), "129");
  EXPECT_EQ(Get<wxSpinButton>(dialog, 4529).GetValue(), 1);
  EXPECT_EQ(m_drawing.Qry_Scale(), applied) << "the spin applies nothing";

  const int twelveFeet = list.FindString("1 inch = 12 feet");
  ASSERT_NE(twelveFeet, wxNOT_FOUND);
  // 12 feet are 144 inches, hence the 144 expected in the custom field.
  Choose(dialog, twelveFeet);
  EXPECT_EQ(Get<wxTextCtrl>(dialog, 4279).GetValue(), "144");
  EXPECT_EQ(Label(dialog, 4248), "Scale: 1 in = 12 ft");

  // Remembered before the border is switched on, because the rebuilt list computes the one-page
  // scale afresh.
  const std::string onePage = std::to_string(dialog.Controller().Qry_List().front().scale);
  Toggle(dialog, 4022, true);
  // The option reaches the profile as soon as the box is toggled, without waiting for Print.
  EXPECT_EQ(IniReadInt("PrintToScale", "Border", -1), 1);
  // The list was cleared and refilled, yet the chosen entry is selected again by the update.
  EXPECT_EQ(list.GetString(static_cast<unsigned>(list.GetSelection())), "1 inch = 12 feet");
  EXPECT_NE(std::to_string(reinterpret_cast<std::intptr_t>(list.GetClientData(0))), onePage)
      << "the list was made again with the quarter-inch border";

  Type(dialog, "abc");
  // Must exist before the press, so that it records the message box the bad number raises.
  MessageBoxRecorder messages;
  Press(dialog, 12321);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Please enter a positive integer."});
  // The failed reading returns before the controller is called, so the last valid scale stays.
  EXPECT_EQ(dialog.Controller().Qry_Scale(), 144);
}

TEST_F(CDlgPrintToScaleTest, ThePreviewShowsTheSheetsOnGreyWithTheDrawingSplitAcrossThem)
{
  // 100 by 200 ft at 1 in = 10 ft: 2 x 3 sheets; the tiles reach 15 ft beyond the field on each side.
  Add(SRect(0, 20000, 10000, 0), kRed);
  CDlgPrintToScale dialog(m_drawing, "Case 7");
  ASSERT_TRUE(dialog.Create(nullptr));
  // 10 feet to the inch is 10 x 12 = 120. A sheet then takes 65 ft of the drawing's width, so two
  // cover 130 ft: the field's 100 ft and 15 ft on either side.
  Type(dialog, "120");
  Press(dialog, 12321);
  ASSERT_EQ(dialog.Controller().Qry_Columns(), 2);
  ASSERT_EQ(dialog.Controller().Qry_Rows(), 3);
  dialog.Show();
  const wxRect frame = dialog.PreviewRect();
  ASSERT_GT(frame.width, 100);
  ASSERT_GT(frame.height, 100);
  wxRect inside = frame;
  // The same inset as in OnPaint, so the picture has the size the window would use.
  inside.Deflate(2);
  CBitmap picture(inside.width, inside.height, 32);
  {
    // The block closes the device context before the pixels are read.
    CDC dc = CDC::ForBitmap(picture);
    ASSERT_TRUE(dialog.PaintPreview(dc, inside.width, inside.height));
  }
  // Asked for with the same rectangle and gap as PaintPreview uses, so the sheet coordinates are
  // also pixel positions in the picture.
  const PrintPreviewLayout layout =
      dialog.Controller().Qry_PreviewLayout(RECT{0, 0, inside.width, inside.height}, dialog.PreviewGap());
  ASSERT_EQ(layout.sheets.size(), 6u);
  EXPECT_EQ(picture.GetPixel(1, 1), kGrey);
  for (std::size_t index = 0; index < layout.sheets.size(); ++index) {
    SCOPED_TRACE(index);
    const RECT& sheet = layout.sheets[index];
    // Half-way down, the line crosses the field in all three rows, so red can be expected on each
    // sheet.
    const int middleY = (sheet.top + sheet.bottom) / 2;
    // White paper at the sheet's corner, grey just outside it.
    EXPECT_EQ(picture.GetPixel(sheet.left + 1, sheet.top + 1), kWhite);
    EXPECT_EQ(picture.GetPixel(sheet.right + 1, middleY), kGrey);
    // The drawing area: the field's edge lies 15 of 65 ft in from the grid's outer side, so the
    // left sheet is white at its outer quarter and red inside, the right sheet the mirror image.
    const int left = sheet.left + static_cast<int>(layout.leftMargin);
    const int right = sheet.right - static_cast<int>(layout.rightMargin);
    const int width = right - left;
    // The sheets are numbered row by row and there are two columns, so even indexes lie on the
    // left.
    const bool firstColumn = index % 2 == 0;
    // A tenth of the 65 ft is 6.5 ft, well within the 15 ft white band at the outer side. The
    // inner point, 58.5 ft from that side, falls on the field.
    const int outer = firstColumn ? left + width / 10 : right - width / 10;
    const int inner = firstColumn ? right - width / 10 : left + width / 10;
    EXPECT_EQ(picture.GetPixel(outer, middleY), kWhite);
    EXPECT_EQ(picture.GetPixel(inner, middleY), kRed);
  }
  dialog.Hide();
}

// Plays a whole session: choose a scale, press Print, then read what the caller would store.
TEST_F(CDlgPrintToScaleTest, PrintEndsTheModalDialogWithOkAndTheChoice)
{
  AddField();
  CDlgPrintToScale dialog(m_drawing, "Case 7");
  ASSERT_TRUE(dialog.Create(nullptr));
  // Prepared before ShowModal, which does not return until the dialog ends; the steps have to run
  // inside its loop.
  UserScript user(
      {[](CDlgPrintToScale& shown) { Choose(shown, Get<wxListBox>(shown, 4528).FindString("1 inch = 12 feet")); },
       [](CDlgPrintToScale& shown) { Press(shown, wxID_OK); }});
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(user.StepsPlayed(), 2u);
  // Still readable after the modal loop, because the controller lives as long as the dialog
  // object.
  const PrintToScaleResults results = dialog.Qry_Results();
  EXPECT_EQ(results.scale, 144);
  EXPECT_EQ(results.chosenText, "1 inch = 12 feet");
  EXPECT_FALSE(results.border);
  EXPECT_TRUE(results.scaleDescription);
  EXPECT_EQ(results.printSettings, "Letter|1|1|7|1 in|1 in|1 in|1 in");
  // The single title shows that one job was printed, under the name given to the constructor.
  EXPECT_EQ(m_backend->Titles(), std::vector<std::string>{"Case 7"});
}

TEST_F(CDlgPrintToScaleTest, PrintSetupGoesThroughTheDialogsSeam)
{
  // Another printer from the print dialog: the list follows the wider sheet.
  class TabloidChosen : public IPrintSetupDialogs {
  public:
    std::optional<PrinterSetup> ChoosePrinter(const std::optional<PrinterSetup>&) override
    {
      PrinterSetup setup;
      GetPrinterDevModeAndNames("Tabloid", &setup);
      return setup;
    }
    // Only Print Setup is pressed in this test, so this answer is not asked for.
    std::optional<PageSetupResult> ChoosePage(const std::optional<PrinterSetup>&, const RECT&, bool) override
    {
      return std::nullopt;
    }
  };
  AddField();
  CDlgPrintToScale dialog(m_drawing, "Case 7", std::make_unique<TabloidChosen>());
  ASSERT_TRUE(dialog.Create(nullptr));
  const wxString before = Get<wxTextCtrl>(dialog, 4279).GetValue();
  Press(dialog, 4282);
  EXPECT_EQ(dialog.Controller().Qry_Printer()->printer, "Tabloid");
  EXPECT_EQ(Get<wxListBox>(dialog, 4528).GetString(0), "Fit to 1 page");
  // A larger sheet needs less reduction for the same field, so the one-page scale number changes.
  EXPECT_NE(Get<wxTextCtrl>(dialog, 4279).GetValue(), before) << "one sheet of tabloid fits a smaller scale";
}

// The printer named here need not exist: ToPrintData copies the name without looking it up, so no
// printer fixture is required.
TEST(WxPrintSetupDialogs, PrintDataCarriesThePrinterOrientationPaperAndBin)
{
  PrinterSetup setup;
  setup.printer = "Plotter";
  setup.orientation = 2;
  setup.paperSize = 9;  // A4
  setup.source = "manual";
  const wxPrintData data = ToPrintData(setup);
  EXPECT_EQ(data.GetPrinterName(), "Plotter");
  EXPECT_EQ(data.GetOrientation(), wxLANDSCAPE);
  EXPECT_EQ(data.GetPaperId(), wxPAPER_A4);
  EXPECT_EQ(data.GetBin(), wxPRINTBIN_MANUAL);
  // Without a setup the conversion returns the toolkit's untouched defaults, with no printer name.
  EXPECT_EQ(ToPrintData(std::nullopt).GetPrinterName(), "");
}

// The paper id travels by way of its size: A4 becomes 210 by 297 mm, that size finds code 9, and
// ToPrintData turns the code back into the same id.
TEST_F(CDlgPrintToScaleTest, PrintDataFromTheDialogsBecomesThePrintersSetup)
{
  wxPrintData data;
  data.SetPrinterName("Tabloid");
  data.SetOrientation(wxLANDSCAPE);
  data.SetPaperId(wxPAPER_A4);
  const std::optional<PrinterSetup> setup = FromPrintData(data);
  ASSERT_TRUE(setup.has_value());
  EXPECT_EQ(setup->printer, "Tabloid");
  EXPECT_EQ(setup->orientation, 2);
  EXPECT_EQ(setup->paperSize, 9) << "A4 by its size";
  EXPECT_EQ(ToPrintData(setup).GetPaperId(), wxPAPER_A4);

  wxPrintData unnamed;
  ASSERT_TRUE(FromPrintData(unnamed).has_value());
  EXPECT_EQ(FromPrintData(unnamed)->printer, "Letter") << "the default printer";
  // A named but unknown printer yields nothing; the default printer replaces only an empty name.
  data.SetPrinterName("Gone");
  EXPECT_FALSE(FromPrintData(data).has_value());
}

// `back` is the converted millimetre figure, not the starting value. Half an inch is 12.7 mm,
// rounds to 13, and 13 mm are 511.8 thousandths, so 512 comes back instead of 500. ChoosePage
// keeps an unchanged margin's preset because of this loss.
TEST(WxPrintSetupDialogs, MarginsConvertBetweenMillimetresAndTheDialogsUnits)
{
  struct Case {
    const char* name;
    int value;
    bool metric;
    int millimetres;
    int back;
  };
  const Case cases[] = {
      {"one inch", 1000, false, 25, 984},
      {"half an inch", 500, false, 13, 512},
      {"1.27 cm", 1270, true, 13, 1300},
      {"nothing", 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarginMillimetres(c.value, c.metric), c.millimetres) << c.name;
    EXPECT_EQ(MarginFromMillimetres(c.millimetres, c.metric), c.back) << c.name;
  }
}

}  // namespace
