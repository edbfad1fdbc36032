/*
 * Checks the text component of a style: its defaults, which setters drop the cached layout, how it
 * inherits, copies and scales, and the bytes it stores and loads. A set of include bits tells
 * which properties a text holds as its own, and several tests compare those bits with the values
 * behind them. The tests need no drawing context: they plant an empty layout, call a method and
 * see whether the layout is still there.
 */
#include "shapes/styles/ksText.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/kStyle.h"
#include "shapes/tests/ChainNames.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Starts from the default font record and changes the height alone, so that whole records can be
// compared. Negative heights are in twentieths of a point: -240 is 12 points.
LOGFONT Font(std::int32_t height)
{
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = height;
  return font;
}

// Plants an empty layout, so that a null pointer afterwards shows that the call under test dropped
// it.
void GiveLayout(ksText& text)
{
  text.SetLayout(std::make_unique<ksTextLayout>());
}

TEST(ksText, Defaults)
{
  const ksText text;
  EXPECT_EQ(text.Qry_String(), "");
  // The default font can be read here although Qry_Font below answers false: that one answers for
  // a font the text includes as its own.
  EXPECT_EQ(text.Qry_LogFont(), Font(-240));
  EXPECT_EQ(text.Qry_Margin(), 3);
  EXPECT_EQ(text.Qry_BreakMode(), 2);
  EXPECT_EQ(text.Qry_IncludeBits(), 0);
  viColor colour;
  EXPECT_FALSE(text.Qry_TextColor(colour));
  LOGFONT font;
  EXPECT_FALSE(text.Qry_Font(font));

  const ksText full(Font(-300), 2, 1, viColor(RGB(1, 0, 0)), viColor(RGB(0, 1, 0)), -20);
  // The full constructor sets five bits: font, two alignments and two colours. The margin has no
  // bit.
  EXPECT_EQ(full.Qry_IncludeBits(), 0x1F);
  ASSERT_TRUE(full.Qry_BkColor(colour));
  EXPECT_EQ(colour, viColor(RGB(0, 1, 0)));
  EXPECT_EQ(full.Qry_Margin(), -20);
}

TEST(ksText, SettersAndTheLayout)
{
  ksText text;
  text.SetText("one");
  GiveLayout(text);
  // The setter compares before it drops, so setting an equal string costs no new layout.
  text.SetText("one");
  EXPECT_NE(text.Qry_Layout(), nullptr) << "the same text keeps the layout";
  text.SetText("two");
  EXPECT_EQ(text.Qry_Layout(), nullptr);

  GiveLayout(text);
  text.SetTextColor(viColor(RGB(1, 2, 3)));
  text.SetTextBkColor(viColor(RGB(3, 2, 1)));
  // Colours do not affect line breaks or positions, whereas the alignments and the font below do
  // drop the layout.
  EXPECT_NE(text.Qry_Layout(), nullptr) << "colours keep the layout";
  EXPECT_EQ(text.Qry_IncludeBits(), ksText::kIncludeTextColour | ksText::kIncludeBkColour);
  text.SetHorzAlign(2);
  EXPECT_EQ(text.Qry_Layout(), nullptr);
  GiveLayout(text);
  text.SetVertAlign(1);
  EXPECT_EQ(text.Qry_Layout(), nullptr);
  GiveLayout(text);
  text.SetFont(Font(-200));
  EXPECT_EQ(text.Qry_Layout(), nullptr);
  EXPECT_TRUE(text.Qry_IncludeBits(ksText::kIncludeFont));
  // Replaces the font value but clears the include bit that SetFont has just set, so the font no
  // longer counts as the text's own.
  text.SetDefaultFont(Font(-240));
  EXPECT_FALSE(text.Qry_IncludeBits(ksText::kIncludeFont));

  GiveLayout(text);
  kStyle head;
  head.InsertNext(std::make_unique<ksText>());
  head.Qry_Text()->SetLayout(std::make_unique<ksTextLayout>());
  // The call is made on the head and has to reach the text further along the chain.
  head.Exec_DropHandleCache();
  EXPECT_EQ(head.Qry_Text()->Qry_Layout(), nullptr);
}

