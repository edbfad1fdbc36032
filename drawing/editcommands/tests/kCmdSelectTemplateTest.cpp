/*
 * Runs the template-selection command against a real drawing with fake windows, a fake dialog and
 * a fake file loader, and checks what it changes, whom it notifies and what undo and redo bring
 * back. The fixture builds one drawing and keeps its serialised bytes, so that "nothing changed"
 * and "exactly restored" become byte comparisons. A test sets `answer`, which the fake dialog
 * hands to the command, and then calls Exec_Do. Two logs record the effects: `notes` is mostly
 * compared as a whole sequence, `log` is searched for single lines.
 */
#include "drawing/editcommands/kCmdSelectTemplate.h"

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/LoadedFileFakes.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace select_template_test {
namespace {
// The two scales differ in their third argument, so a drawing that took over a template's scale no
// longer compares equal to kSceneScale.
const kDgmScale kSceneScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000);
const kDgmScale kTemplateScale(kDgmScale::kPageInch, kDgmScale::kFoot, 40.0, 1000);
// The properties a drawing keeps through a template change, with the values the test gives them.
const std::vector<std::pair<WORD, std::string>> kIdentity = {{18, "Front yard"}, {77, "Scenes"}, {78, "7"},
                                                             {1003, "Diagram"},  {1008, "6.5"},  {1009, "4"}};

// An editor frame that notes, besides what LoggingFrame notes, the messages to the windows below
// it with their parameters and those to its side pane.
class PaneFrame : public LoggingFrame {
public:
  // The base class writes to `log` while this class writes to `notes`, which keeps `notes` short
  // enough to be compared entry by entry.
  PaneFrame(CallLog& log, CallLog& notes) : LoggingFrame(log), m_notes(notes) {}
  void SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    // Gives entries such as "descendants 1733 1 1": message, wParam, lParam.
    m_notes.push_back("descendants " + std::to_string(msg) + " " + std::to_string(wParam) + " " +
                      std::to_string(lParam));
  }
  void SendMessageToSidePane(UINT msg, WPARAM, LPARAM) override
  {
    m_notes.push_back("side pane " + std::to_string(msg));
  }

private:
  // Held by reference, so the fixture declares the log before the frame.
  CallLog& m_notes;
};

// A template drawing: an empty "Map" layer (unless `withMap` is false) and a "Roads" layer with one
// member noting what happens to it; its own label, scale and name.
std::unique_ptr<kDrawing> Template(CallLog& log, const std::string& name = "Template 1", bool withMap = true)
{
  auto drawing = std::make_unique<kDrawing>(name, kTemplateScale);
  // Property 18 is also in kIdentity, so this text has to give way to "Front yard" when the
  // template is applied.
  drawing->SetProperty(18, "template label");
  if (withMap)
    drawing->Exec_AddLayer("Map");
  // This member reports to the log, unlike the members of the fixture's own drawing, so logged
  // turns come from the template alone.
  drawing->Exec_AddLayer("Roads")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 100, 0), &log), false);
  return drawing;
}

