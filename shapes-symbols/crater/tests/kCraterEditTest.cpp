/*
 * Drives a crater through attribute events, keys, clicks and menu queries, and checks both its new
 * state and the commands recorded for it. For labels, colours and line width, a change records one
 * command and a repeated value records none. The text entry is shared beyond a single crater, so
 * the fixture saves it and restores it after each test.
 */
#include "shapes-symbols/crater/CraterTextEntry.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksText.h"

#include <string>
#include <vector>

namespace crater_edit_test {

class kCraterEditTest : public LineEditFixture {
protected:
  kCraterEditTest() : m_previousEntry(GetCraterTextEntry()) {}
  ~kCraterEditTest() override { SetCraterTextEntry(m_previousEntry); }

  // A crater 1000 x 1000 about (200, 200), depth 300, with a text component.
  static kCrater NamedCrater()
  {
    kCrater crater(SRect(-300, 700, 700, -300), 300.0);
    LOGFONT font{};
    font.lfHeight = 20;
    crater.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("*");
    return crater;
  }

  CraterTextEntry m_previousEntry;
};

TEST_F(kCraterEditTest, SetCustomTextKeepsTheFirstTenCharactersNamesANamelessCraterAndRecordsOnlyAChange)
{
  kCrater crater(SRect(-300, 700, 700, -300), 300.0);
  ASSERT_EQ(crater.GetName(), "");
  // The text has 13 characters and is cut after the tenth, giving "Crater rim". The keyword is
  // accepted in mixed case here and in capitals below.
  Keyword(crater, "SetCustomText", "Crater rim 12", 1);
  EXPECT_EQ(crater.Qry_CustomText(1), "Crater rim");
  EXPECT_EQ(crater.GetName(), "*") << "a text component for the labels";
  EXPECT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape 5532"});

  Keyword(crater, "SETCUSTOMTEXT", "Crater rim", 1);
  EXPECT_EQ(Recorded().size(), 1u) << "the same text records nothing";

  // Characters, not bytes: ten of them, each two bytes long.
  Keyword(crater, "SETCUSTOMTEXT",
          "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2);
  // Eleven two-byte characters go in, 22 bytes; the ten that stay take 20. A cut at ten bytes
  // would leave only five.
  EXPECT_EQ(crater.Qry_CustomText(2).size(), 20u);
  Keyword(crater, "SETCUSTOMTEXT", "beyond", 3);
  EXPECT_EQ(Recorded().size(), 2u) << "no fourth label";
}

TEST_F(kCraterEditTest, CustomColorSetRecordsOnlyWhenTheElementsColourChanges)
{
  kCrater crater(SRect(-300, 700, 700, -300), 300.0);
  struct Case {
    const char* name;
    std::int32_t colour;
    std::int32_t element;
    COLORREF read;
    std::size_t recorded;
  } const cases[] = {
      {"rim, new colour", 0x00FF00, 0, 0x00FF00, 1},
      {"rim, the same again", 0x00FF00, 0, 0x00FF00, 1},
      {"dimension lines, default 0xFFFF kept", 0xFFFF, 1, 0xFFFF, 1},
      {"dimension lines, not drawn", -1, 1, 0xFFFFFFFF, 2},
      {"depth line", 0x123456, 2, 0x123456, 3},
  };
  // The cases share one crater, so their order matters and the expected count is cumulative. The
  // second repeats the first colour and the third sets the default, so the count stays at 1; the
  // last two change something and bring it to 3.
  for (const Case& c : cases) {
    event_shapeAttrib event(&m_context, "CustomColorSet", "", "", "", c.colour, c.element, 0);
    crater.Ntfy_event(event, m_machine);
    EXPECT_EQ(crater.Qry_TextColor(c.element), c.read) << c.name;
    EXPECT_EQ(Recorded().size(), c.recorded) << c.name;
  }
  EXPECT_EQ(Recorded().back(), "kCmdMorphShape 5386");
}

TEST_F(kCraterEditTest, LineWidthIsKeptBetweenHalfAPointAndTenPoints)
{
  // A drawing in points at a resolution of 100 units a point.
  SDC dc(&m_device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kPoint, 1.0, 100), false);
  kDrawWndContext context(nullptr, &dc);
  int half = 0;
  int ten = 0;
  // The limits are parsed with the scale of the same device context that the event carries, so the
  // expected values follow its units.
  ASSERT_TRUE(dc.Qry_Scale().ParseLengthText(".5 pt", half, false));
  ASSERT_TRUE(dc.Qry_Scale().ParseLengthText("10 pt", ten, false));
  // Guards the table below: 0 must lie under the lower limit and half + 1 strictly between the
  // two, or the cases would not test what they name.
  ASSERT_LT(0, half);
  ASSERT_LT(half + 1, ten);
  kCrater crater(SRect(-300, 700, 700, -300), 300.0);
  struct Case {
    const char* name;
    std::int32_t asked;
    std::int32_t kept;
  } const cases[] = {
      {"below half a point", 0, half},
      {"above ten points", ten + 500, ten},
      {"between", half + 1, half + 1},
  };
  const auto width = [&](std::int32_t asked) {
    event_shapeAttrib event(&context, "linewidth", "", "", "", asked, 0, 0);
    crater.Ntfy_event(event, m_machine);
  };
  // Each kept width differs from the one before it, so all three cases record a command; the last
  // width is then repeated to show that it adds none.
  for (const Case& c : cases) {
    width(c.asked);
    EXPECT_EQ(crater.Qry_LineWidth(), c.kept) << c.name;
  }
  EXPECT_EQ(Recorded(),
            (std::vector<std::string>{"kCmdMorphShape 5533", "kCmdMorphShape 5533", "kCmdMorphShape 5533"}));
  width(half + 1);
  EXPECT_EQ(Recorded().size(), 3u) << "an unchanged width records nothing";
}

TEST_F(kCraterEditTest, PropertiesAreDisabledAndTheRightButtonOffersMenu2640)
{
  kCrater crater(SRect(-300, 700, 700, -300), 300.0);
  std::string text;
  EXPECT_FALSE(crater.Qry_CommandEnabled(33350, text));
  EXPECT_TRUE(crater.Qry_CommandEnabled(33148, text)) << "others as the base";
  RightClick(crater, SPoint(40, 50));
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2640);
  EXPECT_EQ(m_context.Qry_ContextMenuPoint(), SPoint(40, 50));
}

