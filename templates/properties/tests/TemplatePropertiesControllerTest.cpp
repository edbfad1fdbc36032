/*
 * Tests the properties controller and its search functions with fake services that record
 * messages, created folders and setting writes. The tests build an input, run Initialise and
 * compare the public fields, or go on to change those fields and call Ok. Helpers supply a street
 * drawing and metadata text, and a fixture supplies a controller that is ready to pass Ok.
 * Metadata is built and parsed with CTemplateDictionary itself, so the expectations depend on the
 * order of its slots and not on the XML text.
 */
#include "templates/properties/TemplatePropertiesController.h"

#include "core/tables/DiagramUtil.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/tests/PropertiesFakes.h"

#include <gtest/gtest.h>

using namespace template_properties;

namespace {

// Diagram, file name and description are fixed, so a test passes only the slots it varies. The
// order of the list is the one Initialise reads back: group at 2, description at 4, label at 5.
std::string PropertiesMetadata(const std::string& collection, const std::string& group, const std::string& label,
                               std::vector<std::string> keywords)
{
  return CTemplateDictionary::BuildTemplateMetadata({collection, "Streets", group, "a.zqt", "About it", label},
                                                    std::move(keywords));
}

// "Symbols" is the one layer without content, which the tests use for the unchecked entry and for
// the refusal of empty layers. Save mode stays off unless a test sets it.
TemplatePropertiesInput StreetLayers()
{
  TemplatePropertiesInput input;
  input.layers = {{"Base", true}, {"Streets", true}, {"Symbols", false}, {"Measurements", true}};
  input.sceneType = 1;
  input.groups = {"Intersections", "Ramps", "Roundabouts"};
  return input;
}

// Reducing the entries to their check marks lets a test compare the whole list at once, so an
// extra check mark also fails.
std::vector<bool> CheckedStates(const TemplatePropertiesController& controller)
{
  std::vector<bool> checks;
  for (const LayerEntry& entry : controller.layers) {
    checks.push_back(entry.checked);
  }
  return checks;
}

TEST(TemplatePropertiesPrefixSearch, StartsAtTheSecondEntryWrapsAndIgnoresCase)
{
  // Two entries share a beginning, which makes the starting point visible: "ramp" gives 1 and not
  // 0.
  const std::vector<std::string> entries = {"Ramp A", "Ramp B", "Other"};
  EXPECT_EQ(FindEntryByPrefix(entries, "ramp"), 1);
  // Only entry 0 matches, and it is visited last, after the search has wrapped.
  EXPECT_EQ(FindEntryByPrefix(entries, "RAMP A"), 0);
  EXPECT_EQ(FindEntryByPrefix(entries, "oth"), 2);
  EXPECT_EQ(FindEntryByPrefix(entries, "none"), -1);
  EXPECT_EQ(FindEntryByPrefix({}, "x"), -1);
  // With one entry the first index tried is (0 + 1) % 1 = 0, so the single entry is still reached.
  EXPECT_EQ(FindEntryByPrefix({"Only"}, "only"), 0);
}

TEST(TemplatePropertiesNameSearch, MatchesTheWholeNameIgnoringCase)
{
  const std::vector<std::string> entries = {"Ramps", "Ramp B", "Other"};
  struct Case {
    const char* name;
    int index;
  };
  // "Ramp" begins two entries and equals neither. The empty name finds nothing either, although as
  // a prefix it would match any entry.
  for (const Case& c : {Case{"Ramp", -1}, Case{"ramps", 0}, Case{"RAMP B", 1}, Case{"oth", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindEntryByName(entries, c.name), c.index);
  }
}

TEST(TemplatePropertiesInit, ShowsTheMetadataFields)
{
  FakePropertiesServices services;
  struct Case {
    const char* name;
    std::vector<std::string> keywords;
    std::string tags;
  };
  // Metadata without keywords is read back as one empty keyword, and Initialise adds a semicolon
  // to it. Ok drops that empty piece again when it splits the tags.
  const std::vector<Case> cases = {
      {"two keywords each end with a semicolon", {"ramp", " I-84"}, "ramp; I-84;"},
      {"one empty keyword shows a semicolon", {}, ";"},
  };
  for (const Case& c : cases) {
    TemplatePropertiesInput input = StreetLayers();
    input.metadata = PropertiesMetadata("Mine", "Ramps", "Label", c.keywords);
    TemplatePropertiesController controller(input, services);
    controller.Initialise();
    EXPECT_EQ(controller.tags, c.tags) << c.name;
    EXPECT_EQ(controller.label, "Label") << c.name;
    EXPECT_EQ(controller.description, "About it") << c.name;
    EXPECT_EQ(controller.collection(), "Mine") << c.name;
    EXPECT_EQ(controller.groups.selected, 1) << c.name;
  }
}

TEST(TemplatePropertiesInit, CutsALongLabelToFiftyCharacters)
{
  FakePropertiesServices services;
  TemplatePropertiesInput input = StreetLayers();
  // An empty group skips the group search, so this input affects nothing but the label,
  // description and tags.
  input.metadata = PropertiesMetadata("", "", std::string(60, 'x'), {"k"});
  TemplatePropertiesController controller(input, services);
  controller.Initialise();
  EXPECT_EQ(controller.label, std::string(50, 'x'));
}

TEST(TemplatePropertiesInit, TextThatIsNotXmlShowsEmptyFields)
{
  FakePropertiesServices services;
  TemplatePropertiesInput input = StreetLayers();
  input.metadata = "not < xml";
  TemplatePropertiesController controller(input, services);
  controller.Initialise();
  EXPECT_EQ(controller.label, "");
  EXPECT_EQ(controller.tags, "");
  // The first group is selected before the metadata is read, so unreadable text leaves that
  // selection in place.
  EXPECT_EQ(controller.groups.selected, 0);
}

TEST(TemplatePropertiesInit, UnknownGroupIsAddedOnceTrimmedAndSelected)
{
  FakePropertiesServices services;
  TemplatePropertiesInput input = StreetLayers();
  // "Ramps" is missing from the groups, so the searches for the stored and for the trimmed text
  // both fail and the group is appended.
  input.groups = {"Intersections", "Roundabouts"};
  input.metadata = PropertiesMetadata("", "  Ramps  ", "L", {"k"});
  TemplatePropertiesController controller(input, services);
  controller.Initialise();
  // The new group goes to the end, since this controller does not sort its groups, and it is
  // stored without the blanks.
  EXPECT_EQ(controller.groups.entries, (std::vector<std::string>{"Intersections", "Roundabouts", "Ramps"}));
  EXPECT_EQ(controller.groups.selected, 2);
}

TEST(TemplatePropertiesInit, GroupsComeInOrderWithTheFirstSelected)
{
  FakePropertiesServices services;
  TemplatePropertiesController controller(StreetLayers(), services);
  controller.Initialise();
  EXPECT_EQ(controller.groups.entries, StreetLayers().groups);
  EXPECT_EQ(controller.groups.selected, 0);
}

TEST(TemplatePropertiesInit, LayerModeChecksLayersThatHoldSomething)
{
  FakePropertiesServices services;
  // One layer gets a label that differs from its name; the others are expected to show their own
  // name.
  services.labels["Base"] = "Base Layer";
  TemplatePropertiesController controller(StreetLayers(), services);
  controller.Initialise();
  EXPECT_EQ(controller.layers[0].text, "Base Layer");
  EXPECT_EQ(controller.layers[2].text, "Symbols");
  EXPECT_EQ(CheckedStates(controller), (std::vector<bool>{true, true, false, true}));
  // Without save mode the folder box is not filled, and the custom folder is not created as a side
  // effect.
  EXPECT_TRUE(controller.folders.entries.empty());
  EXPECT_TRUE(services.created.empty());
}

TEST(TemplatePropertiesInit, SaveModeChecksOnlyTheMainLayer)
{
  struct Case {
    const char* name;
    int sceneType;
    std::vector<TemplateLayer> layers;
    std::vector<bool> checks;
  };
  // In the fifth case "person" differs from "Person" in case, so the main layer counts as absent
  // and entry 1 is checked, not entry 2. In the last case index 1 is past the only layer, so
  // nothing is checked. Scene type 7 has no layer of its own and uses "Streets".
  const std::vector<Case> cases = {
      {"person diagram", 2, {{"Base", true}, {"Person", true}, {"Notes", true}}, {false, true, false}},
      {"circuit diagram", 4, {{"Circuit", true}, {"Base", true}}, {true, false}},
      {"street drawing", 1, {{"Base", true}, {"Symbols", true}, {"Streets", true}}, {false, false, true}},
      {"last entry equal ignoring case",
       7,
       {{"Streets", true}, {"STREETS", true}, {"Base", true}},
       {false, true, false}},
      {"no main layer checks entry 1", 2, {{"Base", true}, {"Notes", true}, {"person", true}}, {false, true, false}},
      {"one layer and no main layer checks none", 2, {{"Base", true}}, {false}},
  };
  for (const Case& c : cases) {
    FakePropertiesServices services;
    TemplatePropertiesInput input;
    input.layers = c.layers;
    input.sceneType = c.sceneType;
    input.saveMode = true;
    TemplatePropertiesController controller(input, services);
    controller.Initialise();
    EXPECT_EQ(CheckedStates(controller), c.checks) << c.name;
  }
}

TEST(TemplatePropertiesFolders, FillsTheFolderBoxAndSelectsTheDefault)
{
  FakePropertiesServices services;
  services.templateFolders = {"/lib/b", "/lib/a"};
  // "/lib/b" is replaced by its two folders, while "/lib/a" has none below it and is listed
  // itself.
  services.below["/lib/b"] = {"/lib/b/streets", "/lib/b/Ramps"};
  // In lower case this is "/lib/b/r", the beginning of "/lib/b/Ramps", which is entry 2 of the
  // sorted list.
  services.defaultFolder = "/LIB/B/r";
  TemplatePropertiesInput input = StreetLayers();
  input.saveMode = true;
  TemplatePropertiesController controller(input, services);
  controller.Initialise();
  EXPECT_EQ(controller.folders.entries,
            (std::vector<std::string>{"/home/u/Templates/Custom", "/lib/a", "/lib/b/Ramps", "/lib/b/streets"}));
  EXPECT_EQ(services.created, (std::vector<std::string>{"/home/u/Templates/Custom"}));
  EXPECT_EQ(controller.folders.selected, 2);
  // The folder text stays as the setting gave it and is not completed to the entry that was found.
  EXPECT_EQ(controller.folder, "/LIB/B/r");
}

TEST(TemplatePropertiesFolders, CustomFolderIsOfferedEvenWhenNotCreatedAndDefaultsTheFolder)
{
  FakePropertiesServices services;
  // Initialise does not look at whether the folder could be created, so the entry is offered all
  // the same.
  services.creatable = false;
  TemplatePropertiesInput input = StreetLayers();
  input.saveMode = true;
  TemplatePropertiesController controller(input, services);
  controller.Initialise();
  EXPECT_EQ(controller.folders.entries, (std::vector<std::string>{services.customFolder}));
  // No default folder is set in this test, so the custom folder takes its place.
  EXPECT_EQ(controller.folder, services.customFolder);
  EXPECT_EQ(controller.folders.selected, 0);
}

TEST(TemplatePropertiesFolders, CustomFolderAlreadyListedIsNotCreated)
{
  FakePropertiesServices services;
  services.templateFolders = {"/home/u/Templates"};
  // The custom folder already appears below a root, so it must be neither created nor listed
  // twice.
  services.below["/home/u/Templates"] = {"/home/u/Templates/Custom"};
  TemplatePropertiesInput input = StreetLayers();
  input.saveMode = true;
  TemplatePropertiesController controller(input, services);
  controller.Initialise();
  EXPECT_TRUE(services.created.empty());
  EXPECT_EQ(controller.folders.entries.size(), 1u);
}

TEST(TemplatePropertiesFolders, ChoosingAnEntrySetsTheFolder)
{
  FakePropertiesServices services;
  services.templateFolders = {"/lib/a"};
  TemplatePropertiesInput input = StreetLayers();
  input.saveMode = true;
  TemplatePropertiesController controller(input, services);
  controller.Initialise();
  // The custom folder "/home/u/Templates/Custom" sorts first, which puts "/lib/a" at index 1.
  controller.folders.selected = 1;
  controller.FolderChosen();
  EXPECT_EQ(controller.folder, "/lib/a");
  // A selection of -1 stands for no entry and must not clear the folder text.
  controller.folders.selected = -1;
  controller.FolderChosen();
  EXPECT_EQ(controller.folder, "/lib/a");
}

TEST(TemplatePropertiesAddGroup, AddsTheTrimmedNameOnceAndKeepsTheField)
{
  FakePropertiesServices services;
  TemplatePropertiesController controller(StreetLayers(), services);
  controller.Initialise();
  controller.newGroupName = "  Bridges ";
  controller.AddGroup();
  // The second call finds the name added by the first and only selects it, so the three groups
  // grow to four and not to five.
  controller.AddGroup();
  EXPECT_EQ(controller.groups.entries.back(), "Bridges");
  EXPECT_EQ(controller.groups.entries.size(), 4u);
  EXPECT_EQ(controller.groups.selected, 3);
  EXPECT_EQ(controller.newGroupName, "  Bridges ");
}

TEST(TemplatePropertiesAddGroup, ANameThatBeginsAnExistingGroupIsANewGroup)
{
  FakePropertiesServices services;
  TemplatePropertiesController controller(StreetLayers(), services);
  controller.Initialise();
  controller.newGroupName = "Ramp";
  controller.AddGroup();
  // The new group stands at the end and not beside "Ramps", as this list is not kept sorted.
  EXPECT_EQ(controller.groups.entries, (std::vector<std::string>{"Intersections", "Ramps", "Roundabouts", "Ramp"}));
  EXPECT_EQ(controller.groups.selected, 3);
  controller.newGroupName = "ROUNDABOUTS";
  // A name found by its whole text moves the selection from 3 back to 2 without adding an entry.
  controller.AddGroup();
  EXPECT_EQ(controller.groups.entries.size(), 4u) << "the whole name, ignoring case, is the existing group";
  EXPECT_EQ(controller.groups.selected, 2);
}

struct TemplatePropertiesOk : ::testing::Test {
  // The input carries no metadata by default, so the label would be empty and Ok would stop at its
  // first check. The label is set after Initialise for that reason. The controller returned still
  // refers to the fixture's services, which live as long as the test.
  TemplatePropertiesController Make(TemplatePropertiesInput input)
  {
    TemplatePropertiesController controller(std::move(input), services);
    controller.Initialise();
    controller.label = "My template";
    return controller;
  }
  FakePropertiesServices services;
};

TEST_F(TemplatePropertiesOk, FailuresShowTheirMessageAndLeaveTheDialogOpen)
{
  struct Case {
    const char* name;
    std::string label;
    std::string newGroup;
    std::vector<bool> checks;
    std::string folder;
    int message;
    std::string argument;
    MessageIcon icon;
    FocusTarget focus;
  };
  // The cases follow the order of the checks in Ok, and each passes all checks before the one it
  // is meant to fail. Checking only entry 2, "Symbols", reaches the message about empty layers.
  // The folder case leaves save mode off, which shows that Ok checks any folder text that is not
  // empty.
  const std::vector<Case> cases = {
      {"empty label", "", "", {true, true, true, true}, "", 133, "", MessageIcon::kWarning, FocusTarget::kLabel},
      {"unknown new group",
       "L",
       "Bridges",
       {true, true, true, true},
       "",
       40841,
       "Bridges",
       MessageIcon::kWarning,
       FocusTarget::kNone},
      {"no layer checked", "L", "", {false, false, false, false}, "", 5138, "", MessageIcon::kNone, FocusTarget::kNone},
      {"checked layers empty",
       "L",
       "",
       {false, false, true, false},
       "",
       5144,
       "",
       MessageIcon::kNone,
       FocusTarget::kNone},
      {"folder that is not one",
       "L",
       "",
       {true, false, false, false},
       "/nowhere",
       40826,
       "/nowhere",
       MessageIcon::kNone,
       FocusTarget::kFolder},
  };
  for (const Case& c : cases) {
    // The fixture's services are shared by all cases, so the messages of the case before have to
    // go before one can be counted.
    services.messages.clear();
    TemplatePropertiesController controller = Make(StreetLayers());
    controller.label = c.label;
    controller.newGroupName = c.newGroup;
    for (std::size_t i = 0; i < c.checks.size(); ++i) {
      controller.layers[i].checked = c.checks[i];
    }
    controller.folder = c.folder;
    const OkOutcome outcome = controller.Ok();
    EXPECT_FALSE(outcome.result) << c.name;
    EXPECT_EQ(outcome.focus, c.focus) << c.name;
    ASSERT_EQ(services.messages.size(), 1u) << c.name;
    EXPECT_EQ(services.messages[0].number, c.message) << c.name;
    EXPECT_EQ(services.messages[0].argument, c.argument) << c.name;
    EXPECT_EQ(services.messages[0].icon, c.icon) << c.name;
    // This counter is not reset between the cases, so it also proves that no earlier case wrote
    // the default folder.
    EXPECT_EQ(services.settingWrites, 0) << c.name;
  }
}

TEST_F(TemplatePropertiesOk, AnExistingGroupPassesByItsWholeNameAndItsStartDoesNot)
{
  TemplatePropertiesController controller = Make(StreetLayers());
  // The name is typed without Add Group being used; Ok accepts it because the group exists, and
  // selects it.
  controller.newGroupName = "roundabouts";
  const OkOutcome outcome = controller.Ok();
  ASSERT_TRUE(outcome.result);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(controller.groups.selected, 2);

  // "Ramp" beside "Ramps" is a new group not yet added, not the template's silent move to "Ramps".
  controller.newGroupName = "Ramp";
  EXPECT_FALSE(controller.Ok().result);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].number, 40841);
  EXPECT_EQ(services.messages[0].argument, "Ramp");
  // The failed search must not disturb the selection made by the first Ok.
  EXPECT_EQ(controller.groups.selected, 2);
}