class SelectTemplateTest : public ::testing::Test {
protected:
  SelectTemplateTest()
  {
    drawing.Exec_AddLayer("Main")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 50, 50, 0)), false);
    drawing.Exec_AddLayer("Notes");
    // Notes is the second layer, so the active layer differs from the first one, which undo falls
    // back to.
    drawing.Exec_ActivateLayer("Notes", context);
    for (const auto& [number, text] : kIdentity)
      drawing.SetProperty(number, text);
    drawing.SetPropertyInt(82, 3);
    strings.Set(5601, "Select Template.");
    document.attachments = &attachments;
    dc.SetDocContext(&document, drawing.Qry_Id(), nullptr);
    // A zoom other than 1.0, so that the first test can see the command reset it.
    dc.SetScale(kSceneScale, 2.5);
    dc.Exec_SetMappingAt(window.client, SPoint(0, 0));
    context.SetWindow(&window, &dc);
    app.SetMainWindow(&frame);
    DrawingDialogs dialogs;
    // `answer` is read when the dialog is asked for, so a test can set it after construction. The
    // note is written before the answer is examined, so a cancelled dialog is recorded too.
    dialogs.selectTemplate = [this](kDrawWndContext&, kDrawing&, TemplateChoice& choice) {
      notes.push_back("dialog");
      if (!answer)
        return false;
      choice = *answer;
      return true;
    };
    m_dialogs = SetDrawingDialogs(dialogs);
    templatePath = (globals.Root() / "Templates" / "STRUCTures" / "Garage.kvd").string();
    // Every call builds a new document with new drawings, so one load can't disturb the next. The
    // local `document` hides the fixture member of that name.
    loader.files[templatePath] = [this] {
      auto document = std::make_shared<WorkbookDocument>();
      document->drawings.Exec_AppendDrawing(Template(log));
      document->drawings.Exec_AppendDrawing(Template(log, "Second"));
      return document;
    };
    // Has to stay the last step: layers, active layer and properties set after it would be missing
    // from the bytes that ExpectUnchanged compares with.
    before = Bytes(drawing.SaveToGlobalMem());
  }
  // The dialog handler captures this fixture and the main window is one of its members, so both
  // are taken out of global reach before the members are destroyed.
  ~SelectTemplateTest() override
  {
    SetDrawingDialogs(m_dialogs);
    app.SetMainWindow(nullptr);
  }

  // Copies the bytes, so the result outlives a temporary block passed in.
  static std::vector<BYTE> Bytes(const GlobalBlock& block) { return {block.Data(), block.Data() + block.Size()}; }
  std::vector<std::string> LayerNames()
  {
    std::vector<std::string> names;
    drawing.Qry_LayerNames(names);
    return names;
  }
  bool Noted(const std::string& what) const { return std::find(notes.begin(), notes.end(), what) != notes.end(); }
  bool Logged(const std::string& what) const { return std::find(log.begin(), log.end(), what) != log.end(); }
  // The turns the template's members took.
  long Rotations() const
  {
    // With position 0, rfind can match only at the start of the line, which makes this a prefix
    // test.
    return std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("rotate", 0) == 0; });
  }
  // The drawing is as it was before the command ran.
  void ExpectUnchanged() { EXPECT_EQ(Bytes(drawing.SaveToGlobalMem()), before); }

  // The order of declaration matters: members are built from top to bottom and destroyed in
  // reverse. The logs come before the window and frame that write to them, the device before the
  // `dc` on it, and the drawing before the command that points to it.
  TempProfile profile;
  TempGlobals globals;
  FakeStringTable strings;
  ScopedFileLoader loader;
  CallLog log;
  CallLog notes;
  kDrawing drawing{"Scene 2", kSceneScale};
  LoggingWindow window{log};
  PaneFrame frame{log, notes};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, kSceneScale, false};
  kDrawWndContext context;
  kAttachColl attachments;
  FakeDocument document;
  CAppCommon app{ModuleHooks()};
  // Without a value the dialog reports a cancel.
  std::optional<TemplateChoice> answer;
  std::string templatePath;
  std::vector<BYTE> before;
  kCmdSelectTemplate command{&drawing, {}, ""};

private:
  DrawingDialogs m_dialogs;
};

