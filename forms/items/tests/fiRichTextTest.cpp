/*
 * Exercises the rich-text form item on a form page: storage, rectangles, the SETTEXT event, page
 * rendering, painting, insertion, search and value checks. The base fixture builds boxes whose RTF
 * source is read back through GetName, and the rendering kept by Exec_Render is judged by its
 * validity, its page indexes and the address of its recording. Commands go to a fake machine that
 * collects them, so undo is checked by loading a command's snapshot into a second item. The
 * painting fixture adds a small white bitmap whose dark or grey pixels are counted after Draw.
 */
#include "forms/items/fiRichText.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/testing/TempGlobals.h"
#include "drawing/output/FormOutputServices.h"
#include "forms/tests/FormPageFixture.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/metafiles/Metafile.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/kParentResources.h"
#include "richtext/RichTextConverter.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/kSearchRequest.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fi_rich_text_test {

// On the page's scale an inch of paper is 10000 logical units: a twip is about 6.94.
constexpr std::int32_t kInch = 10000;

// A story long enough to run over several pages of a small box.
std::string LongStory()
{
  // The group opened here stays open until the return adds the closing brace, so the loop can
  // append paragraphs freely. The blank after \par ends the control word and is not part of the
  // text.
  std::string rtf = R"({\rtf1\ansi )";
  for (int i = 0; i < 60; ++i)
    rtf += "Line " + std::to_string(i) + R"( of the story of the scene, told at length.\par )";
  return rtf + "}";
}

// Registers the strings the box shows or reports, and offers boxes and SETTEXT events to the tests
// below and to the painting fixture derived from it.
class fiRichTextTest : public FormPageFixture {
protected:
  fiRichTextTest()
  {
    strings.Set(fiRichText::kContinuedText, "(continued on next page)");
    strings.Set(fiRichText::kClickToEditText, "click to edit");
    // The %1 takes the source's label, or its Name when it has no label; the insertion test covers
    // both.
    strings.Set(fiRichText::kSourceEmptyText, "Source item (%1) is empty");
  }
  // A box over the rectangle, with a text component holding `text` and its content count.
  fiRichText& AddBox(const std::string& name, const std::string& text = "",
                     const SRect& rect = SRect(0, kInch, 2 * kInch, 0))
  {
    // SRect takes left, top, right, bottom with y growing upwards, so the default rectangle is two
    // inches wide and one high, with its top at 10000.
    fiRichText& box = AddKind<fiRichText>(cfRect(rect), name);
    box.Qry_Style().Exec_AddText(ksText());
    box.Exec_SetRichText(text);
    return box;
  }
  void SendText(fiRichText& box, FakeCmdMachine& machine, kDrawWndContext* where, const std::string& text, int count)
  {
    // A null `where` makes this an event from outside a window, which sets the value without
    // recording a command. `count` arrives at the box as its content count.
    event_shapeAttrib event(where, "SETTEXT", "", text, "", count, 0, 0);
    box.Ntfy_event(event, machine);
  }
  const kDgmScale& Scale() const { return drawing.Qry_Scale(); }

  TempGlobals globals;
};

