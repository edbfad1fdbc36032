/*
 * Checks how drawings are brought into a standard state. Exec_Conform sets the name, scene type,
 * text height, position and angle, CreateForSceneType returns a drawing already treated that way,
 * and separate calls reset the text height or bring content back inside the coordinate limit. A
 * second fixture runs the properties dialog in an application with its own settings and a fake
 * sheet. The fakes write to one log per test, so the order of events can be checked as well as
 * their number.
 */
#include "core/app/CAppCommon.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace drawing_conformance_test {
namespace {
constexpr WORD kPropIconLabel = 30;
constexpr WORD kPropSceneType = 82;
// A bit in kFlagSet. Conforming leaves it set on a diagram, while the rebuild of a form clears it.
constexpr DWORD kTextCalcPending = 1;

class DrawingConformanceTest : public ::testing::Test {
protected:
  // A drawing at one logical unit per inch-foot tenth with the named layers.
  static std::unique_ptr<kDrawing> Drawing(const std::vector<const char*>& layers)
  {
    // The name "old" and the missing scene type are what Exec_Conform is expected to fill or
    // replace.
    auto drawing = std::make_unique<kDrawing>("old", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 1000));
    for (const char* layer : layers)
      drawing->Exec_AddLayer(layer);
    return drawing;
  }
  // Reads the text of the drawing's own style, not of a layer. That text has to exist, since the
  // pointer is not checked.
  static LONG FontHeight(const kDrawing& drawing) { return drawing.Qry_Style().Qry_Text()->Qry_LogFont().lfHeight; }

  TempProfile profile;
  CallLog log;
};

// Layer names decide the type, and "Form Entry" wins over "Vehicle". Names that point to no other
// type, such as "Layer1", give a site, "3". A stored type is not worked out again: a drawing with
// a "Vehicle" layer and "2" stays "2".
TEST_F(DrawingConformanceTest, TheSceneTypeComesFromTheLayersWhenItIsMissing)
{
  const struct {
    const char* name;
    std::vector<const char*> layers;
    const char* stored;
    const char* expected;
  } cases[] = {
      {"vehicle and labels", {"Vehicle", "Labels"}, "", "5"},
      {"the form wins over the vehicle", {"Vehicle", "Form Entry"}, "", "1"},
      {"only a plain layer is a site", {"Layer1"}, "", "3"},
      {"person", {"Labels", "Person"}, "", "2"},
      {"circuit", {"Circuit"}, "", "4"},
      {"military vehicle", {"Milveh", "MilvehLabels"}, "", "5"},
      {"a stored type stays", {"Vehicle"}, "2", "2"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<kDrawing> drawing = Drawing(c.layers);
    drawing->SetProperty(kPropSceneType, c.stored);
    drawing->Exec_Conform("new", 0);
    EXPECT_EQ(drawing->Qry_Property(kPropSceneType), c.expected) << c.name;
  }
}

TEST_F(DrawingConformanceTest, ADiagramIsNamedCentredTurnedAndTakesTheStripesNotification)
{
  std::unique_ptr<kDrawing> drawing = Drawing({"Vehicle"});
  drawing->SetProperty(kPropIconLabel, "label");
  auto member = std::make_unique<FakeMember>(SRect(100, 300, 300, 100), &log);
  // The reference is taken before the pointer is moved away. It stays valid because the drawing
  // keeps the shape.
  FakeMember& shape = *member;
  drawing->Exec_AddShapeToLayer("Vehicle", std::move(member));
  const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";

  drawing->Exec_Conform(guid, 90);
  EXPECT_EQ(drawing->GetName(), guid);
  EXPECT_NE(drawing->Qry_Flag(kDrawing::kFlagSet, kDrawing::kNameIsGuid), 0u);
  EXPECT_EQ(drawing->Qry_Property(kPropIconLabel), "");
  EXPECT_NE(drawing->Qry_Flag(kDrawing::kFlagSet, kTextCalcPending), 0u);
  // The centre of (100, 300, 300, 100) is (200, 200), so each coordinate drops by 200: 100 becomes
  // -100 and 300 becomes 100. A square around the origin looks the same after a turn by 90
  // degrees, so the turn does not affect these numbers.
  EXPECT_EQ(shape.bounds, SRect(-100, 100, 100, -100)) << "moved to (0, 0)";
  // A point is 20 twips, so 10 points are 200. In a LOGFONT a negative height means the height of
  // the characters without internal leading.
  EXPECT_EQ(FontHeight(*drawing), -200) << "10 pts";
  const auto rotated = std::find(log.begin(), log.end(), "rotate " + std::to_string(shape.Qry_Id()));
  const auto stripes = std::find_if(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("CONFORM_STRIPES() in Vehicle", 0) == 0;
  });
  // Both lines have to be found before their positions say anything: a missing one would give the
  // end of the log, which comes after every entry.
  ASSERT_NE(rotated, log.end());
  ASSERT_NE(stripes, log.end());
  EXPECT_LT(rotated, stripes) << "turned before the stripes conform";

  log.clear();
  // The second run starts from the state the first one left, so the plain name has to clear the
  // GUID flag that was set above.
  drawing->Exec_Conform("plain", 0);
  EXPECT_EQ(drawing->Qry_Flag(kDrawing::kFlagSet, kDrawing::kNameIsGuid), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "rotate " + std::to_string(shape.Qry_Id())), 0) << "no angle, no turn";
}

