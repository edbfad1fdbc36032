/*
 * Tests the two records that carry a sender's context: kParentResources as a plain set of five
 * pointers, and kBroadcastResources, which builds one from its own fields on request. The tests
 * set the document, workbook and drawing, call UpdateParentResources and look at what it built or
 * dropped. The last one checks that the workbook field is cleared when its scope ends, normally or
 * by an exception.
 */
#include "shapes/events/kBroadcastResources.h"

#include "core/testing/ZerurizFakes.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace broadcast_resources_test {
namespace {

// Made-up addresses that are only compared. Dereferencing either of them would be undefined, so no
// test may call anything through them.
kDrawWndContext* const kWindowContext = reinterpret_cast<kDrawWndContext*>(0x10);
IEditorFrame* const kFrame = reinterpret_cast<IEditorFrame*>(0x20);

TEST(kParentResources, KeepsItsFiveValuesAndCopiesThemAll)
{
  FakeDocument document;
  FakeWorkbook workbook;
  FakeDrawing drawing("Page 1");
  const kParentResources built(&document, &workbook, &drawing, kWindowContext, kFrame);
  // The copy is checked against the same five values as the source, so a member added to the
  // record needs a line in the loop below.
  const kParentResources copy(built);
  for (const kParentResources* resources : {&built, &copy}) {
    EXPECT_EQ(resources->document, &document);
    EXPECT_EQ(resources->workbook, &workbook);
    EXPECT_EQ(resources->drawing, &drawing);
    EXPECT_TRUE(resources->windowContext == kWindowContext);
    EXPECT_TRUE(resources->frame == kFrame);
  }
}

TEST(kBroadcastResources, StartsEmptyWithTheWindowContextAndAPointerSizedValue)
{
  int writer = 0;
  // The value field is an integer, so the pointer is cast in and back out; intptr_t is wide enough
  // for that round trip.
  const auto value = reinterpret_cast<std::intptr_t>(&writer);
  const kBroadcastResources resources(kWindowContext, value);
  EXPECT_EQ(resources.text1, "");
  EXPECT_EQ(resources.text2, "");
  EXPECT_EQ(resources.text3, "");
  EXPECT_TRUE(resources.windowContext == kWindowContext);
  EXPECT_EQ(reinterpret_cast<int*>(resources.value), &writer) << "a pointer travels through the value unchanged";
  EXPECT_EQ(resources.document, nullptr);
  EXPECT_EQ(resources.workbook, nullptr);
  EXPECT_EQ(resources.drawing, nullptr);
  EXPECT_EQ(resources.replacementMap, nullptr);
  EXPECT_EQ(resources.secondMap, nullptr);
  EXPECT_EQ(resources.parentResources, nullptr);
  EXPECT_EQ(resources.number, 0);
  EXPECT_EQ(resources.changed, 0);
}

TEST(kBroadcastResources, ParentResourcesNeedDocumentWorkbookAndDrawing)
{
  FakeDocument document;
  FakeWorkbook workbook;
  FakeDrawing drawing("Scene 1");
  struct Case {
    const char* name;
    ICasebookDocument* document;
    IWorkbook* workbook;
    IDrawing* drawing;
  };
  const Case cases[] = {
      {"no document", nullptr, &workbook, &drawing},
      {"no workbook", &document, nullptr, &drawing},
      {"no drawing", &document, &workbook, nullptr},
  };
  // Each case first builds parent resources from all three pointers and then takes one away. A
  // null result after the second call thus proves that the old object was deleted, not merely that
  // none was ever made.
  for (const Case& c : cases) {
    kBroadcastResources resources(kWindowContext);
    resources.document = &document;
    resources.workbook = &workbook;
    resources.drawing = &drawing;
    resources.UpdateParentResources();
    // Without this check the case could pass on a record that never builds anything.
    ASSERT_NE(resources.parentResources, nullptr) << c.name;
    resources.document = c.document;
    resources.workbook = c.workbook;
    resources.drawing = c.drawing;
    resources.UpdateParentResources();
    EXPECT_EQ(resources.parentResources, nullptr) << c.name << ": the earlier ones are gone too";
  }
}

TEST(kBroadcastResources, RebuildingReplacesTheParentResourcesWithoutAFrame)
{
  FakeDocument document;
  FakeWorkbook workbook;
  FakeDrawing first("Page 1");
  FakeDrawing second("Page 2");
  kBroadcastResources resources(kWindowContext);
  resources.document = &document;
  resources.workbook = &workbook;
  resources.drawing = &first;
  resources.UpdateParentResources();
  ASSERT_NE(resources.parentResources, nullptr);
  EXPECT_EQ(resources.parentResources->drawing, &first);

  // Changing the field does not touch the parent resources already built; they name the first
  // drawing until the next update.
  resources.drawing = &second;
  resources.UpdateParentResources();
  ASSERT_NE(resources.parentResources, nullptr);
  EXPECT_EQ(resources.parentResources->document, &document);
  EXPECT_EQ(resources.parentResources->workbook, &workbook);
  EXPECT_EQ(resources.parentResources->drawing, &second);
  EXPECT_TRUE(resources.parentResources->windowContext == kWindowContext);
  // A broadcast record has no frame field, so the rebuilt resources hold null there.
  EXPECT_TRUE(resources.parentResources->frame == nullptr);

  resources.ReleaseParentResources();
  EXPECT_EQ(resources.parentResources, nullptr);
}

TEST(kBroadcastResources, TheWorkbookIsSetOnlyForTheTimeOfItsBroadcast)
{
  FakeWorkbook workbook;
  kBroadcastResources resources;
  {
    const kBroadcastResources::WorkbookScope scope(resources, &workbook);
    EXPECT_EQ(resources.workbook, &workbook);
  }
  EXPECT_EQ(resources.workbook, nullptr);

  // The scope's destructor runs while the exception unwinds, before EXPECT_THROW catches it, so
  // the field is already null afterwards.
  EXPECT_THROW(
      {
        const kBroadcastResources::WorkbookScope scope(resources, &workbook);
        throw std::runtime_error("a receiver failed");
      },
      std::runtime_error);
  EXPECT_EQ(resources.workbook, nullptr) << "also when a receiver throws";
}

}  // namespace
}  // namespace broadcast_resources_test