TEST_F(fiRichTextTest, TheArchiveHoldsSchemaOneAndTheFormItemAndLoadingDropsTheRendering)
{
  fiRichText& box = AddBox("Story", R"({\rtf1 Hello\par})");
  box.SetProperty(fiRichText::kPropMarginPoints, "6");
  CMemFile file;
  {
    CArchive out(&file, CArchive::store);
    box.Serialize(out);
    // The archive is closed and leaves its scope before the same file is read, so all the written
    // bytes are in the file by then.
    out.Close();
  }
  std::string text;
  fiRichText loaded;
  ASSERT_EQ(loaded.Exec_Render(Scale(), text, 0, true, nullptr), -1) << "nothing to render before loading";
  // Writing left the position at the end of the file; without the rewind the load would find
  // nothing to read.
  file.SeekToBegin();
  {
    CArchive in(&file, CArchive::load);
    loaded.Serialize(in);
  }
  // GetName gives the RTF source here, not the name \"Story\" that the box was added with.
  EXPECT_EQ(loaded.GetName(), R"({\rtf1 Hello\par})");
  EXPECT_EQ(loaded.Qry_Property(fiRichText::kPropMarginPoints), "6");
  // Six is the five letters of Hello and one for the paragraph break; the markup does not count.
  EXPECT_EQ(loaded.Qry_PropertyInt(fiRichText::kPropContentCount), 6);
  ASSERT_EQ(loaded.Exec_Render(Scale(), text, 0, true, nullptr), 1);
  // The second load goes into an item that already has a rendering. That is what proves that
  // loading resets the recording, both page indexes, the rendered text and the rendered rectangle.
  file.SeekToBegin();
  {
    CArchive in(&file, CArchive::load);
    loaded.Serialize(in);
  }
  EXPECT_FALSE(loaded.Qry_Rendering().IsValid());
  EXPECT_EQ(loaded.Qry_FirstPage(), -1);
  EXPECT_EQ(loaded.Qry_LastPage(), -1);
  EXPECT_EQ(loaded.Qry_RenderedText(), "");
  EXPECT_EQ(loaded.Qry_RenderedRect(), SRect());
}

// Both rectangles come from the box's edges. The text keeps the whole margin and the inner
// rectangle half of it: eight points are 160 twips or 1111 units, and half of that is 555 in whole
// numbers. Half the line width is then added in full to each, so a line of 100 turns 556 into 606
// and 278 into 328. The marker strip is taken from the bottom of the text rectangle alone.
TEST_F(fiRichTextTest, TheTextAndInnerRectanglesFollowTheMarginTheLineAndTheFullHeightMark)
{
  // 4 points are 80 twips, 556 logical units; the marker strip of 240 twips is 1667.
  const struct {
    const char* name;
    const char* points;
    WORD line;
    bool fullHeight;
    SRect text;
    SRect inner;
  } cases[] = {
      {"two points count as four", "2", 0, false, SRect(556, kInch - 556, 2 * kInch - 556, 556 + 1667),
       SRect(278, kInch - 278, 2 * kInch - 278, 278)},
      {"eight points", "8", 0, false, SRect(1111, kInch - 1111, 2 * kInch - 1111, 1111 + 1667),
       SRect(555, kInch - 555, 2 * kInch - 555, 555)},
      {"half the line widens the margin", "4", 100, false, SRect(606, kInch - 606, 2 * kInch - 606, 606 + 1667),
       SRect(328, kInch - 328, 2 * kInch - 328, 328)},
      {"full height leaves no strip", "4", 0, true, SRect(556, kInch - 556, 2 * kInch - 556, 556),
       SRect(278, kInch - 278, 2 * kInch - 278, 278)},
  };
  // Each case gets a box of its own, so a margin, line width or output mark set for one case
  // cannot carry over to the next.
  for (const auto& c : cases) {
    fiRichText& box = AddBox(c.name);
    box.SetProperty(fiRichText::kPropMarginPoints, c.points);
    if (c.line != 0)
      box.Qry_Style().SetProfile(c.line);
    if (c.fullHeight)
      MarkOutputState(box, kOutputLaidOut);
    EXPECT_EQ(box.Qry_TextRect(Scale()), c.text) << c.name;
    EXPECT_EQ(box.Qry_InnerRect(Scale()), c.inner) << c.name;
    const SRect strip = box.Qry_MarkerRect(Scale());
    EXPECT_EQ(strip.Height(), c.fullHeight ? 0 : 1667) << c.name;
    // With y growing upwards this places the strip directly under the text, sharing an edge with
    // it. At full height the strip has no height, but its top still meets the text's bottom.
    EXPECT_EQ(strip.top, c.text.bottom) << c.name;
  }
}