TEST_F(DrawingConformanceTest, TheStreetLayerConformsToTheScale)
{
  std::vector<std::string> conformed;
  StreetLayerServices services;
  // The function keeps a reference to the local vector, so the previous services have to be back
  // in place before the test returns.
  services.conformToScale = [&conformed](kLayer& layer, const kDgmScale& scale) {
    conformed.push_back(layer.Qry_Name() + " " + std::to_string(scale.Qry_Resolution()));
  };
  const StreetLayerServices previous = SetStreetLayerServices(services);
  Drawing({"Streets", "Symbols"})->Exec_Conform("site", 0);
  Drawing({"Symbols"})->Exec_Conform("no streets", 0);
  SetStreetLayerServices(previous);
  // Two drawings were conformed but there is a single entry, as the second one has no "Streets"
  // layer. The number 1000 is the resolution that Drawing() gives its scale.
  EXPECT_EQ(conformed, std::vector<std::string>{"Streets 1000"});
}

TEST_F(DrawingConformanceTest, AFormRebuildsItsRowsAndStaysWhereItIs)
{
  std::unique_ptr<kDrawing> form = Drawing({"Form Lines", "Form Entry", "Form Rows"});
  auto member = std::make_unique<FakeMember>(SRect(100, 300, 300, 100), &log);
  FakeMember& shape = *member;
  form->Exec_AddShapeToLayer("Form Lines", std::move(member));
  // Set beforehand, so that finding it cleared below is the work of Exec_Conform.
  form->SetFlag(kDrawing::kFlagSet, kTextCalcPending, true);
  form->Exec_Conform("form", 0);
  EXPECT_EQ(form->Qry_Property(kPropSceneType), "1");
  EXPECT_EQ(form->Qry_Flag(kDrawing::kFlagSet, kTextCalcPending), 0u) << "the rebuild clears it";
  EXPECT_EQ(form->Qry_Layer("Form Rows"), nullptr) << "an empty row layer goes with the rebuild";
  // The centre is still at (200, 200). A diagram with the same shape would have been moved to the
  // origin.
  EXPECT_EQ(shape.bounds, SRect(100, 300, 300, 100));
}

