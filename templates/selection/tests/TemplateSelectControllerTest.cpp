/*
 * Runs the dialog's controller against a view that records and a catalogue in memory, with the
 * settings kept in a temporary profile. A test fills the catalogue and the profile, calls Start(),
 * sets the selection on the view as a user would, and then sends a command. It compares what
 * reached the view, the catalogue, the profile and GetResult(). The last test puts the real
 * dictionary in place of the fake catalogue and lets a second thread rescan it while the dialog
 * starts.
 */
#include "templates/selection/TemplateSelectController.h"

#include "casebook/templates/TemplateIcons.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/settings/ProfileAccess.h"
#include "templates/library/tests/TemplateCacheFixture.h"
#include "templates/selection/DictionarySelectCatalogue.h"
#include "templates/tests/SelectionFakes.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace template_select;

namespace {

// Keeps the latest state the controller pushed and counts the calls that matter. It does not call
// the controller back, so a test that changes the selection must also call ItemClicked() or
// ItemActivated() when it wants the controller to react.
class RecordingView : public ITemplateSelectView {
public:
  void SetGroups(const std::vector<std::string>& given) override
  {
    entries = given;
    ++groupFills;
  }
  void SelectGroup(int index) override { groupIndex = index; }
  // The index returned is the picture's place in the list, so numbering starts again at 0 after
  // ResetIcons().
  int AddIcon(const TemplateIconPicture& picture) override
  {
    pictures.push_back(picture);
    return static_cast<int>(pictures.size()) - 1;
  }
  void ResetIcons() override
  {
    pictures.clear();
    ++iconResets;
  }
  // Filling the list drops the selection, so a controller that wants an item selected after a
  // refill has to call SelectItem() again. It also means that a selection which survives a command
  // proves the list was not refilled.
  void ShowItems(const std::vector<TemplateListItem>& given) override
  {
    items = given;
    selected = -1;
  }
  // The selection stays at its old number here; any change to it after a deletion comes from the
  // controller's own SelectItem() call. The index must be that of an existing item, as erase()
  // does not check it.
  void DeleteItem(int index) override { items.erase(items.begin() + index); }
  int GetSelectedItem() const override { return selected; }
  void SelectItem(int index) override { selected = index; }
  void ShowNoMatches(bool show) override { noMatches = show; }
  void SetStatus(const std::string& text) override { status.push_back(text); }
  // The degrees are written even when the dialog is cancelled, so the controller has to go by the
  // return value and not by the number.
  bool AskRotation(const CTemplateInfo&, std::int16_t& degrees) override
  {
    degrees = rotation;
    return confirmRotation;
  }
  // Hands back the prepared outcome without changing a record. A test that wants the edit to be
  // visible in the catalogue has to change the record itself.
  bool EditTemplate(const CTemplateInfo&, TemplateEditOutcome& outcome) override
  {
    ++edits;
    outcome = editOutcome;
    return confirmEdit;
  }
  void OpenTemplateSettings() override { ++settingsOpened; }

  std::vector<std::string> Labels() const
  {
    std::vector<std::string> labels;
    for (const auto& item : items)
      labels.push_back(item.label);
    return labels;
  }
  // A label that is not in the list leaves the selection as it was; with duplicate labels the last
  // one wins.
  void SelectLabel(const std::string& label)
  {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].label == label)
        selected = static_cast<int>(i);
  }

  std::vector<std::string> entries;
  // Starts below -1, the value for no selection, so it can be told apart from a call that selected
  // nothing.
  int groupIndex = -2;
  int groupFills = 0;
  std::vector<TemplateIconPicture> pictures;
  int iconResets = 0;
  std::vector<TemplateListItem> items;
  int selected = -1;
  bool noMatches = false;
  std::vector<std::string> status;
  std::int16_t rotation = 90;
  bool confirmRotation = true;
  TemplateEditOutcome editOutcome;
  bool confirmEdit = true;
  int edits = 0;
  int settingsOpened = 0;
};