TEST(ksText, InheritAndCopy)
{
  ksText own;
  own.SetTextColor(viColor(RGB(1, 1, 1)));
  own.SetVertAlign(2);
  ksText other(Font(-400), 2, 1, viColor(RGB(9, 9, 9)), viColor(RGB(8, 8, 8)), 7);
  // Inheriting fills in values for properties whose bit is clear and leaves the others: the own
  // colour and vertical alignment stay, and the font height becomes -400.
  own.InheritFrom(other);
  viColor colour;
  ASSERT_TRUE(own.Qry_TextColor(colour));
  EXPECT_EQ(colour, viColor(RGB(1, 1, 1)));
  EXPECT_EQ(own.Qry_LogFont().lfHeight, -400);
  EXPECT_EQ(own.Qry_IncludeBits(), ksText::kIncludeTextColour | ksText::kIncludeVertAlign) << "bits unchanged";
  BYTE align = 0;
  ASSERT_TRUE(own.Qry_VertAlign(align));
  EXPECT_EQ(align, 2);
  // The bits did not change, so an inherited alignment is still not reported as the text's own.
  EXPECT_FALSE(own.Qry_HorzAlign(align));

  ksText source;
  source.SetText("words");
  source.SetBreakMode(1);
  source.SetMargin(-5);
  source.SetHorzAlign(2);
  source.SetStrings({"kept here"});
  ksText target;
  GiveLayout(target);
  // Unlike inheriting, copying overwrites the target, its include bits among the rest, and drops
  // the target's layout.
  source.CopyInto(target);
  EXPECT_EQ(target.Qry_String(), "words");
  EXPECT_EQ(target.Qry_BreakMode(), 1);
  EXPECT_EQ(target.Qry_Margin(), -5);
  EXPECT_EQ(target.Qry_IncludeBits(), ksText::kIncludeHorzAlign);
  EXPECT_EQ(target.Qry_StringCount(), 0) << "the string list is not copied";
  EXPECT_EQ(target.Qry_Layout(), nullptr);
  const ksText copy(source);
  EXPECT_EQ(copy.Qry_String(), "words");
  EXPECT_EQ(copy.Qry_StringCount(), 0);

  kStyle style;
  style.SetLineColor(RGB(1, 1, 1), 0);
  // InsertNext puts the text directly after the head, ahead of the line component already there,
  // and the copied style must keep that order.
  style.InsertNext(std::make_unique<ksText>(source));
  kStyle styleCopy(style);
  EXPECT_EQ(ChainNames(styleCopy), (std::vector<std::string>{"ksText", "ksLn"}));
  EXPECT_EQ(styleCopy.Qry_Text()->Qry_String(), "words");
}

TEST(ksText, Scaling)
{
  struct Case {
    const char* name;
    std::int32_t height;
    double factor;
    std::int32_t scaled;
    std::int32_t fontScaled;  // by Exec_ScaleFontHeight
  };
  // Exec_Scale changes positive heights alone and rounds plainly: 10 x 1.01 stays 10 and 3 x 0.1
  // becomes 0. Exec_ScaleFontHeight changes negative heights too, holds them at 4 points or more
  // (-24 becomes -80), keeps positive results at 1 or more, and makes a factor above 1 add at
  // least 1, so 10 becomes 11.
  const Case cases[] = {
      {"logical height doubles", 240, 2.0, 480, 480},
      {"point height stays when scaling", -240, 2.0, -240, -480},
      {"a tenth of 12 points is held at 4", -240, 0.1, -240, -80},
      {"half of 20 points", -400, 0.5, -400, -200},
      {"an exact half toward zero", 5, 0.5, 2, 2},
      {"growing by a little still grows", 10, 1.01, 10, 11},
      {"at least 1", 3, 0.1, 0, 1},
      {"0 stays 0 when scaled, grows to 1 when fitted", 0, 3.0, 0, 1},
  };
  for (const Case& c : cases) {
    ksText text(Font(c.height), 0, 0);
    GiveLayout(text);
    text.Exec_Scale(c.factor);
    EXPECT_EQ(text.Qry_LogFont().lfHeight, c.scaled) << c.name;
    EXPECT_EQ(text.Qry_Layout(), nullptr) << c.name;
    // A fresh text, because the first has already been scaled.
    ksText fitted(Font(c.height), 0, 0);
    fitted.Exec_ScaleFontHeight(c.factor);
    EXPECT_EQ(fitted.Qry_LogFont().lfHeight, c.fontScaled) << c.name;
  }
}

