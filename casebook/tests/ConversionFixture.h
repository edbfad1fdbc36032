#pragma once
// The surroundings of the casebook conversion tests: the drawing model's workbooks, zerurizs of a
// temporary forms folder, the model's new-case services, a recording case-data applier, and for the
// pipeline three stylesheets and a fixed answer for the zeruriz of workbook imports.

#include "CasebookTestParts.h"
#include "casebook/conversions/CasebookConversions.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "core/documents/OpenNewDocument.h"
#include "core/seams/model/DrawingServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/NewCaseDrawingServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace conversion_fixture {

namespace fs = std::filesystem;

inline constexpr WORD kPropDescription = 19;
inline constexpr WORD kPropGroupName = 77;
inline constexpr WORD kPropSceneType = 82;
inline constexpr WORD kPropMasterFormName = 1003;
inline const std::string kBasicDiagram = "Basic Diagram.brfs";
inline const std::string kUnits = "Units.brfs";

inline std::unique_ptr<kDrawing> Drawing(const std::string& name, int sceneType, const std::string& group)
{
  auto drawing = std::make_unique<kDrawing>(name, kDgmScale());
  drawing->SetPropertyInt(kPropSceneType, sceneType);
  if (!group.empty())
    drawing->SetProperty(kPropGroupName, group);
  drawing->Exec_AddLayer(sceneType == kDrawing::kSceneForm ? "Form Entry" : "Scene");
  return drawing;
}

// Conversions over the drawing model's workbooks, the forms folder's zerurizs and the model's
// new-case services; the case data a rebuilt casebook applies is recorded.
class ConversionFixture : public ::testing::Test {
protected:
  ConversionFixture()
      : m_forms(m_globals->GetSysFldr(3)),
        m_previousList(SetZerurizListSource([this] { return &m_globals->GetZerurizCache(); })),
        m_previousServices(GetDrawingServices()),
        m_previousApplier(SetCaseDataApplier([this](ICasebookDocument& document, const std::string& xml) {
          m_applied.push_back(xml);
          document.SetDocProperty(26, xml);
          return kResult(true, 0, 0, 0);
        })),
        m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; }))
  {
    fs::create_directories(m_forms);
    InstallZerurizFileLoader(*m_globals.Get());
    InstallNewCaseDrawingServices();
  }
  ~ConversionFixture() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    SetCaseDataApplier(m_previousApplier);
    SetDrawingServices(m_previousServices);
    SetZerurizListSource(m_previousList);
  }

  // A zeruriz of the forms folder holding the drawings.
  void WriteZeruriz(const std::string& name, std::vector<std::unique_ptr<kDrawing>> drawings)
  {
    auto workbook = std::make_unique<kWrkBk>();
    for (auto& drawing : drawings)
      workbook->Exec_AppendDrawing(std::move(drawing));
    CCasebookDoc zeruriz(std::move(workbook));
    zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, name);
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsVersion, "1.0");
    std::string error;
    ASSERT_TRUE(zeruriz.SaveFlatToPath((m_forms / name).string(), error)) << error;
  }
  // The basic diagram: a cover form and a site diagram of one group.
  void WriteBasicDiagram()
  {
    std::vector<std::unique_ptr<kDrawing>> drawings;
    drawings.push_back(Drawing("Cover", kDrawing::kSceneForm, "Basic"));
    drawings.push_back(Drawing("Site", kDrawing::kSceneSite, "Basic"));
    drawings.back()->Qry_Style().SetProfile(3);
    WriteZeruriz(kBasicDiagram, std::move(drawings));
  }
  // A control's document: one site diagram with its own layer, description and style.
  std::unique_ptr<CCasebookDoc> ControlDocument(const std::string& caseData = {})
  {
    auto workbook = std::make_unique<kWrkBk>();
    auto diagram = Drawing("Crash Scene", kDrawing::kSceneSite, {});
    diagram->Exec_AddLayer("Skid Marks");
    diagram->SetProperty(kPropDescription, "Two cars at Main and 5th");
    diagram->Qry_Style().SetProfile(9);
    workbook->Exec_AppendDrawing(std::move(diagram));
    auto document = std::make_unique<CCasebookDoc>(std::move(workbook));
    document->m_bAutoDelete = false;
    document->SetDocProperty(26, caseData);
    return document;
  }
  // A casebook (DocType 7) of the units zeruriz with one vehicle form.
  static std::unique_ptr<CCasebookDoc> UnitsCasebook()
  {
    auto workbook = std::make_unique<kWrkBk>();
    auto form = Drawing("Vehicle copy", kDrawing::kSceneForm, "Vehicles");
    form->SetProperty(kPropMasterFormName, "Vehicle");
    workbook->Exec_AppendDrawing(std::move(form));
    auto casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
    casebook->m_bAutoDelete = false;
    casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, kUnits);
    return casebook;
  }
  static kWrkBk* Workbook(CCasebookDoc& document) { return dynamic_cast<kWrkBk*>(document.GetWorkbookObject()); }
  static std::vector<std::string> LayerNames(kDrawing& drawing)
  {
    std::vector<std::string> names;
    drawing.Qry_LayerNames(names);
    return names;
  }
  static WORD Profile(const kDrawing& drawing)
  {
    WORD profile = 0;
    drawing.Qry_Style().Qry_Profile(profile);
    return profile;
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  LogCapture m_log;
  TempFolder m_folder;
  fs::path m_forms;
  ZerurizListSource m_previousList;
  DrawingServices m_previousServices;
  CaseDataApplier m_previousApplier;
  std::vector<std::string> m_applied;
  int m_messageDisplay = 0;
  IntSettingQuery m_previousDisplay;
};