// Holds everything a controller is built from. The controller is declared last and is therefore
// destroyed first, while the catalogue and the view it was given still exist. The service
// callbacks read the fixture's members when they are called, so a test may change `render`,
// `openDocument` or `product` after Start() and the controller sees the new value.
class TemplateSelectControllerTest : public ::testing::Test {
protected:
  TemplateSelectControllerTest()
  {
    strings.Set(kStrSelectHint, "Select a drawing template");
    strings.Set(kStrAll, "All");
    strings.Set(kStrNoMatches, "No matches were found.");
    strings.Set(kStrRotateLabelled, "Rotate (%1) Diagram");
    strings.Set(kStrNeedsUpdate, "The template list needs to be updated");
    strings.Set(kStrUpdating, "Updating\\Refreshing template list....");
    strings.Set(kStrRefreshList, "Refresh List");
    strings.Set(kStrFileGone, "Template file does not exist:\n\n%1\n\nRefresh");
    // Notes the path before answering, so `rendered` tells which icons were not taken from the
    // catalogue.
    services.renderIcon = [this](const std::string& path) {
      rendered.push_back(path);
      return render;
    };
    services.isDocumentOpen = [this](const std::string& path) { return path == openDocument; };
    services.productName = [this] { return product; };
    services.templateFolders = [] { return std::vector<std::string>{"/templates/a", "/templates/b"}; };
    services.reloadProgress = [this](int percent) { progress.push_back(percent); };
  }

  // The returned record is the same object the catalogue holds, so changing its icon, group or
  // label later changes the catalogue too. The label also names the file, so records with equal
  // labels share one file.
  std::shared_ptr<CTemplateInfo> Add(const std::string& collection, const std::string& diagram,
                                     const std::string& group, const std::string& label)
  {
    auto info = MakeTemplate(folder.Path(), collection, diagram, group, label, MakeIconText());
    catalogue.templates.push_back(info);
    return info;
  }
  // Two groups: Vehicles (Truck, car, Bus) and Rooms (Kitchen), as a catalogue lists them.
  void AddTwoGroups()
  {
    Add("Custom", "Incident", "Vehicles", "Truck");
    Add("Standard", "Incident", "Vehicles", "car");
    Add("Custom", "Person", "Vehicles", "Bus");
    Add("Custom", "Circuit", "Rooms", "Kitchen");
  }
  // May be called repeatedly: the new controller replaces the old one before its Start() runs. The
  // view, the catalogue and the profile are not reset, so counts and recorded calls add up over
  // several starts.
  TemplateSelectController& Start()
  {
    controller = std::make_unique<TemplateSelectController>(catalogue, view, services);
    controller->Start();
    return *controller;
  }

  TempFolder folder;
  TempProfile profile;
  FakeStringTable strings;
  FakeSelectCatalogue catalogue;
  RecordingView view;
  TemplateSelectServices services;
  TemplateIconRender render;
  std::vector<std::string> rendered;
  std::string openDocument;
  std::string product = "Quenda";
  std::vector<int> progress;
  std::unique_ptr<TemplateSelectController> controller;
};