// The pending flag shows which way each drawing went: the site still waits for its text
// calculation, while the form was rebuilt during creation and has it cleared.
TEST_F(DrawingConformanceTest, ANewDrawingComesOutConformed)
{
  std::unique_ptr<kDrawing> site = kDrawing::CreateForSceneType(kDrawing::kSceneSite);
  EXPECT_NE(site->Qry_Flag(kDrawing::kFlagSet, kTextCalcPending), 0u);
  EXPECT_EQ(FontHeight(*site), -200) << "[Fonts] TextHeight's 10 pts, not the constructor's 18 in";
  std::unique_ptr<kDrawing> form = kDrawing::CreateForSceneType(kDrawing::kSceneForm);
  EXPECT_EQ(form->Qry_Flag(kDrawing::kFlagSet, kTextCalcPending), 0u);
}

TEST_F(DrawingConformanceTest, TheTextHeightSettingDependsOnTheSceneType)
{
  // Comes before the settings are written, so the image page shows its default height here.
  std::unique_ptr<kDrawing> image = Drawing({});
  image->SetProperty(kPropSceneType, "10");
  image->Exec_ResetTextHeight();
  EXPECT_EQ(FontHeight(*image), -200) << "10 pts by default";

  IniWriteString("Fonts", "TextHeight", "12 pts");
  IniWriteString("Fonts", "ImageTextHeight", "8 pts");
  // Type "10" reads ImageTextHeight, the others read TextHeight, and a missing type counts among
  // the others. At 20 twips to the point, 8 points give -160 and 12 points give -240.
  const struct {
    const char* name;
    const char* sceneType;
    LONG height;
  } cases[] = {
      {"an image page", "10", -160},
      {"a site", "3", -240},
      {"no type", "", -240},
  };
  for (const auto& c : cases) {
    std::unique_ptr<kDrawing> drawing = Drawing({});
    drawing->SetProperty(kPropSceneType, c.sceneType);
    drawing->Exec_ResetTextHeight();
    EXPECT_EQ(FontHeight(*drawing), c.height) << c.name;
  }
}

TEST_F(DrawingConformanceTest, ContentBeyondTheCoordinateLimitIsCentredAndShrunk)
{
  // Without globals the limit is 16777216: b = 8388608.
  const struct {
    const char* name;
    SRect bounds;
    std::int16_t resolution;
    bool changed;
    SRect moved;
    std::int16_t newResolution;
  } cases[] = {
      {"within the limit", SRect(-8388608, 10, 8388608, -10), 1000, false, SRect(-8388608, 10, 8388608, -10), 1000},
      {"beyond, but narrower than 2b", SRect(9000000, 100, 9000100, 0), 1000, true, SRect(-50, 50, 50, -50), 1000},
      // 1000 x 16777216 x 0.9 / 40000000 = 377.487...
      {"wider than 2b", SRect(-10000000, 10, 30000000, 0), 1000, true, SRect(-20000000, 5, 20000000, -5), 377},
      {"the resolution stays at least 1", SRect(-10000000, 10, 30000000, 0), 1, true, SRect(-20000000, 5, 20000000, -5),
       1},
  };
  for (const auto& c : cases) {
    kDrawing drawing("d", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, c.resolution));
    auto member = std::make_unique<FakeMember>(c.bounds);
    FakeMember& shape = *member;
    drawing.Exec_AddLayer("A")->Exec_AddShape(std::move(member), false);
    EXPECT_EQ(drawing.Exec_FitToCoordinateLimit(), c.changed) << c.name;
    EXPECT_EQ(drawing.Qry_Scale().Qry_Resolution(), c.newResolution) << c.name;
    // A lower resolution scales the shape as well, so the moved rectangle applies only where the
    // resolution stays. Otherwise the centre alone is compared.
    if (c.newResolution == c.resolution)
      EXPECT_EQ(shape.bounds, c.moved) << c.name;
    else
      EXPECT_EQ(shape.bounds.Qry_Center(), SPoint(0, 0)) << c.name << ": centred, then scaled";
  }
}

