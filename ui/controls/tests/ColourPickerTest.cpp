/*
 * Checks the colour picker from its tables up to its click: the named colours and their localized
 * names, the text form of the sixteen custom colours and its round trip through the profile, the
 * painted swatch, and what a picker does when the colour dialog ends. The fixture swaps the dialog
 * for a runner that answers from a member, so a click finishes without a user, and a parent window
 * records what the picker tells it. The name table, the custom colours, the dialog runner and the
 * application profile outlive a single test, so the tests put back, or first set up, the part they
 * depend on.
 */
#include "profile/ProfileFile.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/ColourPickerOwner.h"
#include "ui/controls/CustomColors.h"
#include "ui/controls/KCPColorDialog.h"
#include "ui/controls/NamedColorTable.h"
#include "ui/controls/kColorPicker.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace colour_picker_test {

// The variable exists to make the call run while globals are initialised, before the tests start.
// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// A pixel as "#RRGGBB", so that a failure shows it.
std::string Pixel(const wxImage& image, int x, int y)
{
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))
      .GetAsString(wxC2S_HTML_SYNTAX)
      .utf8_string();
}

// Goes through the same formatting as Pixel, so two equal colours give equal text whatever form
// the toolkit writes.
std::string Hex(int red, int green, int blue)
{
  return wxColour(red, green, blue).GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

TEST(NamedColorTableTest, HoldsTheThirtyNineColoursWithTheirStrings)
{
  // The order counts, since other code and tests address the entries by index. A COLORREF holds
  // blue, green, red from high to low: 0x00F0CAA6 is red 166, green 202, blue 240. The string
  // numbers do not follow the order: 5786 sits at index 2 and 5787 at index 31.
  const std::vector<std::pair<COLORREF, UINT>> expected{
      {0x00FFFFFF, 5750}, {0x00F0FBFF, 5751}, {0x00F0F0F0, 5786}, {0x00C0C0C0, 5752}, {0x00A4A0A0, 5753},
      {0x00808080, 5754}, {0x00333333, 5755}, {0x00000000, 5756}, {0x00FF0000, 5757}, {0x00800000, 5758},
      {0x00660033, 5759}, {0x00F0CAA6, 5760}, {0x00FF9966, 5761}, {0x00FFFF00, 5762}, {0x00808000, 5763},
      {0x0000FF00, 5764}, {0x00008000, 5765}, {0x00336600, 5766}, {0x00C0DCC0, 5767}, {0x000000FF, 5768},
      {0x000033FF, 5769}, {0x00000080, 5770}, {0x00800080, 5771}, {0x00990066, 5772}, {0x00FF00FF, 5773},
      {0x00CC99FF, 5774}, {0x00330099, 5775}, {0x00003366, 5776}, {0x00336699, 5777}, {0x003399CC, 5778},
      {0x0066CCFF, 5779}, {0x00D1EFFF, 5787}, {0x0099FFFF, 5780}, {0x0000FFFF, 5781}, {0x0000CCFF, 5782},
      {0x00009FFF, 5783}, {0x00008080, 5784}, {0xFFFFFFFF, 5785}, {0x01000000, 5788},
  };
  // Stops the test on a wrong size, because the loop below indexes the table by the expected
  // count.
  ASSERT_EQ(NamedColorTable().size(), expected.size());
  for (std::size_t index = 0; index < expected.size(); ++index) {
    EXPECT_EQ(NamedColorTable()[index].value, expected[index].first) << index;
    EXPECT_EQ(NamedColorTable()[index].stringId, expected[index].second) << index;
  }
  EXPECT_EQ(NamedColorTable()[36].name, "Olive");
  EXPECT_EQ(NamedColorTable()[38].name, "None");
}

TEST(NamedColorTableTest, ThePaletteIsTheFirstThirtySevenOliveLast)
{
  // The palette leaves out the last two of the 39 entries, 0xFFFFFFFF and 0x01000000, which have
  // bits set above the three colour bytes.
  const std::vector<COLORREF> palette = CreateNamedColorPalette();
  ASSERT_EQ(palette.size(), 37u);
  EXPECT_EQ(palette.front(), 0x00FFFFFFu);
  EXPECT_EQ(palette.back(), 0x00008080u) << "Olive, red 128 green 128 blue 0";
}

TEST(NamedColorTableTest, LocalizingTakesLoadedDifferentStringsCutToNineteenCharacters)
{
  std::vector<std::string> before;
  // The name table is shared by the whole run, so its names are copied here and written back at
  // the end of the test.
  for (const NamedColor& entry : NamedColorTable())
    before.push_back(entry.name);
  {
    FakeStringTable strings;
    strings.Set(5750, "Weiß");
    strings.Set(5751, "Off White");
    strings.Set(5752, "Ein sehr heller Graubär");  // 23 characters, ä two bytes
    LocalizeColorNames();
  }
  EXPECT_EQ(NamedColorTable()[0].name, "Weiß");
  EXPECT_EQ(NamedColorTable()[1].name, "Off White");
  EXPECT_EQ(NamedColorTable()[2].name, "Very Light Gray") << "5786 does not load";
  // The cut counts characters: "Ein sehr heller " takes 16 and "Gra" the remaining 3 of 19.
  EXPECT_EQ(NamedColorTable()[3].name, "Ein sehr heller Gra");
  for (std::size_t index = 0; index < before.size(); ++index)
    NamedColorTable()[index].name = before[index];
}

TEST(CustomColorsTest, WritesEightDigitsAColour)
{
  // Each colour must take exactly eight digits, because the text has no separators. Small values
  // are padded with zeros. 0xFFFFFFFF is 4294967295, ten digits, and loses the leading "42".
  struct Case {
    const char* name;
    COLORREF colour;
    std::string text;
  } const cases[] = {
      {"white", 0x00FFFFFF, "16777215"},
      {"light blue", 0x00F0CAA6, "15780518"},
      {"black", 0, "00000000"},
      {"transparent keeps its lowest eight digits", 0xFFFFFFFF, "94967295"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorToDecimal8(c.colour), c.text) << c.name;
  CustomColors colours{};
  colours[0] = 0x00FFFFFF;
  colours[15] = 0x00F0CAA6;
  const std::string text = CustomColorsToText(colours);
  // Sixteen colours of eight digits make 128 characters, so colour 15 starts at 15 * 8 = 120.
  EXPECT_EQ(text.size(), 128u);
  EXPECT_EQ(text.substr(0, 16), "1677721500000000");
  EXPECT_EQ(text.substr(120), "15780518");
}

TEST(CustomColorsTest, ReadsEachGroupsLeadingNumber)
{
  // The text is read in groups of eight characters, and each group gives the number at its start.
  // "12ab4567" gives 12, and "x0000001" gives 0 because it starts with a letter. Ten characters
  // make one full group and a group of two: "00000001" and "12". Colours without a group stay 0.
  struct Case {
    const char* name;
    std::string text;
    CustomColors colours;
  } const cases[] = {
      {"empty: sixteen blacks", "", {}},
      {"two groups", "1677721515780518", {0x00FFFFFF, 0x00F0CAA6}},
      {"a short last group", "0000000112", {1, 12}},
      {"letters end a number", "12ab4567x0000001", {12, 0}},
      {"the whole text", std::string(120, '0') + "00000255", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextToCustomColors(c.text), c.colours) << c.name;
}

TEST(CustomColorsTest, SavingWritesTheKeyAndLoadingReadsItBack)
{
  // The key holds one group only, so loading must give white first and black for the rest.
  TempProfile profile("[ColorPicker]\r\nCustomColors=16777215\r\n");
  kColorPicker::LoadCustomColors();
  ASSERT_NE(kColorPicker::Qry_CustomColors(), nullptr);
  EXPECT_EQ((*kColorPicker::Qry_CustomColors())[0], 0x00FFFFFFu);
  EXPECT_EQ((*kColorPicker::Qry_CustomColors())[1], 0u);

  CustomColors colours{};
  colours[1] = 0x00F0CAA6;
  kColorPicker::SaveCustomColors(colours);
  EXPECT_EQ(*kColorPicker::Qry_CustomColors(), colours);
  const std::string file = ReadWholeFile(profile.File());
  // Colour 1 follows one black group of eight zeros, and the fourteen black ones after it give 14
  // * 8 = 112 zeros.
  EXPECT_NE(file.find("CustomColors=0000000015780518" + std::string(112, '0')), std::string::npos) << file;
}

TEST(CustomColorsTest, AFailedWriteIsLoggedAndTheColoursStay)
{
  LogCapture log;
  TempFolder folder;
  // A folder where the profile file should be: no user can write it as a file.
  const std::filesystem::path blocked = folder.Path() / "app.ini";
  std::filesystem::create_directory(blocked);
  profile::SetApplicationProfile(blocked);
  CustomColors colours{};
  colours[2] = 7;
  kColorPicker::SaveCustomColors(colours);
  // The profile path applies to the whole process, so it is cleared before the temporary folder
  // goes and later tests do not inherit it.
  profile::SetApplicationProfile({});
  // The colours in memory take the new values even though the file could not be written.
  EXPECT_EQ(*kColorPicker::Qry_CustomColors(), colours);
  EXPECT_NE(log.Text().find("Failed to write custom colors to app.ini \n"), std::string::npos) << log.Text();
}

TEST(ColourSwatchTest, SitsAtTheRightEnd)
{
  // The swatch keeps 4 pixels from the top, right and bottom and is 16 wide in both cases. For the
  // second rectangle the right edge is 110 - 4 = 106, the left 106 - 16 = 90, the top 5 + 4 = 9
  // and the bottom 30 - 4 = 26.
  EXPECT_EQ(kColorPicker::SwatchRect(RECT{0, 0, 100, 24}), (RECT{80, 4, 96, 20}));
  EXPECT_EQ(kColorPicker::SwatchRect(RECT{10, 5, 110, 30}), (RECT{90, 9, 106, 26})) << "(30 - 5) / 2 = 12";
}

TEST(ColourSwatchTest, PaintsTransparentAsACrossedGreyBeige)
{
  wxBitmap target(100, 24, 24);
  {
    // The context lives in its own block because the bitmap has to be released from it before the
    // picture is converted and read.
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    kColorPicker::PaintSwatch(dc, RECT{80, 4, 96, 20}, kColorPicker::kTransparent);
  }
  const wxImage image = target.ConvertToImage();
  // This pixel is 4 right and 3 down from the swatch's corner, so it lies off both diagonals. The
  // next one is 8 and 8 from the corner, in the middle.
  EXPECT_EQ(Pixel(image, 84, 7), Hex(230, 225, 220)) << "the fill";
  EXPECT_EQ(Pixel(image, 88, 12), Hex(255, 0, 0)) << "the diagonal's middle";
  EXPECT_EQ(Pixel(image, 80, 4), Hex(0, 0, 0)) << "the frame";
  // The right and bottom of a RECT are exclusive, so the frame's last pixel is (95, 19) and not
  // (96, 20).
  EXPECT_EQ(Pixel(image, 95, 19), Hex(0, 0, 0));
  EXPECT_EQ(Pixel(image, 97, 12), Hex(255, 255, 255)) << "nothing outside";
}

TEST(ColourSwatchTest, PaintsAColourFramedBlack)
{
  wxBitmap target(100, 24, 24);
  {
    wxMemoryDC dc(target);
    kColorPicker::PaintSwatch(dc, RECT{80, 4, 96, 20}, 0x00336699);
  }
  const wxImage image = target.ConvertToImage();
  // The arguments run red, green, blue, the reverse of the digits in 0x00336699.
  EXPECT_EQ(Pixel(image, 88, 12), Hex(0x99, 0x66, 0x33));
  EXPECT_EQ(Pixel(image, 80, 12), Hex(0, 0, 0));
}

// A parent that answers for pickers 0 to 3 and records what it is told.
class PanelLikeParent : public wxWindow, public IPickerColourSource, public IColourPickerOwner {
public:
  explicit PanelLikeParent(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}
  COLORREF Qry_PickerColor(int pickerIndex) const override { return pickerIndex <= 3 ? 0x00102030 : 0x00FFFFFF; }
  // Reads the colour through the callback during the notification itself, so the record shows
  // whether the picker had stored its new colour by then. Without a callback the colour is
  // recorded as 0.
  void Ntfy_ColourPicked(WPARAM pickerIndex, LPARAM lParam) override
  {
    told.push_back({pickerIndex, lParam, colourWhenTold ? colourWhenTold() : 0});
  }
  struct Told {
    WPARAM index;
    LPARAM lParam;
    COLORREF colour;
    bool operator==(const Told&) const = default;
  };
  std::vector<Told> told;
  std::function<COLORREF()> colourWhenTold;
};

class ColourPickerTest : public ::testing::Test {
protected:
  // The frame owns the parent and the pickers made on it, so the tests create them with new and
  // never delete them.
  ColourPickerTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "pickers")), m_parent(new PanelLikeParent(m_frame))
  {
    // The runner captures this fixture, so it must not stay installed past the fixture's life; the
    // destructor puts the previous one back. It changes a custom colour whatever the answer is,
    // which lets the cancel test see that the edit is dropped.
    m_previous = SetColourDialogRunner([this](wxWindow*, COLORREF colour, CustomColors& custom) {
      seen.push_back(colour);
      custom[0] = 0x00ABCDEF;  // the user edits a custom colour
      return answer;
    });
  }
  ~ColourPickerTest() override
  {
    SetColourDialogRunner(m_previous);
    m_frame->Destroy();
  }
  // Paints into a bitmap of the picker's client size, so a test can make the picker draw without
  // showing the frame or waiting for a paint event.
  void Render(kColorPicker& picker)
  {
    wxBitmap target(picker.GetClientSize().x, picker.GetClientSize().y, 24);
    wxMemoryDC dc(target);
    picker.Render(dc);
  }

  // Gives every test a profile whose first custom colour is 1, a value the runner's edit to
  // 0x00ABCDEF cannot be mistaken for.
  TempProfile m_profile{"[ColorPicker]\r\nCustomColors=00000001\r\n"};
  wxFrame* m_frame;
  PanelLikeParent* m_parent;
  ColourDialogRunner m_previous;
  // What the runner returns: accepted or not, and the chosen colour. A test that needs another
  // answer assigns it before the click.
  ColourDialogResult answer{true, 0x00445566};
  // The colours the dialog was opened with, one for each click.
  std::vector<COLORREF> seen;
};

TEST_F(ColourPickerTest, APanelsPickerShowsAndKeepsWhatThePanelAnswers)
{
  // The last argument is the index the picker asks its parent about. The parent answers for 2 but
  // not for 7. The third picker has index 2 as well, but sits on the plain frame, which answers
  // nothing.
  auto* known = new kColorPicker(m_parent, 4572, wxPoint(0, 0), wxSize(80, 24), 2);
  auto* unknown = new kColorPicker(m_parent, 4573, wxPoint(0, 30), wxSize(80, 24), 7);
  auto* elsewhere = new kColorPicker(m_frame, 4574, wxPoint(0, 60), wxSize(80, 24), 2);
  elsewhere->SetColor(0x00778899);
  Render(*known);
  Render(*unknown);
  Render(*elsewhere);
  EXPECT_EQ(known->GetColor(), 0x00102030u);
  EXPECT_EQ(unknown->GetColor(), 0x00FFFFFFu) << "white for an index the panel does not know";
  EXPECT_EQ(elsewhere->GetColor(), 0x00778899u) << "any other parent: what it was told";
  // Setting the none colour leaves the picker with 0, which is black.
  elsewhere->SetColor(kColorPicker::kNone);
  EXPECT_EQ(elsewhere->GetColor(), 0u);
}

TEST_F(ColourPickerTest, OKSavesStoresAndTellsTheParentAtOnce)
{
  auto* picker = new kColorPicker(m_parent, 4572, wxPoint(0, 0), wxSize(80, 24), 3);
  picker->SetColor(0x00010203);
  m_parent->colourWhenTold = [picker] { return picker->GetColor(); };
  picker->OnClicked();
  EXPECT_EQ(seen, std::vector<COLORREF>{0x00010203});
  EXPECT_EQ(picker->GetColor(), 0x00445566u);
  // One record proves a single notification. Its third value was read from the picker while it was
  // being told.
  EXPECT_EQ(m_parent->told, (std::vector<PanelLikeParent::Told>{{3, 0, 0x00445566}}))
      << "sent with the new colour already stored";
  ASSERT_NE(kColorPicker::Qry_CustomColors(), nullptr);
  EXPECT_EQ((*kColorPicker::Qry_CustomColors())[0], 0x00ABCDEFu);
  // 0x00ABCDEF is 11259375 in decimal, already eight digits, so no padding precedes it.
  EXPECT_NE(ReadWholeFile(m_profile.File()).find("CustomColors=11259375"), std::string::npos) << "saved";
}

TEST_F(ColourPickerTest, TheTransparencyButtonEndsWithOKAndTransparent)
{
  auto* picker = new kColorPicker(m_parent, 4572, wxPoint(0, 0), wxSize(80, 24), 1);
  answer = {true, kColorPicker::kTransparent};
  picker->OnClicked();
  EXPECT_EQ(picker->GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(m_parent->told.size(), 1u);
}

TEST_F(ColourPickerTest, CancelRereadsTheCustomColoursAndSendsNothing)
{
  auto* picker = new kColorPicker(m_parent, 4572, wxPoint(0, 0), wxSize(80, 24), 1);
  picker->SetColor(0x00010203);
  // The refused answer still carries a colour, so the test would notice a picker that stored it
  // without looking at the first field.
  answer = {false, 0x00445566};
  picker->OnClicked();
  EXPECT_EQ(picker->GetColor(), 0x00010203u);
  EXPECT_TRUE(m_parent->told.empty());
  ASSERT_NE(kColorPicker::Qry_CustomColors(), nullptr);
  EXPECT_EQ((*kColorPicker::Qry_CustomColors())[0], 1u) << "as app.ini has it, the edit dropped";
}

TEST_F(ColourPickerTest, TheColourDialogAnswersItsChoice)
{
  CustomColors custom{};
  custom[3] = 0x00123456;
  // The dialog is never shown. Its handlers are called directly, and the outcome is read from its
  // return code and chosen colour.
  KCPColorDialog dialog(0x00FF0000, 0, m_frame);
  dialog.SetCustomColors(&custom);
  EXPECT_EQ(dialog.GetChosenColor(), 0x00FF0000u);
  dialog.ChooseColor(custom[3]);
  EXPECT_EQ(dialog.GetChosenColor(), 0x00123456u);
  auto* transparent = dynamic_cast<KCPTransparentButton*>(dialog.FindWindow(KCPColorDialog::kTransparentId));
  ASSERT_NE(transparent, nullptr);
  EXPECT_EQ(transparent->GetToolTipText(), "Use Tranparent Color");
  dialog.OnTransparent();
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog.GetChosenColor(), 0xFFFFFFFFu);
}

TEST(TransparentButtonTest, PaintsTheCrossedFaceInASunkenEdge)
{
  wxBitmap target(30, 30, 24);
  {
    wxMemoryDC dc(target);
    KCPTransparentButton::PaintFace(dc, wxRect(0, 0, 30, 30));
  }
  const wxImage image = target.ConvertToImage();
  EXPECT_EQ(Pixel(image, 8, 10), Hex(230, 225, 220));
  EXPECT_EQ(Pixel(image, 15, 15), Hex(255, 0, 0));
}

}  // namespace colour_picker_test