TEST_F(TemplateSelectControllerTest, GroupsOfTheComboAndTheGroupShownFollowTheCatalogueAndTheRememberedGroup)
{
  // One row is one catalogue and one remembered group. Rows with two groups expect "All" in front,
  // while the single group stands alone and is shown even though another name is remembered.
  struct Case {
    const char* name;
    std::vector<std::string> groups;
    const char* startGroup;  // null: not set
    std::vector<std::string> entries;
    std::string current;
  };
  const Case cases[] = {
      {"one group, without All, whatever is remembered", {"Rooms"}, "Vehicles", {"Rooms"}, "Rooms"},
      {"several groups with All, All by default", {"Vehicles", "Rooms"}, nullptr, {"All", "Rooms", "Vehicles"}, "All"},
      {"the remembered group found ignoring case",
       {"Vehicles", "Rooms"},
       "rooms",
       {"All", "Rooms", "Vehicles"},
       "Rooms"},
      {"a remembered prefix selects the entry it begins",
       {"Vehicles", "Rooms"},
       "VEH",
       {"All", "Rooms", "Vehicles"},
       "Vehicles"},
      {"a group that has gone shows the first entry",
       {"Vehicles", "Rooms"},
       "Gone",
       {"All", "Rooms", "Vehicles"},
       "All"},
      {"entries sort letter case aside", {"beds", "Attic"}, "beds", {"All", "Attic", "beds"}, "beds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    catalogue.templates.clear();
    for (const std::string& group : c.groups)
      Add("Custom", "Incident", group, group + "Template");
    // Without the file no StartGroup is left over from the previous row; otherwise the row with a
    // null group would find "Vehicles" from the first one.
    std::filesystem::remove(profile.File());
    if (c.startGroup)
      IniWriteString("PrivTemplates", "StartGroup", c.startGroup);
    Start();
    EXPECT_EQ(view.entries, c.entries);
    EXPECT_EQ(controller->GetCurrentGroup(), c.current);
    // A negative index would turn into a huge one in the cast below, so the test stops here
    // instead of reading outside the entries.
    ASSERT_GE(view.groupIndex, 0);
    EXPECT_EQ(view.entries[static_cast<std::size_t>(view.groupIndex)], c.current);
  }
}

TEST_F(TemplateSelectControllerTest, AnEmptyCatalogueOrRememberedGroupLeavesTheComboAndListUntouched)
{
  Start();
  EXPECT_EQ(view.groupFills, 0);
  EXPECT_TRUE(view.items.empty());

  AddTwoGroups();
  // An empty value is not the same as a missing key: the missing key shows "All", as the table
  // above expects, while the empty value fills neither the combo nor the list. The count must
  // still be 0 after both starts, since the view is shared.
  IniWriteString("PrivTemplates", "StartGroup", "");
  Start();
  EXPECT_EQ(view.groupFills, 0);
  EXPECT_TRUE(view.items.empty());
}

TEST_F(TemplateSelectControllerTest, AllListsEveryGroupSortedByLabelAndAGroupOnlyItsOwn)
{
  AddTwoGroups();
  Start();
  // The labels sort ignoring case; by plain character codes "car" would come last, after "Truck".
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Bus", "car", "Kitchen", "Truck"}));
  EXPECT_EQ(view.items[0].path, (folder.Path() / "Bus.pwdt").string());

  // The combo holds All, Rooms and Vehicles at 0, 1 and 2. This first choice is read back from the
  // profile before Close() has run.
  controller->GroupChanged(1);  // Rooms
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Kitchen"}));
  EXPECT_EQ(IniReadString("PrivTemplates", "StartGroup", ""), "Rooms");
  controller->GroupChanged(2);
  controller->Close();
  EXPECT_EQ(IniReadString("PrivTemplates", "StartGroup", ""), "Vehicles");
}

TEST_F(TemplateSelectControllerTest, InvalidRecordsAreLeftOut)
{
  AddTwoGroups();
  // Has a full template path and a good icon but no file path.
  auto noPath = std::make_shared<CTemplateInfo>("\\Custom\\Incident\\Vehicles\\Ghost");
  noPath->SetImage(MakeIconText());
  auto shallow = MakeTemplate(folder.Path(), "Custom", "Incident", "Vehicles", "Shallow", MakeIconText());
  // Two parts in place of four. The record still has its file and a good icon, so neither of those
  // can be the reason it is left out.
  shallow->SetTemplatePath("\\Custom\\Vehicles");
  catalogue.templates.push_back(noPath);
  catalogue.templates.push_back(shallow);
  Start();
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Bus", "car", "Kitchen", "Truck"}));
}

TEST_F(TemplateSelectControllerTest, IconsComeFromTheCacheFirstAndFromTheFileOnceStoppingTheRescanOnce)
{
  Add("Custom", "Incident", "Rooms", "Cached");
  auto first = Add("Custom", "Incident", "Rooms", "FromFileA");
  auto second = Add("Custom", "Incident", "Rooms", "FromFileB");
  // An empty icon and one that does not decode take the same way: both are rendered from the file.
  // The record named Cached has a good icon and must not appear in `rendered`.
  first->SetImage("");
  second->SetImage("not base64 at all!");
  render.base64 = MakeIconText(0, 255, 0);
  Start();
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Cached", "FromFileA", "FromFileB"}));
  EXPECT_EQ(rendered.size(), 2u);
  // Two icons were rendered but the stop flag was reset once, so the reset belongs to the refresh
  // and not to the single icon.
  EXPECT_EQ(catalogue.stopFlagResets, 1);
  // The rendered text was stored through the catalogue's SetTemplateImage(), which is what lets
  // the refresh below find it without opening a file.
  EXPECT_EQ(first->GetImage(), render.base64);
  EXPECT_EQ(catalogue.updated, (std::vector<std::string>{first->GetFilepath(), second->GetFilepath()}));

  // The next refresh takes every icon from the cache and leaves the rescan alone.
  rendered.clear();
  controller->RefreshGroups();
  EXPECT_TRUE(rendered.empty());
  EXPECT_EQ(catalogue.stopFlagResets, 1);
}

TEST_F(TemplateSelectControllerTest, ATemplateWithoutAnyIconIsLeftOutWithItsReasonLogged)
{
  using Failure = TemplateIconRender::Failure;
  struct Case {
    const char* name;
    Failure failure;
    std::string loadError;
    std::string logged;
  };
  const Case cases[] = {
      {"file gone", Failure::kMissingFile, "", "The template does not exist: "},
      {"no workbook", Failure::kNoWorkbook, "bad header", "Unable to obtain workbook from template file: bad header"},
      {"no drawing", Failure::kNoDiagram, "", "Unable to obtain drawing from workbook: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    catalogue.templates.clear();
    Add("Custom", "Incident", "Rooms", "Shown");
    // The empty icon forces a render, which then fails in the way the row describes. The other
    // record keeps its icon and shows that one failure does not stop the rest of the list.
    Add("Custom", "Incident", "Rooms", "Broken")->SetImage("");
    // The answer is shared by all rows, so the failure and error text of the previous row are
    // cleared first.
    render = {};
    render.failure = c.failure;
    render.loadError = c.loadError;
    LogCapture log;
    Start();
    EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Shown"}));
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    // A failed render stores nothing, so the record stays without an icon.
    EXPECT_TRUE(catalogue.updated.empty());
  }
}

TEST_F(TemplateSelectControllerTest, SearchSpansTheCurrentGroupOrEveryGroupAndShowsNoMatches)
{
  AddTwoGroups();
  Start();
  // The match may be anywhere in the label and ignores case: car, Kitchen and Truck each contain a
  // "c", Bus does not. With "All" current the controller passes no group, which the fake notes as
  // "<every group>".
  controller->SearchTextChanged("C");
  EXPECT_EQ(catalogue.searches.back(), "<every group>");
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"car", "Kitchen", "Truck"}));

  controller->GroupChanged(2);  // Vehicles
  controller->SearchTextChanged("C");
  EXPECT_EQ(catalogue.searches.back(), "Vehicles");
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"car", "Truck"}));

  controller->SearchTextChanged("zzz");
  EXPECT_TRUE(view.items.empty());
  EXPECT_TRUE(view.noMatches);

  // Clearing the text must both hide the no-matches notice and bring back the whole current group,
  // not the groups of "All".
  controller->SearchTextChanged("");
  EXPECT_FALSE(view.noMatches);
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Bus", "car", "Truck"}));
}

