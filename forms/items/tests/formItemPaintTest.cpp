// What form items and rows paint on an image surface: the prompt of an empty item in the form entry
// view, the outline and caption of an item without line in the form editor, a row's band, highlight
// and classification rectangle.

#include "forms/rows/fiFormRow.h"
#include "forms/tests/PaintSurfaceFixture.h"
#include "forms/tests/ValuedItem.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace form_item_paint_test {
namespace {
constexpr COLORREF kPrompt = 0x00A000;
constexpr COLORREF kGrey = 0xC0C0C0;
// A COLORREF holds blue, green and red from the high byte down, so 0xFF0000 is blue and 0x0000FF
// red.
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kRowLine = 0x0000FF;
// Left, top, right, bottom with y growing upward: 200 wide and 100 high.
const SRect kBounds(0, 100, 200, 0);

class formItemPaintTest : public PaintSurfaceFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    // Must be written before LoadAsCurrent, which makes the profile current. The colour goes in as
    // a decimal number, 0x00A000 as 40960.
    m_install.WriteProfile("[Colors]\r\nFormItemFgPrompt=" + std::to_string(kPrompt) + "\r\n");
    LoadAsCurrent();
    Clear();
    // The 200 by 100 bounds go into 200 by 100 pixels, one unit to a pixel, with a margin of 10 at
    // the left and top. Pixel positions used below rest on this.
    dc.Exec_FitRect(RECT{10, 10, 210, 110}, kBounds, 0);
  }
  // An item over the bounds with a large text style, so that its texts show.
  std::unique_ptr<ValuedItem> Item(const std::string& value)
  {
    auto item = std::make_unique<ValuedItem>("Make", value);
    // The text style has to exist first, since the font is set through Qry_Text below.
    item->Qry_Style().Exec_AddText(ksText());
    LOGFONT font{};
    font.lfHeight = 40;
    item->Qry_Style().Qry_Text()->SetFont(font);
    return item;
  }
};