TEST_F(kCraterEditTest, APrintableCharacterStartsTheFirstLabelAndAsksForThePanelsFocus)
{
  kCrater crater = NamedCrater();
  event_keyboard blank(event_keyboard::kCharacter, ' ', 1, &m_context);
  crater.Ntfy_event(blank, m_machine);
  EXPECT_EQ(crater.Qry_CustomText(0), "");
  const std::size_t before = Recorded().size();
  event_keyboard key(event_keyboard::kCharacter, 'N', 1, &m_context);
  crater.Ntfy_event(key, m_machine);
  EXPECT_EQ(crater.Qry_CustomText(0), "N");
  EXPECT_NE(crater.Qry_Flag(1, kCrater::kFocusPanelFlag), 0u);
  ASSERT_EQ(Recorded().size(), before + 1);
  EXPECT_EQ(Recorded().back(), "kCmdMorphShape 5532");
  event_keyboard again(event_keyboard::kCharacter, 'W', 1, &m_context);
  crater.Ntfy_event(again, m_machine);
  EXPECT_EQ(crater.Qry_CustomText(0), "N") << "a started label is not restarted";
}

TEST_F(kCraterEditTest, ADoubleClickNearDimensionLine2EditsLabel1AtItsBoxCentre)
{
  kCrater crater = NamedCrater();
  Keyword(crater, "SETCUSTOMTEXT", "Width", 1);
  struct Opened {
    POINT at{};
    std::string text;
    int limit = 0;
  } opened;
  // This entry plays the user: it notes what it was given before overwriting the text, and returns
  // true to accept. It refers to a local of this test, which is why the fixture must put the
  // previous entry back.
  SetCraterTextEntry({[&opened](kDrawWndContext&, const POINT& at, std::string& text, int limit) {
    opened = {at, text, limit};
    text = "Across";
    return true;
  }});
  SRect box;
  // Measured before the click, while the label still reads "Width", because the click replaces the
  // text.
  ASSERT_TRUE(crater.Qry_LabelBox(m_dc, 1, box));
  // Dimension line 2 runs through (329, 683) and the centre; a point beside it.
  const SPoint near(270, 440);
  // At y = 440 the line is at about x = 264, so the click is some 6 units off it.
  event_mouse click(&m_context, event_mouse::kLeftDoubleClick, 0, near, near);
  crater.Ntfy_event(click, m_machine);
  SPoint expected = box.Qry_Center();
  // The entry receives device coordinates, so the box centre is converted in place before
  // comparing.
  m_dc.WorldToDevice(expected);
  EXPECT_EQ(opened.at.x, expected.x);
  EXPECT_EQ(opened.at.y, expected.y);
  EXPECT_EQ(opened.text, "Width");
  EXPECT_EQ(opened.limit, 10);
  EXPECT_EQ(crater.Qry_CustomText(1), "Across");
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdMorphShape 5532", "kCmdMorphShape 5532"}));
}
}  // namespace crater_edit_test