TEST_F(TemplateSelectControllerTest, OkGivesThePathAndTheSceneTypeOfItsDiagramAndCountsAUse)
{
  struct Case {
    const char* name;
    const char* diagram;
    int sceneType;
  };
  const Case cases[] = {
      {"Person", "Person", kScenePerson},
      {"Circuit", "Circuit", kSceneCircuit},
      {"other diagrams", "Incident", kSceneIncident},
      {"diagrams compare with case", "person", kSceneIncident},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    catalogue.templates.clear();
    // The fake keeps adding to this list, and the check below expects exactly one use for the row.
    catalogue.used.clear();
    auto info = Add("Custom", c.diagram, "Rooms", "Kitchen");
    Start();
    // Needed after every Start(), because filling the list cleared the selection of the row
    // before.
    view.SelectLabel("Kitchen");
    controller->Accept();
    EXPECT_EQ(controller->GetResult().path, info->GetFilepath());
    EXPECT_EQ(controller->GetResult().sceneType, c.sceneType);
    EXPECT_EQ(catalogue.used, (std::vector<std::string>{info->GetFilepath()}));
  }
}

TEST_F(TemplateSelectControllerTest, OkWithoutASelectionGivesNoTemplateAndSceneTypeZero)
{
  AddTwoGroups();
  Start();
  controller->Accept();
  EXPECT_EQ(controller->GetResult().path, "");
  EXPECT_EQ(controller->GetResult().sceneType, 0);
  EXPECT_TRUE(catalogue.used.empty());
}

