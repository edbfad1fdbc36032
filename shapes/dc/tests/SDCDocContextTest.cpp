/*
 * Checks how a drawing context resolves the document, attachments, workbook and drawing it belongs
 * to. SetDocContext stores a document, a drawing id and an optional workbook; the queries then
 * work out the rest and report failure or null when a part is missing. No device is attached in
 * these tests, as the lookups need none. Drawing ids count from 1, so id 2 finds the second scene
 * of the fake workbook.
 */
#include "core/testing/ZerurizFakes.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace sdc_doc_context_test {
// Gives a distinct non-null address to compare with. There is no collection behind it, so it must
// never be dereferenced.
kAttachColl* SomeAttachments()
{
  static int collection = 0;
  return reinterpret_cast<kAttachColl*>(&collection);
}

class SdcDocContext : public testing::Test {
protected:
  SdcDocContext()
  {
    m_document.attachments = SomeAttachments();
    m_document.workbook.Add("Scene 1");
    m_document.workbook.Add("Scene 2");
  }

  TempProfile m_profile;
  FakeDocument m_document;
  SDC m_sdc;
  ICasebookDocument* m_outDocument = nullptr;
  kAttachColl* m_outAttachments = nullptr;
  IWorkbook* m_outWorkbook = nullptr;
  std::uint32_t m_outId = 0;
};

TEST_F(SdcDocContext, TheDocumentsOwnWorkbookStandsInForNone)
{
  m_sdc.SetDocContext(&m_document, 2, nullptr);
  ASSERT_TRUE(m_sdc.Qry_DocContext(m_outDocument, m_outAttachments, m_outWorkbook, m_outId));
  EXPECT_EQ(m_outDocument, &m_document);
  EXPECT_TRUE(m_outAttachments == SomeAttachments());
  EXPECT_EQ(m_outWorkbook, &m_document.workbook);
  EXPECT_EQ(m_outId, 2u);
  EXPECT_TRUE(m_sdc.Qry_GrayInactiveLayers());

  // A workbook passed explicitly takes precedence over the document's own.
  FakeWorkbook other;
  m_sdc.SetDocContext(&m_document, 1, &other);
  ASSERT_TRUE(m_sdc.Qry_DocContext(m_outDocument, m_outAttachments, m_outWorkbook, m_outId));
  EXPECT_EQ(m_outWorkbook, &other);
}

TEST_F(SdcDocContext, MissingPartsGiveNoContext)
{
  EXPECT_FALSE(m_sdc.Qry_DocContext(m_outDocument, m_outAttachments, m_outWorkbook, m_outId));
  m_document.attachments = nullptr;
  m_sdc.SetDocContext(&m_document, 1, nullptr);
  EXPECT_FALSE(m_sdc.Qry_DocContext(m_outDocument, m_outAttachments, m_outWorkbook, m_outId));
  m_document.attachments = SomeAttachments();
  // A complete context is set first, so that the null document in the next call has to replace it,
  // not merely find nothing there.
  m_sdc.SetDocContext(&m_document, 1, nullptr);
  m_sdc.SetDocContext(nullptr, 1, &m_document.workbook);
  EXPECT_FALSE(m_sdc.Qry_DocContext(m_outDocument, m_outAttachments, m_outWorkbook, m_outId));
  EXPECT_EQ(m_outDocument, nullptr);
}

TEST_F(SdcDocContext, AConvertedDiagramWorkbookSwitchesTheGreyOutOff)
{
  m_document.convertedFromDiagramWorkbook = true;
  m_sdc.SetDocContext(&m_document, 1, nullptr);
  // Setting the context does not yet change the setting; the query below does. Code that depends
  // on the grey-out being off has to make that query first.
  EXPECT_TRUE(m_sdc.Qry_GrayInactiveLayers());
  ASSERT_TRUE(m_sdc.Qry_DocContext(m_outDocument, m_outAttachments, m_outWorkbook, m_outId));
  EXPECT_FALSE(m_sdc.Qry_GrayInactiveLayers());
  m_sdc.SetGrayMode(SDC::kGrayInactive);
  // With greying off, black stays black in its palette-relative form instead of becoming 0x808080,
  // even though the mode asks for grey.
  EXPECT_EQ(m_sdc.Qry_DisplayColor(0x000000), 0x02000000u);
}

TEST_F(SdcDocContext, ParentResourcesNameTheDrawingWhenTheWorkbookHoldsIt)
{
  EXPECT_EQ(m_sdc.Qry_ParentResources(), nullptr);
  m_sdc.SetDocContext(&m_document, 2, nullptr);
  const std::shared_ptr<kParentResources> resources = m_sdc.Qry_ParentResources();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->document, &m_document);
  EXPECT_EQ(resources->workbook, &m_document.workbook);
  ASSERT_NE(resources->drawing, nullptr);
  EXPECT_EQ(resources->drawing->GetName(), "Scene 2");
  EXPECT_TRUE(resources->windowContext == nullptr);
  EXPECT_TRUE(resources->frame == nullptr);
  // The workbook holds two scenes, so id 3 gives no resources at all, not resources with a null
  // drawing.
  m_sdc.SetDocContext(&m_document, 3, nullptr);
  EXPECT_EQ(m_sdc.Qry_ParentResources(), nullptr);
}

TEST_F(SdcDocContext, TheFormDrawingNeedsTheFormEntryFlag)
{
  m_sdc.SetDocContext(&m_document, 2, nullptr);
  EXPECT_EQ(m_sdc.Qry_FormDrawing(), nullptr);
  m_sdc.SetFormEntryFlag(true);
  ASSERT_NE(m_sdc.Qry_FormDrawing(), nullptr);
  EXPECT_EQ(m_sdc.Qry_FormDrawing()->GetName(), "Scene 2");
  // The flag is still set here, so the null result comes from the unknown id alone.
  m_sdc.SetDocContext(&m_document, 9, nullptr);
  EXPECT_EQ(m_sdc.Qry_FormDrawing(), nullptr);
}
}  // namespace sdc_doc_context_test