TEST_F(SelectTemplateTest, AChosenTemplateReplacesTheContentsAndTheDrawingKeepsItsIdentity)
{
  answer = TemplateChoice{templatePath, 2, 0};
  // An assertion, since the checks below mean nothing unless the command succeeded.
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(kCmdSelectTemplate(&drawing, {}, "").Qry_Description(), "Select Template.");
  EXPECT_EQ(LayerNames(), std::vector<std::string>{"Roads"}) << "the template's empty Map layer is gone";
  EXPECT_EQ(drawing.GetName(), "Scene 2");
  for (const auto& [number, text] : kIdentity)
    EXPECT_EQ(drawing.Qry_Property(number), text) << number;
  EXPECT_EQ(drawing.Qry_Property(1018), "1");
  EXPECT_EQ(drawing.Qry_Property(1019), "1");
  // The name of the folder that holds the file, spelled as in templatePath.
  EXPECT_EQ(drawing.Qry_Property(1025), "STRUCTures");
  EXPECT_FALSE(drawing.Qry_Scale() == kSceneScale);
  EXPECT_EQ(Rotations(), 0) << "conform flag 0 turns nothing";

  EXPECT_EQ(attachments.GetChangeCounter(), 1);
  EXPECT_TRUE(dc.Qry_Scale() == drawing.Qry_Scale());
  EXPECT_DOUBLE_EQ(dc.Qry_Zoom(), 1.0);
  // The last number is 1 for a chosen file; it is 0 for the default template and for undo.
  EXPECT_EQ(notes, (CallLog{"dialog", "descendants 1733 1 1", "side pane 1868"}));
  EXPECT_TRUE(Logged("post 273 33422"));
  EXPECT_TRUE(Logged("1771 0 0"));
  EXPECT_FALSE(command.Qry_Before().IsNull());
  // The stored after-state has to equal the drawing as it stands, since redo is later checked
  // against the same block.
  EXPECT_EQ(Bytes(command.Qry_After()), Bytes(drawing.SaveToGlobalMem()));
}

TEST_F(SelectTemplateTest, TheTemplateConformsWithTheDialogsFlagAndKeepsAMapThatHoldsSomething)
{
  loader.files[templatePath] = [this] {
    auto document = std::make_shared<WorkbookDocument>();
    auto first = Template(log);
    // One member is enough to keep the Map layer, which the first test sees removed when empty. It
    // has no log, so only the Roads member can add turns.
    first->Qry_Layer("Map")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 5, 5, 0)), false);
    document->drawings.Exec_AppendDrawing(std::move(first));
    return document;
  };
  answer = TemplateChoice{templatePath, 2, 90};
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Map", "Roads"}));
  EXPECT_NE(Rotations(), 0) << "the template turned by the flag's 90 degrees";
}

// An empty path in the choice leads to the context's default template, and a missing default file
// leads to a blank drawing of the chosen type.
TEST_F(SelectTemplateTest, WithoutAChoiceTheDefaultTemplateOrABlankDrawingOfTheSceneType)
{
  const std::filesystem::path file = std::filesystem::path(globals->GetPgmFldr()) / "Default.kvd";
  // The loader supplies the document, yet the file must exist on disk: the second half removes
  // only the file, leaves the loader's entry in place and expects a different result.
  WriteWholeFile(file, "template");
  loader.files[file.string()] = [this] {
    auto document = std::make_shared<WorkbookDocument>();
    document->drawings.Exec_AppendDrawing(Template(log, "Default", false));
    return document;
  };
  context.SetDefaultTemplate("&PgmFldr/Default.kvd");
  // The flag of 90 would turn the template if it were passed on, which gives the check for no
  // rotations its meaning.
  answer = TemplateChoice{"", 4, 90};
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(LayerNames(), std::vector<std::string>{"Roads"});
  EXPECT_EQ(Rotations(), 0) << "the default template conforms with flag 0";
  EXPECT_TRUE(drawing.Qry_Property(1018).empty()) << "set only for a chosen file";
  EXPECT_TRUE(Noted("descendants 1733 1 0"));
  for (const auto& [number, text] : kIdentity)
    EXPECT_EQ(drawing.Qry_Property(number), text) << number;

  // Without the file: a blank circuit diagram.
  std::filesystem::remove(file);
  // Needs a new command, because a second Exec_Do on `command` would be a redo and would not ask
  // the dialog.
  kCmdSelectTemplate blank{&drawing, {}, ""};
  ASSERT_EQ(blank.Exec_Do(context), 1);
  std::vector<std::string> expected;
  // The expected layers come from the factory itself, so the test doesn't depend on which layers a
  // blank drawing has.
  kDrawing::CreateForSceneType(4)->Qry_LayerNames(expected);
  EXPECT_EQ(LayerNames(), expected);
  EXPECT_EQ(drawing.Qry_SceneType(), 4);
  EXPECT_EQ(drawing.GetName(), "Scene 2");
}