TEST_F(TemplatePropertiesOk, ASecondOkReturnsOnlyTheLayersCheckedThen)
{
  TemplatePropertiesInput input = StreetLayers();
  // The lower-case name shows that Ok returns the layer's name as the input spells it.
  input.layers[1].name = "streets";
  TemplatePropertiesController controller = Make(input);
  for (LayerEntry& entry : controller.layers) {
    entry.checked = false;
  }
  // Only "Symbols" is checked, which has no content, so the first Ok is refused after it has
  // already gathered that name.
  controller.layers[2].checked = true;
  EXPECT_FALSE(controller.Ok().result);
  controller.layers[1].checked = true;
  controller.layers[3].checked = true;
  const OkOutcome outcome = controller.Ok();
  ASSERT_TRUE(outcome.result);
  // "Symbols" appears once, so nothing is carried over from the refused attempt. It is returned
  // although it is empty, because one checked layer with content is enough, and the names keep the
  // order of the drawing.
  EXPECT_EQ(outcome.result->layerNames, (std::vector<std::string>{"streets", "Symbols", "Measurements"}));
}

TEST_F(TemplatePropertiesOk, FolderDecidesTheSetting)
{
  services.existing = {"/lib/a"};
  TemplatePropertiesInput input = StreetLayers();
  // Without save mode the folder text stays empty, so Ok skips both the folder check and the write
  // of the setting.
  TemplatePropertiesController empty = Make(input);
  ASSERT_TRUE(empty.Ok().result);
  EXPECT_EQ(services.settingWrites, 0);

  input.saveMode = true;
  TemplatePropertiesController existing = Make(input);
  // The folder is set after Initialise, which would otherwise replace it with the default folder.
  existing.folder = "/lib/a";
  const OkOutcome outcome = existing.Ok();
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->folder, "/lib/a");
  EXPECT_EQ(outcome.result->label, "My template");
  EXPECT_EQ(services.defaultFolder, "/lib/a");
  // The count still includes the first controller, so 1 means that only the second one wrote the
  // setting.
  EXPECT_EQ(services.settingWrites, 1);
}