TEST_F(fiRichTextTest, SetTextInAWindowIsOneStepAndOutsideAWindowSetsDirectly)
{
  fiRichText& box = AddBox("Story", R"({\rtf1 Old})");
  std::string text;
  // A valid rendering has to exist first, or the checks that it is kept for the same text and
  // dropped for a new one would mean nothing.
  ASSERT_EQ(box.Exec_Render(Scale(), text, 0, true, nullptr), 1);
  FakeCmdMachine machine = MachineFor(box);
  SendText(box, machine, &context, R"({\rtf1 Old})", 3);
  EXPECT_TRUE(machine.commands.empty()) << "the same text does nothing";
  EXPECT_TRUE(box.Qry_Rendering().IsValid());

  SendText(box, machine, &context, R"({\rtf1 New text})", 8);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5532"});
  EXPECT_EQ(box.GetName(), R"({\rtf1 New text})");
  EXPECT_EQ(box.Qry_PropertyInt(fiRichText::kPropContentCount), 8);
  EXPECT_FALSE(box.Qry_Rendering().IsValid()) << "a new value drops the rendering";
  // The command's snapshot holds the box as it was before the change, so loading it into a second
  // item shows what undo would restore.
  fiRichText undone;
  LoadObjectFromGlobalMem(undone, machine.commands[0].snapshot);
  EXPECT_EQ(undone.GetName(), R"({\rtf1 Old})");

  // A new machine starts with no commands, so the step recorded in the window does not count here.
  FakeCmdMachine outside = MachineFor(box);
  SendText(box, outside, nullptr, "", 0);
  EXPECT_TRUE(outside.commands.empty());
  EXPECT_EQ(box.GetName(), "");
  EXPECT_EQ(box.Qry_PropertyInt(fiRichText::kPropContentCount), 0);
}

TEST_F(fiRichTextTest, RenderingCachesByTextAndRectangleAndCountsThePages)
{
  fiRichText& box = AddBox("Story", LongStory(), SRect(0, kInch, 2 * kInch, 0));
  std::string text;
  SRect used;
  // A fresh render returns the number of pages, while the cached call further down returns the
  // index of the last page. With three pages these are 3 and 2, so a cached text of one page gives
  // 0.
  const int pages = box.Exec_Render(Scale(), text, 0, false, &used);
  EXPECT_EQ(text, LongStory());
  ASSERT_GT(pages, 1) << "sixty lines do not fit an inch";
  EXPECT_EQ(box.Qry_LastPage(), pages - 1);
  // The position is where the first page stopped in the text; it is 0 when everything fitted, as
  // the tall box shows.
  EXPECT_GT(box.Qry_ContinueAt(), 0u);
  // The page used at most the text rectangle; the bounds end under it and the margin.
  const SRect rect = box.Qry_TextRect(Scale());
  EXPECT_EQ(used.top, kInch);
  // With y upwards, a lower bottom means more paper used. The text rectangle runs from 9444 down
  // to 2223, so after taking off the margin of 556 the used bottom must lie between 8888 and 1667.
  EXPECT_LE(used.bottom, rect.top - 556);
  EXPECT_GE(used.bottom, rect.bottom - 556);
  // Unchanged: the cached last page index, the same recording.
  const Metafile kept = box.Qry_Rendering();
  // The copied Metafile shares the box's recording, as the equal addresses below show. It stays in
  // scope so that the old recording can still be compared after the forced render has replaced it
  // in the box.
  const void* recording = kept.Surface();
  EXPECT_EQ(box.Exec_Render(Scale(), text, 0, false, nullptr), pages - 1);
  EXPECT_EQ(static_cast<const void*>(box.Qry_Rendering().Surface()), recording);
  // A move keeps the size and the cache; forcing renders again.
  box.Exec_Offset(SPoint(0, 0));
  EXPECT_NE(box.Exec_Render(Scale(), text, 0, true, nullptr), 0);
  // The new address is the real sign of a second render, since the return value above need only
  // differ from 0.
  EXPECT_NE(static_cast<const void*>(box.Qry_Rendering().Surface()), recording);
  // A box tall enough holds it all on one page.
  fiRichText& tall = AddBox("Tall", LongStory(), SRect(0, 40 * kInch, 2 * kInch, 0));
  EXPECT_EQ(tall.Exec_Render(Scale(), text, 0, false, nullptr), 1);
  EXPECT_EQ(tall.Qry_LastPage(), 0);
  EXPECT_EQ(tall.Qry_ContinueAt(), 0u);
  // An empty text renders nothing.
  fiRichText& empty = AddBox("Empty");
  // Minus one means that there was nothing to render, which keeps it apart from the 0 of a cached
  // single page.
  EXPECT_EQ(empty.Exec_Render(Scale(), text, 0, false, nullptr), -1);
  EXPECT_FALSE(empty.Qry_Rendering().IsValid());
}