TEST_F(TemplateSelectControllerTest, EmptyDiagramItemsGiveTheirSceneTypesWithoutATemplate)
{
  AddTwoGroups();
  const std::pair<UINT, int> cases[] = {{Commands::kEmptyIncident, kSceneIncident},
                                        {Commands::kEmptyPerson, kScenePerson},
                                        {Commands::kEmptyCircuit, kSceneCircuit}};
  for (const auto& [command, sceneType] : cases) {
    Start();
    // A template is selected on purpose: the empty path below shows that these commands disregard
    // the selection.
    view.SelectLabel("Bus");
    EXPECT_TRUE(controller->RunCommand(command));
    EXPECT_EQ(controller->GetResult().path, "");
    EXPECT_EQ(controller->GetResult().sceneType, sceneType);
  }
}

TEST_F(TemplateSelectControllerTest, RotateConfirmedGivesTheRotationAndEndsAsOk)
{
  AddTwoGroups();
  Start();
  // RunCommand() gives false here, for a cancelled rotation and for the settings command. It gives
  // true for a confirmed rotation and for the empty diagrams, where the result is ready to be
  // taken.
  EXPECT_FALSE(controller->RunCommand(Commands::kTemplateRotate));  // nothing selected
  view.SelectLabel("Bus");
  view.confirmRotation = false;
  EXPECT_FALSE(controller->RunCommand(Commands::kTemplateRotate));
  view.confirmRotation = true;
  view.rotation = 270;
  EXPECT_TRUE(controller->RunCommand(Commands::kTemplateRotate));
  EXPECT_EQ(controller->GetResult().rotation, 270);
  EXPECT_EQ(controller->GetResult().path, (folder.Path() / "Bus.pwdt").string());
  // The scene type comes from the diagram part of the template path, which is Person for Bus.
  EXPECT_EQ(controller->GetResult().sceneType, kScenePerson);
}

