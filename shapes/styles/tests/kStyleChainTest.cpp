/*
 * Exercises a style head that carries a chain of components, checking where each call puts a new
 * component and what the head answers when a component is absent. Setters reuse the matching
 * component or append one at the end, while the ensure calls and InsertNext put theirs directly
 * behind the head. ChainNames lists the class names behind the head, so an expected order reads as
 * a list of strings. The head also keeps its own flag and include bits for line, fill and profile,
 * and these have to stay in step with the chain.
 */
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksAnnot.h"
#include "shapes/styles/ksCmd.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksHandleCache.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ChainNames.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
using Names = std::vector<std::string>;

// The record is filled through an out parameter and returned by value, so a test can change its
// own font without affecting the others.
LOGFONT DefaultFont()
{
  LOGFONT font;
  InitDefaultLogFont(font);
  return font;
}

TEST(kStyleChain, EmptyHeadAnswersNothing)
{
  const kStyle head;
  viColor colour;
  WORD a = 7, b = 7;
  EXPECT_FALSE(head.Qry_LineColor(colour));
  EXPECT_FALSE(head.Qry_LinePattern(a));
  EXPECT_FALSE(head.Qry_LineDash(a, b));
  EXPECT_FALSE(head.Qry_FillColor(colour));
  EXPECT_FALSE(head.Qry_FillType(a));
  EXPECT_FALSE(head.Qry_FillPatternColor(colour));
  // The angle query has no found or not found result, so an absent fill can't be told from an
  // angle of 0.0.
  EXPECT_EQ(head.Qry_FillAngle(), 0.0);
  EXPECT_EQ(head.Qry_Text(), nullptr);
  EXPECT_EQ(head.Qry_Ln(), nullptr);
  EXPECT_EQ(head.Qry_Fill(), nullptr);
  EXPECT_EQ(head.Qry_DrwMod(), nullptr);
  EXPECT_EQ(head.Qry_Annot(), nullptr);
  EXPECT_EQ(head.Qry_Cmd(), nullptr);
  EXPECT_EQ(head.Qry_DrawTracker(), nullptr);
  EXPECT_EQ(head.Qry_DragTracker(), nullptr);
  EXPECT_EQ(head.Qry_HandleCache(), nullptr);
  EXPECT_FALSE(head.Qry_HasSpecialFill());
  EXPECT_EQ(head.Qry_Next(), nullptr);
}

TEST(kStyleChain, ReportsTheBaseClass)
{
  const kStyle head;
  // A head answers with the runtime class of its base, so a runtime class check can't tell the two
  // apart.
  EXPECT_EQ(head.GetRuntimeClass(), RUNTIME_CLASS(kBaseStyle));
}

TEST(kStyleChain, ComponentOrder)
{
  // Each case runs on a new head; the expected names start with the component directly behind it.
  struct Case {
    const char* name;
    std::function<void(kStyle&)> build;
    Names chain;
  };
  const Case cases[] = {
      {"line after an existing text",
       [](kStyle& s) {
         s.Exec_EnsureText(DefaultFont(), 0, 0);
         s.SetLineColor(RGB(1, 2, 3), 0);
       },
       {"ksText", "ksLn"}},
      {"line, fill and draw mode in the order of their first setting",
       [](kStyle& s) {
         // Only the first setting of each kind adds a component. SetFill, SetRop2 and
         // SetLinePattern make the three, then SetFillAngle and SetLineDash find the fill and the
         // line already there, so five calls leave three names.
         s.SetFill(RGB(9, 9, 9), 1, 0);
         s.SetRop2(7);
         s.SetLinePattern(2);
         s.SetFillAngle(0.5);
         s.SetLineDash(4, 4);
       },
       {"ksFill", "ksDrwMod", "ksLn"}},
      {"text and command directly after the head",
       [](kStyle& s) {
         // Each ensure call goes in front of what is there, so the last one ends up first: ksLn,
         // then ksText ksLn, then ksCmd ksText ksLn.
         s.SetLineColor(RGB(1, 2, 3), 0);
         s.Exec_EnsureText(DefaultFont(), 0, 0);
         s.Exec_EnsureCmd();
       },
       {"ksCmd", "ksText", "ksLn"}},
      {"a draw tracker directly after the head, setters behind the rest",
       [](kStyle& s) {
         // The tracker goes in front of the existing ksDrwMod, but the later ClearFill still
         // appends at the tail, so both insertion rules meet in one chain.
         s.SetBkMode(1);
         s.Exec_EnsureDrawTracker();
         s.ClearFill();
       },
       {"ksDrawTracker", "ksDrwMod", "ksFill"}},
      {"clearing the fill of a chain without fill appends an empty fill",
       [](kStyle& s) {
         s.SetLineColor(RGB(1, 2, 3), 0);
         s.ClearFill();
       },
       {"ksLn", "ksFill"}},
  };
  for (const Case& c : cases) {
    kStyle head;
    c.build(head);
    EXPECT_EQ(ChainNames(head), c.chain) << c.name;
  }
}