TEST_F(TemplatePropertiesOk, BuildsTheMetadataOfTheSixSlotsAndTheTags)
{
  struct Case {
    const char* name;
    bool existingTemplate;
    std::string tags;
    std::vector<std::string> keywords;
  };
  const std::vector<Case> cases = {
      {"help text example, nothing trimmed", false, "ramp; I-84; speed; 80mph;", {"ramp", " I-84", " speed", " 80mph"}},
      {"a lone semicolon gives no keyword", true, ";", {}},
      {"doubled semicolons give no empty keyword", false, "a;;b", {"a", "b"}},
  };
  for (const Case& c : cases) {
    TemplatePropertiesInput input = StreetLayers();
    input.sceneType = 2;
    // The diagram and file name below are filled in for every case, but only the case with an
    // existing template may use them; the others must show the diagram of scene type 2 and an
    // empty file name.
    input.hasTemplateInfo = c.existingTemplate;
    input.templateDiagram = "Crash";
    input.templateFilename = "t.zqt";
    TemplatePropertiesController controller = Make(input);
    controller.tags = c.tags;
    controller.description = "Desc";
    // Index 1 is "Ramps", the group expected in the metadata.
    controller.groups.selected = 1;
    const OkOutcome outcome = controller.Ok();
    ASSERT_TRUE(outcome.result) << c.name;
    const std::string diagram = c.existingTemplate ? "Crash" : DiagramUtil::DiagramTypeToString(2);
    const std::string filename = c.existingTemplate ? "t.zqt" : "";
    // The collection is "Custom" because the input has no metadata to take one from, and Ok fills
    // that in before it builds the text.
    EXPECT_EQ(outcome.result->metadata, CTemplateDictionary::BuildTemplateMetadata(
                                            {"Custom", diagram, "Ramps", filename, "Desc", "My template"}, c.keywords))
        << c.name;
    std::vector<std::string> fields;
    CTemplateDictionary::ParseTemplateMetadata(outcome.result->metadata, fields);
    // The size is asserted first because the next check starts six places into the list.
    ASSERT_GE(fields.size(), 6u) << c.name;
    // The keywords start at index 6. An empty list of keywords is parsed back as one empty string,
    // so that case expects a list with one empty entry.
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 6, fields.end()),
              c.keywords.empty() ? std::vector<std::string>{""} : c.keywords)
        << c.name;
  }
}

}  // namespace