TEST_F(TemplateSelectControllerTest, MenusFollowTheSelectionTheCollectionOpenFilesAndTheProduct)
{
  AddTwoGroups();
  struct Case {
    const char* name;
    const char* selected;  // null: none
    bool fromMore;
    bool open;
    const char* product;
    int needsUpdate;
    // In order: the menu, whether rotating and changing are possible, whether the Person and
    // Circuit items go, the text of the update item and the text of the rotate item. An open file
    // or the Standard collection takes away changing but leaves rotating. A right click without a
    // selection falls back to the More menu.
    TemplateMenuPlan plan;
  };
  const Case cases[] = {
      {"right click on a custom template",
       "Truck",
       false,
       false,
       "Quenda",
       1,
       {kMenuTemplate, true, true, false, "", ""}},
      {"collection compared ignoring case",
       "Bus",
       false,
       false,
       "Quenda",
       1,
       {kMenuTemplate, true, true, false, "", ""}},
      {"a standard template cannot change",
       "car",
       false,
       false,
       "Quenda",
       1,
       {kMenuTemplate, true, false, false, "", ""}},
      {"an open template cannot change",
       "Truck",
       false,
       true,
       "Quenda",
       1,
       {kMenuTemplate, true, false, false, "", ""}},
      {"right click without selection", nullptr, false, false, "Quenda", 1, {kMenuMore, false, false, false, "", ""}},
      {"More names the rotated template",
       "Truck",
       true,
       false,
       "Quenda",
       1,
       {kMenuMore, true, true, false, "", "Rotate (Truck) Diagram"}},
      {"the narrow product", nullptr, true, false, "Talmuir", 1, {kMenuMore, false, false, true, "", ""}},
      {"nothing to update: Refresh List",
       nullptr,
       true,
       false,
       "Quenda",
       0,
       {kMenuMore, false, false, false, "Refresh List", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before Start() for each row, so no row depends on the value left by the one before.
    // With 1 the plan carries no text for the update item, with 0 it carries "Refresh List".
    IniWriteInt("PrivTemplates", "TemplatesNeedUpdateMsg", c.needsUpdate);
    Start();
    if (c.selected)
      view.SelectLabel(c.selected);
    // Set after Start(), because the open state is asked for when the menu is planned. The path is
    // always Truck's, so a row with an open file has to select Truck.
    openDocument = c.open ? (folder.Path() / "Truck.pwdt").string() : "";
    product = c.product;
    const TemplateMenuPlan plan = controller->PlanMenu(c.fromMore);
    EXPECT_EQ(plan.menu, c.plan.menu);
    EXPECT_EQ(plan.canRotate, c.plan.canRotate);
    EXPECT_EQ(plan.canModify, c.plan.canModify);
    EXPECT_EQ(plan.removePersonAndCircuit, c.plan.removePersonAndCircuit);
    EXPECT_EQ(plan.updateListText, c.plan.updateListText);
    EXPECT_EQ(plan.rotateText, c.plan.rotateText);
  }
}

TEST_F(TemplateSelectControllerTest, DeleteRemovesTheItemAndSelectsTheOneNowAtItsPlace)
{
  Add("Custom", "Incident", "Rooms", "A");
  Add("Custom", "Incident", "Rooms", "B");
  Add("Custom", "Incident", "Rooms", "C");
  Start();
  view.SelectLabel("A");
  controller->RunCommand(Commands::kTemplateDelete);
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"B", "C"}));
  // B moved up to index 0, the place A had.
  EXPECT_EQ(view.selected, 0);
  EXPECT_EQ(controller->GetItems().size(), 2u);

  // Deleting the last item leaves no selection.
  view.SelectLabel("C");
  controller->RunCommand(Commands::kTemplateDelete);
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"B"}));
  // C was at index 1 and one item is left, so nothing stands at its place and the selection is
  // cleared.
  EXPECT_EQ(view.selected, -1);

  // A refusal leaves the list as it is, without a message.
  MessageBoxRecorder boxes;
  // The fake returns any result other than 0 before it touches its records, so B remains in the
  // catalogue as well as in the list.
  catalogue.removeResult = 1;
  view.SelectLabel("B");
  controller->RunCommand(Commands::kTemplateDelete);
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(view.selected, 0);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TemplateSelectControllerTest, DeleteDoesNothingForATemplateItMayNotChange)
{
  Add("Standard", "Incident", "Rooms", "A");
  Start();
  view.SelectLabel("A");
  controller->RunCommand(Commands::kTemplateDelete);
  // The catalogue was not even asked: its fake notes the path before deciding, so a refused
  // request would show up here.
  EXPECT_TRUE(catalogue.removed.empty());
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"A"}));
}

TEST_F(TemplateSelectControllerTest, EditPropertiesMovesToTheNewGroupAndSelectsTheEditedLabel)
{
  AddTwoGroups();
  Start();
  view.SelectLabel("Truck");
  // The edit moved Truck to Rooms under a new label.
  view.editOutcome = {"Rooms", "Lorry"};
  // Truck is the first record AddTwoGroups() adds. The view's edit only reports an outcome, so the
  // record is changed here, before the command makes the controller read the group again.
  catalogue.templates[0]->SetGroup("Rooms");
  catalogue.templates[0]->SetLabel("Lorry");
  controller->RunCommand(Commands::kEditTemplateProperties);
  EXPECT_EQ(controller->GetCurrentGroup(), "Rooms");
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Kitchen", "Lorry"}));
  // The group now lists Kitchen and Lorry, so the edited label is at 1.
  EXPECT_EQ(view.selected, 1);

  // Without a new group the current group is shown again.
  view.SelectLabel("Kitchen");
  view.editOutcome = {"", "Kitchen"};
  controller->RunCommand(Commands::kEditTemplateProperties);
  EXPECT_EQ(controller->GetCurrentGroup(), "Rooms");
  EXPECT_EQ(view.selected, 0);

  // Cancelled: nothing changes.
  view.confirmEdit = false;
  // Kept at 1 after the cancelled edit, since a refill of the list would have set it to -1.
  view.selected = 1;
  controller->RunCommand(Commands::kEditTemplateProperties);
  EXPECT_EQ(view.selected, 1);
}