// The box painted onto a bitmap of 300 x 150 pixels that shows the box's 2 x 1 inches.
class fiRichTextPaintTest : public fiRichTextTest {
protected:
  // Each call destroys the SDC of the call before, so a reference from an earlier call must not be
  // used again. The bitmap is also filled white, so later counts see just what was drawn since.
  SDC& Paper(bool output)
  {
    paper = std::make_unique<SDC>(&surface, Scale(), output);
    // Two inches over 300 pixels make 150 pixels an inch, the same in both directions, so a pixel
    // covers about 67 logical units.
    paper->Exec_FitRect(RECT{0, 0, kWidth, kHeight}, SRect(0, kInch, 2 * kInch, 0), 0);
    surface.FillSolidRect(RECT{0, 0, kWidth, kHeight}, 0xFFFFFF);
    return *paper;
  }
  // The dark pixels inside the device rectangle of a world rectangle.
  int Dark(const SRect& world, COLORREF limit = 0x60) const
  {
    // This goes through the current paper, so Paper() has to be called before Dark().
    RECT r = paper->WorldToDevice(world);
    int count = 0;
    // World y grows upwards and device y downwards, so top and bottom may come out in either order
    // and are sorted first. Pixels outside the bitmap are left out, across by the loop's limits
    // and down by the test inside it. A pixel is dark when its low byte, the red part, is under
    // the limit.
    for (int y = std::min(r.top, r.bottom); y < std::max(r.top, r.bottom); ++y)
      for (int x = std::max(0L, static_cast<long>(r.left)); x < std::min<long>(r.right, kWidth); ++x)
        count += y >= 0 && y < kHeight && (bitmap.GetPixel(x, y) & 0xFF) < limit ? 1 : 0;
    return count;
  }
  // Counts pixels whose red and green parts are equal and lie between 0x61 and 0xBF, leaving out
  // white and near black. The tests using it make the box's own line transparent, so that the line
  // cannot add to the count.
  int Grey() const
  {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const COLORREF pixel = bitmap.GetPixel(x, y);
        count += pixel != 0xFFFFFF && (pixel & 0xFF) == ((pixel >> 8) & 0xFF) && (pixel & 0xFF) > 0x60 &&
                         (pixel & 0xFF) < 0xC0
                     ? 1
                     : 0;
      }
    return count;
  }
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 150;
  CBitmap bitmap{kWidth, kHeight, 32};
  // The order of these members matters: the surface is built on the bitmap and the paper points to
  // the surface. Members are destroyed in reverse order, so the paper goes first and the bitmap
  // last.
  CDC surface = CDC::ForBitmap(bitmap, 144);
  std::unique_ptr<SDC> paper;
};

TEST_F(fiRichTextPaintTest, ALongTextPrintsItsFirstPageWithTheMarkerInTheStrip)
{
  fiRichText& box = AddBox("Story", LongStory());
  // A visible outline would put dark pixels of its own near the counted areas.
  box.Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  SDC& dc = Paper(true);
  dc.SetOutputFlag(true);
  box.Draw(dc);
  EXPECT_GT(box.Qry_LastPage(), 0);
  EXPECT_GT(Dark(box.Qry_TextRect(Scale())), 50) << "the first page's text";
  EXPECT_GT(Dark(box.Qry_MarkerRect(Scale())), 10) << "the marker in the strip";

  // Page-target output shows the marker but no recording.
  SDC& target = Paper(true);
  // Paper() has replaced the SDC and cleared the bitmap, so the output flag must be set again, and
  // the text pixels of the first painting are gone before the count of zero is checked.
  target.SetOutputFlag(true);
  target.SetPageTargetFlag(true);
  box.Draw(target);
  EXPECT_EQ(Dark(box.Qry_TextRect(Scale())), 0);
  EXPECT_GT(Dark(box.Qry_MarkerRect(Scale())), 10);
}

