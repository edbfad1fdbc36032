/*
 * Checks how form items travel in XML: the line breaks of loaded texts, and drawings shown by an
 * item, which are written as Base64 text and read back. The last test adds viewed drawings to a
 * workbook, which links the viewport item to the drawing and notes in the drawing the form and
 * item it came from.
 */
#include "drawing/rows/FormItemXml.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/Base64.h"

#include <gtest/gtest.h>

namespace {

// One CR LF is enough to leave the whole text as it is, so "a\r\nb\nc" keeps its lone LF;
// converting blindly would turn its CR LF into CR CR LF.
TEST(FormItemXml, LoadedTextsGetCrLfOnlyWhenTheyHoldNone)
{
  const struct {
    const char* name;
    const char* text;
    const char* loaded;
  } cases[] = {
      {"LF alone", "a\nb", "a\r\nb"},
      {"several LFs", "a\n\nb\n", "a\r\n\r\nb\r\n"},
      {"a CR LF keeps the other LFs", "a\r\nb\nc", "a\r\nb\nc"},
      {"no line break", "abc", "abc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormItemXml::LoadedLineBreaks(c.text), c.loaded) << c.name;
}

TEST(FormItemXml, AViewedDrawingTravelsAsBase64OfItsArchiveObject)
{
  FormPage source;
  source.drawing->Exec_SetName("Scene 1");
  source.Add<FakeMember>(source.Entry(), SRect(10, 20, 110, 220));
  const std::string text = FormItemXml::DrawingStreamText(*source.drawing);
  ASSERT_EQ(text.substr(0, 2), "\r\n");
  // The text opens with CR LF, so 64 characters from index 2 put the next break at 2 + 64 = 66.
  EXPECT_EQ(text.find_first_of("\r\n", 2), 66u) << "a line break after 64 characters";

  std::unique_ptr<kDrawing> copy = FormItemXml::DrawingFromStreamText(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Scene 1");
  ASSERT_NE(copy->Qry_Layer("Form Entry"), nullptr);
  EXPECT_EQ(copy->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members().size(), 1u);
}

TEST(FormItemXml, StreamTextsThatHoldNoDrawingGiveNone)
{
  // Broken input has to give null and not a partial drawing; the last case cuts a good stream text
  // after 70 characters.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not Base64", "***"},
      {"too short for an object", markup::EncodeBase64("ab")},
      {"cut short", FormItemXml::DrawingStreamText(kDrawing("Cut", kDgmScale())).substr(0, 70)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormItemXml::DrawingFromStreamText(c.text), nullptr) << c.name;
}

TEST(FormItemXml, AnAddedViewedDrawingIsRenamedOnlyForAnExactNameClash)
{
  kWrkBk workbook;
  workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Scene", kDgmScale()));
  kDrawing form("Form 1", kDgmScale());
  form.SetProperty(77, "Vehicle Group");
  form.SetProperty(78, "4");
  fiText viewport;
  viewport.SetProperty(17, "Diagram");

  // "scene" differs from "Scene" in case, which does not count as a clash, so the name stays. The
  // drawing has no shapes and its bounds are recorded as an empty text.
  kDrawing* kept =
      FormItemXml::AddViewedDrawing(std::make_unique<kDrawing>("scene", kDgmScale()), viewport, form, workbook);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetName(), "scene");
  EXPECT_EQ(viewport.Qry_Property(FormItemXml::kPropViewedBounds), "") << "empty bounds";

  FormPage page;
  page.drawing->Exec_SetName("Scene");
  page.Add<FakeMember>(page.Entry(), SRect(10, 20, 110, 220));
  kDrawing* renamed = FormItemXml::AddViewedDrawing(std::move(page.drawing), viewport, form, workbook);
  ASSERT_NE(renamed, nullptr);
  // An exact clash gives the drawing a new name of 36 characters, the length of a GUID text, and
  // the viewport's link has to follow that name.
  EXPECT_EQ(renamed->GetName().size(), 36u);
  EXPECT_EQ(viewport.Qry_Property(FormItemXml::kPropLinkScene), renamed->GetName());
  EXPECT_EQ(renamed->Qry_Property(FormItemXml::kPropSourceForm), "Form 1");
  EXPECT_EQ(renamed->Qry_Property(FormItemXml::kPropSourceItem), "Diagram");
  // Group name and group number are taken over from the form.
  EXPECT_EQ(renamed->Qry_Property(77), "Vehicle Group");
  EXPECT_EQ(renamed->Qry_Property(78), "4");
  const SRect bounds = renamed->Qry_Bounds();
  EXPECT_EQ(viewport.Qry_Property(FormItemXml::kPropViewedBounds),
            std::to_string(bounds.left) + "," + std::to_string(bounds.top) + "," + std::to_string(bounds.right) + "," +
                std::to_string(bounds.bottom));
  EXPECT_FALSE(bounds.IsEmpty());
  EXPECT_EQ(workbook.Qry_DrawingCount(), 3);
}

}  // namespace