TEST_F(TemplateSelectControllerTest, ASelectedFileThatHasGoneGivesNoTemplateAndTheMessageWhereAsked)
{
  AddTwoGroups();
  Start();
  view.SelectLabel("Kitchen");
  const std::string path = (folder.Path() / "Kitchen.pwdt").string();
  // The file is removed after the list was filled, so the item is still shown and selected while
  // its file is gone.
  std::filesystem::remove(path);
  MessageBoxRecorder boxes;
  // With false the missing file gives null silently; activating the item below asks for the
  // message and must not end the dialog.
  EXPECT_EQ(controller->GetSelectedTemplate(false), nullptr);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_FALSE(controller->ItemActivated());
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Template file does not exist:\n\n" + path + "\n\nRefresh");
}

TEST_F(TemplateSelectControllerTest, TheStatusLineShowsTheUpdateHintOrTheSelectedPath)
{
  AddTwoGroups();
  IniWriteInt("PrivTemplates", "TemplatesNeedUpdateMsg", 1);
  Start();
  EXPECT_EQ(view.status.back(), "The template list needs to be updated");
  view.SelectLabel("Bus");
  // The selected path wins although the update setting is still 1; the hint is for the state
  // without a selection.
  controller->ItemClicked();
  EXPECT_EQ(view.status.back(), (folder.Path() / "Bus.pwdt").string());
  view.selected = -1;
  // Changed while the dialog runs: the next click already shows the plain hint, so the setting is
  // read again and not kept from Start().
  IniWriteInt("PrivTemplates", "TemplatesNeedUpdateMsg", 0);
  controller->ItemClicked();
  EXPECT_EQ(view.status.back(), "Select a drawing template");
}

TEST_F(TemplateSelectControllerTest, UpdateListReloadsFromTheConfiguredFoldersAndClearsTheHint)
{
  AddTwoGroups();
  IniWriteInt("PrivTemplates", "TemplatesNeedUpdateMsg", 1);
  Start();
  // Reload() of the fake puts these records in place of the four above, so any old label in the
  // list would mean that it was not refilled.
  catalogue.reloadedTemplates = {MakeTemplate(folder.Path(), "Custom", "Incident", "Yard", "Shed", MakeIconText())};
  // Taken as a base so that resets made during Start() do not count for the update.
  const int resets = catalogue.stopFlagResets;
  controller->RunCommand(Commands::kUpdateTemplateList);
  EXPECT_EQ(catalogue.folders, (std::vector<std::string>{"/templates/a", "/templates/b"}));
  EXPECT_EQ(catalogue.reloads, 1);
  EXPECT_EQ(catalogue.stopFlagResets, resets + 1);
  EXPECT_EQ(progress, (std::vector<int>{100}));
  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Shed"}));
  EXPECT_EQ(view.entries, (std::vector<std::string>{"Yard"}));
  // The default of 5 tells a stored 0 from a key that is not there.
  EXPECT_EQ(IniReadInt("PrivTemplates", "TemplatesNeedUpdateMsg", 5), 0);
  ASSERT_GE(view.status.size(), 2u);
  // The last two texts count: the progress text first, then the plain hint, which can appear only
  // once the setting has been cleared.
  EXPECT_EQ(view.status[view.status.size() - 2], "Updating\\Refreshing template list....");
  EXPECT_EQ(view.status.back(), "Select a drawing template");
}

TEST_F(TemplateSelectControllerTest, TemplatesSettingsOpensTheSheet)
{
  AddTwoGroups();
  Start();
  EXPECT_FALSE(controller->RunCommand(Commands::kTemplateSettings));
  EXPECT_EQ(view.settingsOpened, 1);
}