TEST_F(fiRichTextPaintTest, AContentCountOfZeroPaintsAsEmptyEvenWithText)
{
  fiRichText& box = AddBox("Story", R"({\rtf1 Some words to show\par})");
  box.Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  // Only the count changes and the RTF stays, so the empty painting must come from the count and
  // not from the text.
  box.SetPropertyInt(fiRichText::kPropContentCount, 0);
  SDC& dc = Paper(false);
  box.Draw(dc);
  EXPECT_EQ(Dark(box.Qry_TextRect(Scale())), 0);
  EXPECT_FALSE(box.Qry_Rendering().IsValid());
  // The words and their paragraph break come to 19, not 20, and the text is painted all the same;
  // what matters here is that the count is no longer 0.
  box.SetPropertyInt(fiRichText::kPropContentCount, 20);
  box.Draw(Paper(false));
  EXPECT_GT(Dark(box.Qry_TextRect(Scale())), 20);
  EXPECT_EQ(box.Qry_EditHotRect(), box.Qry_InnerRect(Scale()));
}

TEST_F(fiRichTextPaintTest, ChangingOnlyTheSizeRendersAgain)
{
  fiRichText& box = AddBox("Story", R"({\rtf1 Words\par})");
  box.Draw(Paper(false));
  const SRect before = box.Qry_RenderedRect();
  const Metafile kept = box.Qry_Rendering();
  const void* recording = kept.Surface();
  box.Draw(Paper(false));
  EXPECT_EQ(static_cast<const void*>(box.Qry_Rendering().Surface()), recording) << "nothing changed";
  // The width drops from two inches to one while the text stays, so the rectangle is the only
  // reason for the cache to miss.
  box.Exec_SetFigure(cfRect(SRect(0, kInch, kInch, 0)));
  box.Draw(Paper(false));
  EXPECT_NE(box.Qry_RenderedRect(), before);
  EXPECT_NE(static_cast<const void*>(box.Qry_Rendering().Surface()), recording);
}

TEST_F(fiRichTextPaintTest, AnEmptyUnlockedBoxShowsThePlaceholderInTheEntryWindowOnly)
{
  fiRichText& box = AddBox("Story");
  box.Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  box.Draw(Paper(false));
  EXPECT_EQ(Grey(), 0) << "outside the entry window";
  EXPECT_EQ(box.Qry_EditHotRect(), box.Qry_InnerRect(Scale()));

  SDC& entry = Paper(false);
  entry.SetFormEntryFlag(true);
  box.Draw(entry);
  // The box has no text and its line is transparent, so grey pixels here can come just from the
  // placeholder.
  EXPECT_GT(Grey(), 100) << "the grey outline and text";
  // The click area is the text's, widened by a tenth of its height on either side, inside the box.
  const SRect hot = box.Qry_EditHotRect();
  EXPECT_FALSE(hot.IsEmpty());
  EXPECT_GT(hot.left, 0);
  EXPECT_LT(hot.right, 2 * kInch);
  EXPECT_LT(hot.Height(), kInch / 2);

  box.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  // A new paper wipes the placeholder painted before; otherwise its grey pixels would still be
  // counted for the locked box.
  SDC& locked = Paper(false);
  locked.SetFormEntryFlag(true);
  box.Draw(locked);
  EXPECT_EQ(Grey(), 0) << "a locked box shows no placeholder";
}

