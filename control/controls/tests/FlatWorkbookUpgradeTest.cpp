// An older flat diagram workbook handed to a control as a byte array: it becomes a casebook of the
// workbook-import zeruriz, converted with its case data in today's form and keeping the case data it
// had.

#include "casebook/tests/ConversionFixture.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"
#include "control/controls/DuzurovovTransfer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace flat_workbook_upgrade_test {
namespace {

using namespace conversion_fixture;

class FlatWorkbookUpgradeTest : public PipelineFixture {
protected:
  // The byte array of the control document's flat file with the case data.
  COleVariant FlatBytes(const std::string& caseData)
  {
    const auto file = m_folder / "old.kvd";
    std::string error;
    EXPECT_TRUE(ControlDocument(caseData)->SaveFlatToPath(file.string(), error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    COleVariant value;
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = SafeArrayFromBytes(bytes);
    return value;
  }
};

TEST_F(FlatWorkbookUpgradeTest, TheWorkbookConvertsWithItsCaseDataInTodaysFormAndKeepsTheOldText)
{
  // The cover form comes only when the workbook XML carries the narrative, which the old case data
  // has only as its diagram description.
  m_importXsl = (m_forms / "Narrative.xsl").string();
  WriteWholeFile(m_importXsl,
                 "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                 "<xsl:template match=\"/Workbook\"><BasicCase><FormGroupList><Basic><FormList>"
                 "<xsl:if test=\"Narrative='Rear-end'\"><Cover/></xsl:if></FormList></Basic>"
                 "</FormGroupList></BasicCase></xsl:template></xsl:stylesheet>");
  const std::string caseData =
      "<DOCPROP><CASE_NUMBER>17</CASE_NUMBER><DIAGRAM_DESCRIPTION>Rear-end</DIAGRAM_DESCRIPTION></DOCPROP>";
  CCasebookDoc loaded;
  loaded.m_bAutoDelete = false;

  const kResult result = DuzurovovFromVariant(loaded, FlatBytes(caseData));

  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  EXPECT_EQ(loaded.GetDocProperty(CCasebookDoc::kPropDocType), "7");
  EXPECT_EQ(loaded.GetDocProperty(CCasebookDoc::kPropFsMasterFile), kBasicDiagram);
  EXPECT_EQ(loaded.GetDocProperty(26), caseData);
  auto* workbook = dynamic_cast<kWrkBk*>(loaded.GetWorkbookObject());
  ASSERT_NE(workbook, nullptr);
  ASSERT_EQ(workbook->Qry_DrawingCount(), 1);
  EXPECT_EQ(workbook->Qry_DrawingAt(0)->Qry_Property(kPropMasterFormName), "Cover");
}

TEST_F(FlatWorkbookUpgradeTest, AWorkbookThatDoesNotConvertIsRefusedWithTheUpgradesText)
{
  m_importZeruriz.clear();
  CCasebookDoc loaded;
  loaded.m_bAutoDelete = false;

  const kResult result = DuzurovovFromVariant(loaded, FlatBytes({}));

  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, 7915u);
  EXPECT_NE(result.m_msgText.find("no zeruriz for workbooks"), std::string::npos) << result.m_msgText;
}

}  // namespace
}  // namespace flat_workbook_upgrade_test