TEST(ksText, RecordRoundTrip)
{
  ksText text(Font(-300), 2, 1, viColor(RGB(1, 2, 3), 5), viColor(viColor::kTransparent), -7);
  text.SetText("Line 1\r\nLine 2");
  text.SetStrings({"a", "bc"});
  text.SetBreakMode(1);
  text.SetName("label");
  const Bytes stored = Store([&](CArchive& ar) { text.Serialize(ar); });
  // Schema 4, a font record of 1 + 28 + 64 bytes, the text, the string list, two colour records,
  // alignments, margin, break mode, then the base part.
  const Bytes tail = Concat({{0x0E},
                             Text("Line 1\r\nLine 2"),
                             {0x02, 0x00, 0x00, 0x00, 0x01},
                             Text("a"),
                             {0x02},
                             Text("bc"),
                             {0x01, 0x01, 0x02, 0x03, 0x00, 0x05, 0x00, 0x00},
                             {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00},
                             {0x02, 0x01, 0xF9, 0xFF, 0x01},
                             {0x02, 0x1F, 0x00, 0x05},
                             Text("label"),
                             {0x00, 0x00}});
  ASSERT_EQ(stored.size(), 1u + 93u + tail.size());
  EXPECT_EQ(stored[0], 4);
  // The tail starts at byte 94, after 1 schema byte and 93 font bytes. The font bytes are not
  // spelled out here; storing the loaded text again below covers them.
  EXPECT_EQ(Bytes(stored.begin() + 94, stored.end()), tail);

  ksText loaded;
  // Loading has to discard a layout made for the earlier content.
  GiveLayout(loaded);
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_Layout(), nullptr);
  // Storing the loaded text again and comparing bytes checks the stored fields together, without a
  // getter for each.
  EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }), stored);
  std::string second;
  ASSERT_TRUE(loaded.Qry_StringAt(1, second));
  EXPECT_EQ(second, "bc");
  // An index past the end or below zero answers false.
  EXPECT_FALSE(loaded.Qry_StringAt(2, second));
  EXPECT_FALSE(loaded.Qry_StringAt(-1, second));
}

TEST(ksText, OlderRecords)
{
  ksText text(Font(-300), 2, 1, viColor(RGB(1, 2, 3)), viColor(RGB(4, 5, 6)), 9);
  text.SetText("T");
  const Bytes font = Store([&](CArchive& ar) {
    // A local copy, because the serialize function works in both directions and needs a font it
    // can change.
    LOGFONT f = text.Qry_LogFont();
    LogFont_Serialize(f, ar);
  });
  const Bytes base = {0x02, 0x1F, 0x00, 0x00, 0x00, 0x00};
  struct Case {
    const char* name;
    Bytes record;
    BYTE breakMode;
  };
  // Each older schema lacks something the next one has: 3 has no string list, 2 also stores
  // colours as four bare bytes, and 1 also ends without a break mode, which then takes the default
  // of 2 rather than the 1 stored in the others.
  const Case cases[] = {
      {"schema 3: no string list",
       Concat({{0x03},
               font,
               {0x01, 'T'},
               {0x01, 0x01, 0x02, 0x03, 0, 0, 0, 0},
               {0x01, 0x04, 0x05, 0x06, 0, 0, 0, 0},
               {0x02, 0x01, 0x09, 0x00, 0x01},
               base}),
       1},
      {"schema 2: bare colours",
       Concat({{0x02},
               font,
               {0x01, 'T'},
               {0x01, 0x02, 0x03, 0},
               {0x04, 0x05, 0x06, 0},
               {0x02, 0x01, 0x09, 0x00, 0x01},
               base}),
       1},
      {"schema 1: no break mode",
       Concat(
           {{0x01}, font, {0x01, 'T'}, {0x01, 0x02, 0x03, 0}, {0x04, 0x05, 0x06, 0}, {0x02, 0x01, 0x09, 0x00}, base}),
       2},
  };
  for (const Case& c : cases) {
    ksText loaded;
    // Old strings are put in first, so that a record without a string list is seen to empty the
    // list rather than leave it.
    loaded.SetStrings({"old"});
    EXPECT_EQ(Load(c.record, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u) << c.name;
    EXPECT_EQ(loaded.Qry_String(), "T") << c.name;
    EXPECT_EQ(loaded.Qry_StringCount(), 0) << c.name;
    viColor colour;
    ASSERT_TRUE(loaded.Qry_BkColor(colour)) << c.name;
    EXPECT_EQ(colour, viColor(RGB(4, 5, 6))) << c.name;
    EXPECT_EQ(loaded.Qry_Margin(), 9) << c.name;
    EXPECT_EQ(loaded.Qry_BreakMode(), c.breakMode) << c.name;
    EXPECT_EQ(loaded.Qry_LogFont(), text.Qry_LogFont()) << c.name;
  }
}
}  // namespace