TEST_F(fiRichTextPaintTest, ThePlaceholdersRoundedRectangleIsDrawnWithoutFill)
{
  fiRichText& box = AddBox("Story");
  box.Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  // Drawing goes into a recording instead of the bitmap, because the brush chosen for a shape can
  // be read from the records but not surely told from pixels.
  CDC recording = CDC::ForRecording(kWidth, kHeight, 144);
  SDC entry(&recording, Scale(), false);
  entry.Exec_FitRect(RECT{0, 0, kWidth, kHeight}, SRect(0, kInch, 2 * kInch, 0), 0);
  entry.SetFormEntryFlag(true);
  // Whatever brush the context holds, the rounded rectangle is only an outline.
  entry.SelectBrush(LOGBRUSH{BS_SOLID, 0x0000FF, 0});
  box.Draw(entry);
  const std::vector<BYTE> wmf = recording.CloseRecording().WindowsBytes();

  // The old-style records after the 18-byte header: size in words, function; a created brush
  // starts with its style.
  constexpr std::uint16_t kCreateBrush = 0x02FC;
  constexpr std::uint16_t kRoundRect = 0x061C;
  // Reads two bytes with the low one first, so FC 02 gives 0x02FC. The shift binds tighter than
  // the or.
  const auto u16 = [&wmf](std::size_t at) { return static_cast<std::uint16_t>(wmf[at] | wmf[at + 1] << 8); };
  // Stays empty until a brush record is met, so a rounded rectangle drawn before any brush was
  // created fails the comparison too.
  std::optional<std::uint16_t> brushStyle;
  int roundRects = 0;
  // Walks from record to record. The limit leaves room for the six bytes that hold a record's size
  // and function.
  for (std::size_t at = 18; at + 6 <= wmf.size();) {
    const std::uint32_t words = u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    if (u16(at + 4) == kCreateBrush)
      brushStyle = u16(at + 6);
    if (u16(at + 4) == kRoundRect) {
      ++roundRects;
      EXPECT_EQ(brushStyle, std::optional<std::uint16_t>(BS_NULL));
    }
    // A record takes at least the three words of its size and function. Stopping at a smaller size
    // keeps a size of 0 from looping for ever on the same record.
    if (words < 3)
      break;
    at += 2 * std::size_t{words};
  }
  // Without this count the test would also pass if no rounded rectangle had been recorded at all.
  EXPECT_EQ(roundRects, 1);
}

TEST_F(fiRichTextTest, InsertionGrowsTheTextThroughTheSharedEngineAndLeavesItEmpty)
{
  kParentResources resources(nullptr, nullptr, &drawing, &context, nullptr);
  fiRichText& box = AddBox("Story");
  formItem& plain = AddItem("Plain");
  plain.SetText(nullptr, {}, "From the scene");
  std::string message;
  // The second argument chooses the place: 1 puts the source after the box's text and 0, used
  // further down, before it.
  ASSERT_TRUE(box.Exec_InsertFromItem(plain, 1, resources, message));
  EXPECT_EQ(box.Qry_PlainText(), "\nFrom the scene") << "the end of an empty box starts with a line break";
  // Fifteen is the line break and the 14 characters of \"From the scene\".
  EXPECT_EQ(box.Qry_PropertyInt(fiRichText::kPropContentCount), 15);
  EXPECT_NE(box.Qry_StateFlag(fiRichText::kWasEmpty), 0u);
  EXPECT_EQ(globals->GetRichTextConverter()->ContentCount(), 0) << "the shared engine is emptied";

  formItem& rich = AddItem("Rich");
  rich.SetText(nullptr, {}, R"({\rtf1 \b Bold\b0 })");
  ASSERT_TRUE(box.Exec_InsertFromItem(rich, 0, resources, message));
  EXPECT_EQ(box.Qry_PlainText(), "Bold\nFrom the scene") << "rich text goes in as it is";

  formItem& blank = AddItem("Blank");
  // The source has markup but no content, so it is refused like an item without text.
  blank.SetText(nullptr, {}, R"({\rtf1 })");
  blank.SetProperty(formItem::kPropLabel, "Blank label");
  EXPECT_FALSE(box.Exec_InsertFromItem(blank, 1, resources, message));
  EXPECT_EQ(message, "Source item (Blank label) is empty");

  formItem& none = AddItem("Nothing");
  // Cleared so that the next check cannot be met by the message left from the blank source.
  message.clear();
  EXPECT_FALSE(box.Exec_InsertFromItem(none, 1, resources, message));
  EXPECT_EQ(message, "Source item (Nothing) is empty") << "the Name when there is no Label";
  EXPECT_EQ(globals->GetRichTextConverter()->ContentCount(), 0);
}