TEST_F(TemplateSelectControllerTest, AChangedTemplateListRebuildsWhenTheSettingsAskAndOnlyOnce)
{
  struct Case {
    const char* name;
    const char* autoUpdate;    // null: not set
    const char* manualUpdate;  // null: not set
    bool rebuilt;
  };
  // Either setting alone is enough to rebuild. A missing manual setting counts as on and a missing
  // automatic one as off, which is why the last row does not rebuild.
  const Case cases[] = {
      {"defaults: manual update on", nullptr, nullptr, true},
      {"auto update on", "1", "0", true},
      {"both off", "0", "0", false},
      {"auto update defaults to off here", nullptr, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(profile.File());
    catalogue.templates.clear();
    Add("Custom", "Incident", "Rooms", "Old");
    Start();
    if (c.autoUpdate)
      IniWriteString("PrivTemplates", "AutoUpdateCache", c.autoUpdate);
    if (c.manualUpdate)
      IniWriteString("PrivTemplates", "TemplatesManualUpdate", c.manualUpdate);
    // Added behind the controller's back after Start(), so the new label shows up only if
    // TemplatesChanged() refills the list.
    catalogue.templates.push_back(MakeTemplate(folder.Path(), "Custom", "Incident", "Rooms", "New", MakeIconText()));
    const int resets = view.iconResets;
    controller->TemplatesChanged();
    EXPECT_EQ(view.iconResets - resets, c.rebuilt ? 1 : 0);
    EXPECT_EQ(view.Labels().size(), c.rebuilt ? 2u : 1u);
    if (c.rebuilt) {
      // The rebuild uses up the manual request by storing 0, so a later change rebuilds only if
      // the automatic setting is on.
      EXPECT_EQ(IniReadString("PrivTemplates", "TemplatesManualUpdate", ""), "0");
    }
  }
}

// The dialog over the real catalogue while the background rescan makes the same missing icon: the
// rescan is inside its icon maker for the template when the dialog renders it, and both give the one
// record its icon. A record's icon changed or read outside the catalogue's lock is a data race, which
// the thread build (scripts/test --thread) reports and fails on.
class TemplateSelectDuringARescanTest : public TemplateCacheFixture, public TemplateSelectControllerTest {};

TEST_F(TemplateSelectDuringARescanTest, TheDialogAndTheRescanGiveTheRecordItsIconUnderTheCataloguesLock)
{
  const std::string path = WriteTemplate("Alpha.pwdt", "Alpha");
  const std::string icon = MakeIconText();
  // The two promises fix the order: the rescan reports that it is inside its icon maker, then
  // waits there until the dialog renders the same icon. Without them one side could finish first
  // and the other would simply find the icon.
  std::promise<void> rescanMaking;
  std::promise<void> dialogRendering;
  std::shared_future<void> dialogRendered = dialogRendering.get_future().share();
  std::atomic<int> made{0};
  m_context->SetState(1);
  ASSERT_EQ(m_dictionary.Initialize(m_context, m_data.string(), 0,
                                    [&](const std::string&) {
                                      // A promise can be fulfilled once; a second set_value()
                                      // would throw, so only the first call signals.
                                      if (made++ == 0)
                                        rescanMaking.set_value();
                                      // The time limit lets the rescan go on if the dialog does
                                      // not render at all, so that the test fails instead of
                                      // hanging.
                                      dialogRendered.wait_for(std::chrono::seconds(10));
                                      return icon;
                                    }),
            0);
  // Both sides make an icon only while the record has none, so this has to hold before the thread
  // starts.
  ASSERT_TRUE(m_dictionary.GetTemplateImage(m_dictionary.GetTemplate(path)).empty());

  std::thread rescan([this] {
    m_dictionary.SetUpdateRunning();
    m_dictionary.UpdateFromFileSystem();
  });
  ASSERT_EQ(rescanMaking.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  services.renderIcon = [&](const std::string&) {
    // This runs inside the dialog's Start() and releases the rescan, so both store the icon at
    // nearly the same time.
    dialogRendering.set_value();
    TemplateIconRender rendered;
    rendered.base64 = icon;
    return rendered;
  };
  DictionarySelectCatalogue dictionary(m_dictionary);
  TemplateSelectController dialog(dictionary, view, services);
  dialog.Start();
  // The rescan must have ended before the checks below, which look at its counter, the record and
  // the database.
  rescan.join();

  EXPECT_EQ(view.Labels(), (std::vector<std::string>{"Alpha"}));
  // Counts the rescan's icon maker alone, as the dialog renders through its own callback.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(m_dictionary.GetTemplateImage(m_dictionary.GetTemplate(path)), icon);
  EXPECT_EQ(Value("select image as v from TemplateImage;"), icon);
}

}  // namespace