TEST(kStyleChain, SettersReturnTheComponentTheyWereCalledOn)
{
  kStyle head;
  EXPECT_EQ(head.SetLineColor(RGB(1, 1, 1), 0), &head);
  EXPECT_EQ(head.SetFill(RGB(1, 1, 1), 1, 0), &head);
  EXPECT_EQ(head.SetRop2(7), &head);
  // A setter called on a component inside the chain returns that component and not the head, so
  // chained calls go on from where they began.
  kBaseStyle* line = head.Qry_Ln();
  EXPECT_EQ(line->SetLinePattern(3), line);
}

TEST(kStyleChain, ClearFillWithoutFill)
{
  kStyle head;
  // Clearing records an explicit "no fill" instead of leaving the chain empty. The fill colour
  // query then succeeds with the transparent colour, whereas on an empty head it returns false.
  head.ClearFill();
  ASSERT_NE(head.Qry_Fill(), nullptr);
  EXPECT_EQ(head.Qry_Fill()->Qry_Type(), 0);
  EXPECT_TRUE(head.Qry_Fill()->Qry_Colours().empty());
  EXPECT_EQ(head.Qry_FlagBits(), kStyle::kFlagNoFill);
  EXPECT_EQ(head.Qry_IncludeBits(), kStyle::kIncludeFillState);
  viColor colour;
  ASSERT_TRUE(head.Qry_FillColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), viColor::kTransparent);
}

TEST(kStyleChain, HeadLineAndFillFlags)
{
  kStyle head;
  // A transparent colour counts as no line. While that flag is set, the effective profile reads as
  // 0 whatever is stored.
  head.SetLineColor(viColor(viColor::kTransparent));
  EXPECT_TRUE(head.Qry_FlagBits(kStyle::kFlagNoLine));
  EXPECT_EQ(head.Qry_LineProfile(), 0);
  // The 6 is stored but hidden by the flag; it shows up once the visible colour below clears the
  // flag, without being set again.
  head.SetProfile(6);
  EXPECT_EQ(head.Qry_LineProfile(), 0);
  head.SetLineColor(RGB(0, 0, 255), 0);
  EXPECT_FALSE(head.Qry_FlagBits(kStyle::kFlagNoLine));
  EXPECT_EQ(head.Qry_LineProfile(), 6);

  // The requested type 1 is not kept with a transparent colour: the fill becomes type 0 and the
  // head gets its no-fill flag.
  head.SetFill(viColor(viColor::kTransparent), 1);
  EXPECT_TRUE(head.Qry_FlagBits(kStyle::kFlagNoFill));
  EXPECT_EQ(head.Qry_Fill()->Qry_Type(), 0);
  head.SetFill(RGB(10, 10, 10), 1, 0);
  EXPECT_FALSE(head.Qry_FlagBits(kStyle::kFlagNoFill));
  EXPECT_TRUE(head.Qry_IncludeBits(kStyle::kIncludeFillState));
  head.SetFill(RGB(10, 10, 10), 0, 0);
  EXPECT_TRUE(head.Qry_FlagBits(kStyle::kFlagNoFill)) << "type 0 clears the fill";
}

TEST(kStyleChain, RemoveComponent)
{
  kStyle head;
  head.SetLineColor(RGB(1, 1, 1), 0);
  head.ClearFill();
  head.SetRop2(7);
  EXPECT_TRUE(head.Exec_RemoveComponent(RUNTIME_CLASS(ksFill)));
  EXPECT_EQ(ChainNames(head), (Names{"ksLn", "ksDrwMod"}));
  EXPECT_FALSE(head.Exec_RemoveComponent(RUNTIME_CLASS(ksFill)));
  // Matching accepts derived classes but removes just the first hit: from ksLn, ksDrwMod only ksLn
  // goes.
  EXPECT_TRUE(head.Exec_RemoveComponent(RUNTIME_CLASS(kBaseStyle))) << "any component is a kBaseStyle";
  EXPECT_EQ(ChainNames(head), (Names{"ksDrwMod"}));
}