TEST_F(fiRichTextTest, SearchAddsALinePerHitWithTheTextFromTheHit)
{
  fiRichText& box = AddBox("Story", R"({\rtf1 A red car hit a RED door.\par Then red again.})");
  box.SetProperty(formItem::kPropLabel, "Narrative");
  kSearchRequest request{"red", {}};
  // The search ignores case, so \"red\" finds RED as well. Each hit adds the page, the label and
  // the text from the hit to the end, with the paragraph break shown as a blank; later hits
  // therefore repeat the tail of earlier ones.
  EXPECT_TRUE(box.Qry_MatchName(request, "Page 1"));
  EXPECT_EQ(request.results,
            (std::vector<std::string>{"Page 1|Narrative|red car hit a RED door. Then red again.",
                                      "Page 1|Narrative|RED door. Then red again.", "Page 1|Narrative|red again."}));
  kSearchRequest none{"blue", {}};
  EXPECT_FALSE(box.Qry_MatchName(none, "Page 1"));
  EXPECT_TRUE(none.results.empty());
}

TEST_F(fiRichTextTest, TheKindAnswersItsValueChecksAndLocks)
{
  fiRichText& box = AddBox("Story", R"({\rtf1 Plain words\par})");
  EXPECT_EQ(box.Qry_Value(), "Plain words\n");
  // This property switches the value from the plain text, where \par reads as a newline, to the
  // RTF source.
  box.SetProperty(fiRichText::kPropFormatXml, "1");
  EXPECT_EQ(box.Qry_Value(), R"({\rtf1 Plain words\par})");
  EXPECT_EQ(box.Qry_ContextMenuId(), 2591u);
  EXPECT_EQ(box.Qry_TypeNameId(), 5101u);
  EXPECT_EQ(box.Qry_PropertyPages(), (std::vector<UINT>{18, 1102}));

  std::string message;
  // Rule 32 makes the value required, and the tool tip serves as the message when it is missing.
  box.SetProperty(formItem::kPropValidationRule, "32");
  box.SetProperty(formItem::kPropToolTip, "The story is required.");
  EXPECT_TRUE(box.Qry_CheckValue(*layer, message));
  box.Exec_SetRichText(R"({\rtf1   \par})");
  EXPECT_FALSE(box.Qry_CheckValue(*layer, message)) << "blanks are empty";
  EXPECT_EQ(message, "The story is required.");
  box.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  EXPECT_FALSE(box.Qry_CheckValue(*layer, message)) << "read-only is no exception";
  EXPECT_TRUE(box.Qry_IsLocked());
  EXPECT_EQ(box.Qry_CreateEntryItem(*layer), nullptr);
  box.SetFlag(formItem::kFlagSet, formItem::kReadOnly, false);
  EXPECT_NE(box.Qry_CreateEntryItem(*layer), nullptr);
  // A link locks the box on its own, without the read-only flag, and unlike that flag it also lets
  // the still blank value pass the check.
  box.SetProperty(formItem::kPropLinkItem, "Other!Story");
  EXPECT_TRUE(box.Qry_IsLocked());
  EXPECT_TRUE(box.Qry_CheckValue(*layer, message)) << "a linked box is accepted";
  EXPECT_EQ(box.Qry_CreateEntryItem(*layer), nullptr);
  const std::unique_ptr<kShape> copy = box.Clone();
  EXPECT_EQ(copy->GetName(), "") << "a linked box's copy starts empty";
}

TEST_F(fiRichTextTest, ThePageCompositionLaysTheTextOutFromWhereItStands)
{
  fiRichText& box = AddBox("Story", LongStory());
  std::string text;
  ASSERT_GT(box.Exec_Render(Scale(), text, 0, true, nullptr), 1);
  // Kept now, because the next render overwrites the position.
  const std::size_t second = box.Qry_ContinueAt();
  // A converter of the test's own looks up the text at that position, so the shared one is left
  // alone.
  richtext::RichTextConverter engine;
  engine.Load(LongStory());
  EXPECT_FALSE(engine.TextRange(second, 5).empty());
  // From where the first page stopped, the next part goes on further.
  box.Exec_Render(Scale(), text, 0, true, nullptr, second);
  // Starting again from the beginning would stop at `second` once more. A larger value also shows
  // that the story does not end on this page, since a text that fits leaves 0.
  EXPECT_GT(box.Qry_ContinueAt(), second);
}

}  // namespace fi_rich_text_test
