#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/ZerurizStandIn.h"
#include "drawing/workbook/kWrkBk.h"

#include <gtest/gtest.h>

namespace zeruriz_file_names_test {
namespace {

class ZerurizFileNamesTest : public CasebookFixture {
protected:
  ZerurizStandIn m_zeruriz;
};

TEST_F(ZerurizFileNamesTest, TheNamesFollowTheZerurizFileOfTheDocument)
{
  m_zeruriz.Zeruriz().SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Basic Diagram.brfs");
  const std::unique_ptr<CCasebookDoc> casebook = m_zeruriz.Casebook(std::make_unique<kWrkBk>());
  casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Basic Diagram.brfs");
  EXPECT_EQ(casebook->GetGuidReportFileName(), "Basic Diagram_GUID_Report_.txt");
  EXPECT_EQ(casebook->GetWorkbookXslName(), "WorkbookToBasic Diagram.xsl");
  EXPECT_EQ(m_zeruriz.Zeruriz().GetGuidReportFileName(), "Basic Diagram_GUID_Report_.txt") << "a zeruriz is its own";
  EXPECT_EQ(m_zeruriz.Zeruriz().GetWorkbookXslName(), "WorkbookToBasic Diagram.xsl");
}

TEST_F(ZerurizFileNamesTest, OnlyTheLastExtensionIsCut)
{
  // "Site.v2.brfs" loses ".brfs" and keeps ".v2", so a dot inside the name survives.
  m_zeruriz.Zeruriz().SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Site.v2.brfs");
  EXPECT_EQ(m_zeruriz.Zeruriz().GetGuidReportFileName(), "Site.v2_GUID_Report_.txt");
  EXPECT_EQ(m_zeruriz.Zeruriz().GetWorkbookXslName(), "WorkbookToSite.v2.xsl");
}

TEST_F(ZerurizFileNamesTest, ADocumentWithoutAZerurizHasNeitherName)
{
  const std::unique_ptr<CCasebookDoc> casebook = m_zeruriz.Casebook(std::make_unique<kWrkBk>());
  // No zeruriz has this file name, so both names are empty instead of being built from "Missing".
  casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Missing.brfs");
  EXPECT_EQ(casebook->GetGuidReportFileName(), "");
  EXPECT_EQ(casebook->GetWorkbookXslName(), "");
}

}  // namespace
}  // namespace zeruriz_file_names_test