TEST(formItemCaption, NamesLabelPathAndOverflowForm)
{
  // Equal name and label merge into one entry. A name without a label still prints "Lbl=", while a
  // label without a name drops the name part. Path and overflow form go on lines of their own, and
  // the line break appears only between parts: with name and label empty the caption starts
  // directly with "XmlPath=".
  const struct {
    const char* name;
    const char* itemName;
    const char* label;
    const char* path;
    const char* overflow;
    const char* expected;
  } cases[] = {
      {"NameAndLabel", "a", "b", "", "", "Name=a; Lbl=b"},
      {"EqualNameAndLabel", "a", "a", "", "", "Name=Lbl=a"},
      {"LabelOnly", "", "b", "", "", "Lbl=b"},
      {"NameOnly", "a", "", "", "", "Name=a; Lbl="},
      {"PathOnItsOwnLine", "a", "b", "/Case/Make", "", "Name=a; Lbl=b\r\nXmlPath=/Case/Make"},
      {"PathAndOverflowWithoutName", "", "", "/Case/Make", "Page2", "XmlPath=/Case/Make\r\nOverflow Form=Page2"},
      {"Nothing", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    formItem item(cfRect(kBounds), c.itemName);
    item.SetProperty(formItem::kPropLabel, c.label);
    item.SetProperty(formItem::kPropXmlPath, c.path);
    item.SetProperty(formItem::kPropOverflowForm, c.overflow);
    EXPECT_EQ(item.Qry_DesignCaption(), c.expected) << c.name;
  }
}

TEST_F(formItemPaintTest, AnEmptyWritableItemShowsItsPromptInTheFormEntryView)
{
  // The prompt needs four things at once: an empty value, a writable item, a prompt text and the
  // form entry view. The first row has them all, and each later row takes away exactly one.
  const struct {
    const char* name;
    const char* value;
    const char* prompt;
    bool readOnly;
    bool formEntry;
    bool shown;
  } cases[] = {
      {"EmptyWithPrompt", "", "Type the make", false, true, true},
      {"AValueHidesIt", "Ford", "Type the make", false, true, false},
      {"ReadOnlyHasNone", "", "Type the make", true, true, false},
      {"NoPrompt", "", "", false, true, false},
      {"OutsideTheFormEntryView", "", "Type the make", false, false, false},
  };
  for (const auto& c : cases) {
    // All rows paint on the same bitmap, so pixels of the previous row would otherwise be counted
    // again.
    Clear();
    dc.SetFormEntryFlag(c.formEntry);
    std::unique_ptr<ValuedItem> item = Item(c.value);
    item->SetProperty(formItem::kPropPromptText, c.prompt);
    item->SetFlag(formItem::kFlagSet, formItem::kReadOnly, c.readOnly);
    item->Qry_Style().SetLineColor(viColor(0x000000));
    item->Draw(dc);
    EXPECT_EQ(Count(kPrompt, 24) > 0, c.shown) << c.name;
  }
}

TEST_F(formItemPaintTest, AnItemWithoutLineShowsAGreyOutlineAndItsCaptionInTheFormEditor)
{
  dc.SetEditorFlag(true);
  std::unique_ptr<ValuedItem> item = Item("");
  // A transparent line is what makes an item count as one without line; the second half of the
  // test repeats the drawing with a black line and expects neither grey nor blue.
  item->Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  item->Draw(dc);
  EXPECT_GT(Count(kGrey), 0);
  EXPECT_GT(Count(kBlue, 48), 0) << "the caption";
  EXPECT_EQ(item->Qry_Style().Qry_Text()->Qry_String(), "") << "the item itself keeps its text";

  Clear();
  std::unique_ptr<ValuedItem> outlined = Item("");
  outlined->Qry_Style().SetLineColor(viColor(0x000000));
  outlined->Draw(dc);
  EXPECT_EQ(Count(kGrey), 0) << "an item with a line paints as it is";
  EXPECT_EQ(Count(kBlue, 48), 0);
}

TEST_F(formItemPaintTest, ARowPaintsItsBandInTheEditorAndElsewhereOnlyItsHighlight)
{
  // The braces matter: with parentheses this would declare a function that takes a cfRect named
  // kBounds.
  fiFormRow row{cfRect(kBounds)};
  dc.SetEditorFlag(true);
  row.Draw(dc);
  EXPECT_GT(Painted(), 0) << "the band in the form editor";

  Clear();
  // The flag is turned off explicitly because the same device context is used throughout the test,
  // and the band would hide whether a highlight is painted.
  dc.SetEditorFlag(false);
  row.Draw(dc);
  EXPECT_EQ(Painted(), 0) << "no highlight";

  row.SetFlag(1, fiFormRow::kHighlighted, true);
  row.Draw(dc);
  const int highlighted = Count(fiFormRow::kHighlightColour);
  EXPECT_GT(highlighted, 0);
  // The outline is six pixels wide: across the left edge, at mid height, at least five such pixels.
  int across = 0;
  // The left edge lies at x = 10, so columns 0 to 29 take in the outline on both sides of it. Row
  // 60 is halfway between 10 and 110, away from the top and bottom edges.
  for (int x = 0; x < 30; ++x)
    across += bitmap.GetPixel(x, 60) == fiFormRow::kHighlightColour ? 1 : 0;
  EXPECT_GE(across, 5);
}

TEST_F(formItemPaintTest, ARowWithAClassificationRectangleOutlinesItsBoundsInItsLineColour)
{
  // The outline needs a class rectangle, a classification and a view other than the editor. The
  // rectangle's text need not be a number: "wide" still draws, with a default width, while an
  // empty text means no rectangle.
  const struct {
    const char* name;
    const char* classRect;
    const char* classification;
    bool editor;
    bool shown;
  } cases[] = {
      {"Classified", "200", "Urgent", false, true},  {"DefaultWidth", "wide", "Urgent", false, true},
      {"NoClassification", "200", "", false, false}, {"NoRectangle", "", "Urgent", false, false},
      {"InTheEditor", "200", "Urgent", true, false},
  };
  for (const auto& c : cases) {
    Clear();
    dc.SetEditorFlag(c.editor);
    fiFormRow row{cfRect(kBounds)};
    row.Qry_Style().SetLineColor(viColor(kRowLine));
    row.SetProperty(fiFormRow::kPropClassRect, c.classRect);
    row.SetProperty(formItem::kPropClassification, c.classification);
    // Only the overlay is drawn, not the row itself, so pixels in the line colour can't come from
    // Draw.
    row.Draw_Overlay(dc);
    EXPECT_EQ(Count(kRowLine) > 0, c.shown) << c.name;
  }
}

}  // namespace
}  // namespace form_item_paint_test