TEST(kStyleChain, TransientComponents)
{
  kStyle head;
  head.SetLineColor(RGB(1, 1, 1), 0);
  // Ensuring twice must give the same component, otherwise the chain would hold two trackers and
  // the pointer kept here would not be the one the query finds.
  ksDrawTracker* tracker = head.Exec_EnsureDrawTracker();
  EXPECT_EQ(head.Exec_EnsureDrawTracker(), tracker);
  EXPECT_EQ(head.Qry_DrawTracker(), tracker);
  // InsertNext takes ownership and puts the component directly behind the head, so the drag
  // tracker inserted last comes first.
  head.InsertNext(std::make_unique<ksHandleCache>());
  head.InsertNext(std::make_unique<ksDragTracker>(3, SRect(), SPoint(1, 2)));
  EXPECT_EQ(ChainNames(head), (Names{"ksDragTracker", "ksHandleCache", "ksDrawTracker", "ksLn"}));
  SPoint snap;
  EXPECT_FALSE(head.Qry_DragTracker()->Qry_SnapPoint(snap));

  head.Exec_DropHandleCache();
  EXPECT_EQ(head.Qry_HandleCache(), nullptr);
  // Removing reports whether something was there; after the drop there is no cache left, so the
  // answer is false.
  EXPECT_FALSE(head.Exec_RemoveHandleCache());
  head.Exec_RemoveDragTracker();
  head.Exec_RemoveDrawTracker();
  EXPECT_EQ(ChainNames(head), (Names{"ksLn"}));

  // The earlier pointer belonged to the tracker just removed, so it has to be fetched again before
  // use.
  tracker = head.Exec_EnsureDrawTracker();
  tracker->Start(SPoint(4, 5));
  EXPECT_TRUE(tracker->Qry_IsActive());
  EXPECT_EQ(tracker->Qry_Start(), SPoint(4, 5));
}

TEST(kStyleChain, TextComponent)
{
  kStyle head;
  head.SetLineColor(RGB(1, 1, 1), 0);
  LOGFONT font = DefaultFont();
  font.lfWeight = 700;
  // The font and the other values are stored when the component is made, but no include bit is
  // set, so they count as defaults and not as explicit settings.
  ksText* text = head.Exec_EnsureText(font, 2, 1);
  EXPECT_EQ(text->Qry_IncludeBits(), 0) << "ensuring sets nothing";
  EXPECT_EQ(text->Qry_LogFont(), font);
  EXPECT_EQ(head.Exec_EnsureText(DefaultFont(), 0, 0), text);

  text->SetText("kept");
  // Styling reuses the component and sets its five low include bits (0x1F), but leaves the string
  // alone.
  ksText* styled = head.SetTextStyle(DefaultFont(), 0, 2, viColor(RGB(9, 0, 0)), viColor(RGB(0, 9, 0)), -20);
  EXPECT_EQ(styled, text);
  EXPECT_EQ(text->Qry_IncludeBits(), 0x1F);
  EXPECT_EQ(text->Qry_Margin(), -20);
  EXPECT_EQ(text->Qry_String(), "kept");
  BYTE align = 0;
  ASSERT_TRUE(text->Qry_VertAlign(align));
  EXPECT_EQ(align, 2);

  ksText other;
  other.SetText("other");
  // Adding does nothing if a text exists. The same object can be added again after the removal
  // below, and then its string arrives.
  head.Exec_AddText(other);
  EXPECT_EQ(head.Qry_Text()->Qry_String(), "kept") << "an existing text stays";
  EXPECT_TRUE(head.Exec_RemoveText());
  EXPECT_FALSE(head.Exec_RemoveText());
  head.Exec_AddText(other);
  EXPECT_EQ(ChainNames(head), (Names{"ksText", "ksLn"}));
  EXPECT_EQ(head.Qry_Text()->Qry_String(), "other");

  kStyle fresh;
  // Without a text, the call makes one. A transparent colour still counts as a setting, so the
  // bits are 0x1F here too.
  ksText* made = fresh.SetTextStyle(font, 2, 1, viColor(RGB(9, 0, 0)), viColor(viColor::kTransparent), 5);
  EXPECT_EQ(made->Qry_IncludeBits(), 0x1F);
  EXPECT_EQ(made->Qry_LogFont(), font);
}

TEST(kStyleChain, GradientKinds)
{
  struct Case {
    WORD type;
    bool shaded, centre;
  };
  // Types 5 to 7 are shaded gradients, and 21 and 22 are the other gradient kind. The neighbours
  // 4, 8, 20 and 23 pin the edges of both ranges, and a special fill is one that falls in either.
  const Case cases[] = {{0, false, false}, {1, false, false}, {4, false, false},  {5, true, false},
                        {6, true, false},  {7, true, false},  {8, false, false},  {20, false, false},
                        {21, false, true}, {22, false, true}, {23, false, false}, {102, false, false}};
  for (const Case& c : cases) {
    kStyle head;
    head.SetFill(RGB(5, 5, 5), c.type, 0);
    EXPECT_EQ(head.Qry_HasShadedGradient(), c.shaded) << c.type;
    EXPECT_EQ(head.Qry_HasGradient(), c.centre) << c.type;
    EXPECT_EQ(head.Qry_HasSpecialFill(), c.shaded || c.centre) << c.type;
  }
  kStyle lineOnly;
  lineOnly.SetLineColor(RGB(1, 1, 1), 0);
  EXPECT_FALSE(lineOnly.Qry_HasSpecialFill());
}
}  // namespace