// The conversion pipeline over stylesheets of the forms folder: one that turns any workbook XML into
// a basic-diagram case of one cover form, one that copies casebook XML as it is, one whose result is
// no XML; and a fixed answer for the zeruriz of workbook imports.
class PipelineFixture : public ConversionFixture {
protected:
  static constexpr const char* kSourceGuid = "5A1B2C3D-0000-4000-8000-0000000000AA";
  static constexpr const char* kLatentData = "<LatentData><Unit>7</Unit></LatentData>";

  PipelineFixture()
  {
    WriteBasicDiagram();
    for (const std::string& name : {kUnits, std::string("Fleet.brfs")}) {
      std::vector<std::unique_ptr<kDrawing>> forms;
      forms.push_back(Drawing("Vehicle", kDrawing::kSceneForm, "Vehicles"));
      WriteZeruriz(name, std::move(forms));
    }
    const std::string head = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";
    WriteWholeFile(BasicXsl(), head +
                                   "<xsl:template match=\"/Workbook\"><BasicCase><FormGroupList><Basic><FormList>"
                                   "<Cover/></FormList></Basic></FormGroupList></BasicCase></xsl:template>"
                                   "</xsl:stylesheet>");
    WriteWholeFile(CopyXsl(), head +
                                  "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates "
                                  "select=\"@*|node()\"/></xsl:copy></xsl:template></xsl:stylesheet>");
    WriteWholeFile(TextXsl(), head +
                                  "<xsl:output method=\"text\"/><xsl:template match=\"/\">no casebook here"
                                  "</xsl:template></xsl:stylesheet>");
    m_previousOpening =
        InstallWorkbookImportZerurizSource([this](std::string& zerurizFile, std::string& xslPath, std::string& error) {
          zerurizFile = m_importZeruriz;
          xslPath = m_importXsl;
          if (m_importZeruriz.empty())
            error = "no zeruriz for workbooks";
          return !m_importZeruriz.empty();
        });
  }
  ~PipelineFixture() override { InstallWorkbookImportZerurizSource(m_previousOpening); }

  std::string BasicXsl() const { return (m_forms / "WorkbookToBasic Diagram.xsl").string(); }
  std::string CopyXsl() const { return (m_forms / "Copy.xsl").string(); }
  std::string TextXsl() const { return (m_forms / "Text.xsl").string(); }

  // A casebook of the units zeruriz with one vehicle form, its casebook id and latent data.
  std::unique_ptr<CCasebookDoc> SourceCasebook()
  {
    std::unique_ptr<CCasebookDoc> casebook = UnitsCasebook();
    casebook->SetDocProperty(CCasebookDoc::kPropDocCasebookId, kSourceGuid);
    casebook->SetDocProperty(CCasebookDoc::kPropLatentData, kLatentData);
    return casebook;
  }
  std::unique_ptr<CCasebookDoc> Open(const fs::path& path)
  {
    std::string error;
    std::unique_ptr<CCasebookDoc> document = CCasebookDoc::CreateFromPath(path.string(), error);
    EXPECT_NE(document, nullptr) << error;
    return document;
  }
  static std::vector<std::string> MasterNames(CCasebookDoc& document)
  {
    std::vector<std::string> names;
    if (kWrkBk* workbook = Workbook(document))
      for (int i = 0; i < workbook->Qry_DrawingCount(); ++i)
        names.push_back(workbook->Qry_DrawingAt(i)->Qry_Property(kPropMasterFormName));
    return names;
  }

  WorkbookImportZeruriz m_previousOpening;
  std::string m_importZeruriz = kBasicDiagram;
  std::string m_importXsl = BasicXsl();
};

}  // namespace conversion_fixture