TEST_F(SelectTemplateTest, CancelAnUnreadableTemplateOrOneWithoutDrawingsChangeNothing)
{
  struct Case {
    const char* name;
    std::optional<TemplateChoice> answer;
    // A cancel leaves the attachments' counter alone, while a failed load still raises it by one.
    int attachmentChanges;
  };
  const std::string unreadable = (globals.Root() / "broken.kvd").string();
  const std::string empty = (globals.Root() / "empty.kvd").string();
  loader.files[empty] = [] { return std::make_shared<WorkbookDocument>(); };
  const Case cases[] = {
      {"cancel", std::nullopt, 0},
      {"unreadable", TemplateChoice{unreadable, 3, 0}, 1},
      {"no drawings", TemplateChoice{empty, 3, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.clear();
    log.clear();
    // The counter runs on from case to case, so only the difference is compared.
    const int changes = attachments.GetChangeCounter();
    answer = c.answer;
    kCmdSelectTemplate failing{&drawing, {}, ""};
    EXPECT_EQ(failing.Exec_Do(context), 0);
    ExpectUnchanged();
    EXPECT_EQ(attachments.GetChangeCounter() - changes, c.attachmentChanges);
    EXPECT_EQ(notes, (CallLog{"dialog", "side pane 1868"})) << "the pane is refreshed whatever happened";
    EXPECT_TRUE(Logged("1771 0 0"));
    EXPECT_FALSE(Logged("post 273 33422"));
  }
}

TEST_F(SelectTemplateTest, UndoRestoresTheDrawingExactlyAndRedoBringsTheTemplateBack)
{
  answer = TemplateChoice{templatePath, 2, 0};
  ASSERT_EQ(command.Exec_Do(context), 1);
  // Undo goes by the layer active when it is called. The earlier contents have no Roads layer, so
  // it ends on Main, and Notes has to be activated again before the bytes can match.
  drawing.Exec_ActivateLayer("Roads", context);
  notes.clear();
  log.clear();

  command.Exec_Undo(context);
  drawing.Exec_ActivateLayer("Notes", context);
  ExpectUnchanged();
  // One change for the command and one for its undo.
  EXPECT_EQ(attachments.GetChangeCounter(), 2);
  EXPECT_TRUE(dc.Qry_Scale() == kSceneScale);
  EXPECT_EQ(notes, (CallLog{"descendants 1733 1 0", "side pane 1868"}));
  EXPECT_TRUE(Logged("post 273 33422"));
  EXPECT_TRUE(Logged("1771 0 0"));

  notes.clear();
  // The second Exec_Do on the same command is the redo.
  EXPECT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(notes, (CallLog{"side pane 1868"})) << "redo asks no dialog";
  EXPECT_EQ(Bytes(drawing.SaveToGlobalMem()), Bytes(command.Qry_After()));
  EXPECT_TRUE(dc.Qry_Scale() == drawing.Qry_Scale());
}

TEST_F(SelectTemplateTest, UndoActivatesTheRememberedLayerElseTheFirstOne)
{
  answer = TemplateChoice{templatePath, 2, 0};
  ASSERT_EQ(command.Exec_Do(context), 1);
  drawing.Exec_ActivateLayer("Roads", context);
  command.Exec_Undo(context);
  EXPECT_EQ(drawing.Qry_ActiveLayerName(), "Main") << "no Roads layer before: the first layer";

  ASSERT_EQ(command.Exec_Do(context), 1);
  // The redo left only the template's layers, so Notes is added here to be the active layer at
  // undo. The restored contents have a Notes layer as well, and that one becomes active.
  drawing.Exec_AddLayer("Notes");
  drawing.Exec_ActivateLayer("Notes", context);
  command.Exec_Undo(context);
  EXPECT_EQ(drawing.Qry_ActiveLayerName(), "Notes");
}
}  // namespace
}  // namespace select_template_test