// An application with a settings object and a main window that logs the messages to its windows,
// and an options sheet that answers as told.
class PropertiesDialogTest : public DrawingConformanceTest {
protected:
  PropertiesDialogTest()
  {
    ModuleHooks hooks;
    // Without this hook the application has no settings object for the lines below to fill; the
    // last test uses that on purpose.
    hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
    m_app = std::make_unique<CAppCommon>(hooks);
    m_app->SetMainWindow(&frame);
    // The value before the sheet is "1" and the sheet changes it to "2", so a test can tell from
    // which moment a recorded setting comes.
    m_app->GetConfigMgr()->GetSettings()->ApplySettingsSnapshot({{"Visual.Grid", "1"}});
    DrawingDialogs dialogs;
    dialogs.optionsSheet = [this](IDrawingWindow*, const std::string& caption, kDrawWndContext* context, kDrawing&,
                                  UINT page) {
      log.push_back("sheet '" + caption + "' page " + std::to_string(page) + (context ? " with context" : ""));
      // The change happens before the answer is given, so it is there even when the sheet reports
      // a cancel.
      m_app->GetConfigMgr()->GetSettings()->ApplySettingsSnapshot({{"Visual.Grid", "2"}});
      return ok;
    };
    m_dialogs = SetDrawingDialogs(dialogs);
  }
  ~PropertiesDialogTest() override
  {
    // The sheet function captures this fixture and the application points to its frame, so both
    // ties are cut while the members are still alive.
    SetDrawingDialogs(m_dialogs);
    m_app->SetMainWindow(nullptr);
  }

  LoggingFrame frame{log};
  kDrawing drawing{"Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kDrawWndContext context;
  // The sheet's answer: true stands for OK, false for Cancel.
  bool ok = true;
  // Declared after the frame it points to, so it is destroyed first.
  std::unique_ptr<CAppCommon> m_app;

private:
  DrawingDialogs m_dialogs;
};

// The request has to carry the old values, "1" and not "2", as undoing needs the state before the
// sheet. The single history entry shows that the whole visit to the sheet is undone in one step.
TEST_F(PropertiesDialogTest, OkAppliesTheChangeAgainstTheSettingsBeforeTheSheetAsOneUndoableAction)
{
  RecordingCmdKinds kinds(log, {"kCmdSettingsChange"});
  drawing.Exec_PropertiesDialog(nullptr, &context, 1044);
  ASSERT_EQ(kinds.requests.size(), 1u);
  EXPECT_EQ(kinds.requests[0].settings.at("Visual.Grid"), "1") << "the values before the sheet";
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 1);
  EXPECT_EQ(log.front(), "sheet '' page 1044 with context");
  // The message to the windows comes last, when the edit is already in the log's past.
  EXPECT_EQ(log.back(), "descendants 1892");
}

// A change needs both an OK and a context. The first call lacks the OK and the second the context,
// and although both show the sheet, neither queues an edit or sends the message to the windows.
TEST_F(PropertiesDialogTest, CancelOrNoContextChangesNothing)
{
  RecordingCmdKinds kinds(log, {"kCmdSettingsChange"});
  ok = false;
  drawing.Exec_PropertiesDialog(nullptr, &context, 0);
  ok = true;
  drawing.Exec_PropertiesDialog(nullptr, nullptr, 0);
  EXPECT_TRUE(kinds.requests.empty());
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "descendants 1892"), 0);
  EXPECT_EQ(log.size(), 2u) << "two sheets shown";
}

// An application made with empty hooks has no settings to take a snapshot from, so the dialog ends
// before the sheet: there would be nothing to compare its changes with.
TEST_F(PropertiesDialogTest, WithoutASnapshotTheSheetIsNotShown)
{
  // Takes the frame away from the old application before that one is replaced.
  m_app->SetMainWindow(nullptr);
  m_app = std::make_unique<CAppCommon>(ModuleHooks());
  drawing.Exec_PropertiesDialog(nullptr, &context, 0);
  EXPECT_TRUE(log.empty());
}
}  // namespace
}  // namespace drawing_conformance_test
