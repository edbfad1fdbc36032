/*
 * Tests the edit dialog's controller with a fake that records messages, metadata writes and
 * records handed back. The usual path is to build a controller from a sample template, run
 * Initialise, change the public fields as a user would, call Ok and then compare the outcome with
 * the recorded calls. The text written to the file and the record given to the library are checked
 * separately, because they can differ in collection and keywords.
 */
#include "templates/properties/TemplateEditController.h"

#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"

#include <gtest/gtest.h>

using namespace template_properties;

namespace {

struct WrittenMetadata {
  std::string path;
  std::string metadata;
};

// Records the messages, the metadata writes and the records handed back, in order.
class FakeEditServices : public ITemplateEditServices {
public:
  void ShowMessage(int stringNumber, const std::string& argument, MessageIcon icon) override
  {
    messages.push_back({stringNumber, argument, icon});
  }
  void WriteMetadata(const std::string& filePath, const std::string& metadata) override
  {
    written.push_back({filePath, metadata});
  }
  // Keeping the shared pointer lets a test inspect the record after Ok, and even open a second
  // controller on it.
  void UpdateTemplate(const std::shared_ptr<CTemplateInfo>& info) override { updated.push_back(info); }

  struct Message {
    int number;
    std::string argument;
    MessageIcon icon;
  };
  std::vector<Message> messages;
  std::vector<WrittenMetadata> written;
  std::vector<std::shared_ptr<CTemplateInfo>> updated;
};

// The collection is "Stock" so that the "Custom" expected in the written metadata can only come
// from the controller. The keywords are added in reverse alphabetical order, which makes the
// sorting of the set visible.
CTemplateInfo RampTemplate(const std::string& label)
{
  CTemplateInfo info;
  info.SetCollection("Stock");
  info.SetDiagram("Streets");
  info.SetGroup("Ramps");
  info.SetLabel(label);
  info.SetFilepath("/lib/Templates/on-ramp.zqt");
  info.SetDescription("An on-ramp");
  info.AddKeyword("merge");
  info.AddKeyword("highway");
  return info;
}

// The list is out of order, so the sorted list the controller shows differs from its input.
const std::vector<std::string> kGroups = {"Ramps", "Intersections", "roundabouts"};

struct EditFixture : ::testing::Test {
  FakeEditServices services;
};

TEST_F(EditFixture, OpensWithTheLabelCutTheTagsJoinedAndTheGroupSelected)
{
  const std::string sixty(60, 'L');
  TemplateEditController controller(RampTemplate(sixty), kGroups, services);
  controller.Initialise();
  EXPECT_EQ(controller.label, std::string(50, 'L'));
  EXPECT_EQ(controller.description, "An on-ramp");
  // The keywords come from a set, hence "highway" before "merge", and each is followed by a
  // semicolon.
  EXPECT_EQ(controller.tags, "highway;merge;");
  EXPECT_EQ(controller.groups.entries, (std::vector<std::string>{"Intersections", "Ramps", "roundabouts"}));
  // "Ramps" was entry 0 of the input and is entry 1 once "Intersections" is sorted before it.
  EXPECT_EQ(controller.groups.selected, 1);

  // Ok saves the label field as it stands, so the cut made on opening reaches the template even
  // when the user changes nothing.
  ASSERT_TRUE(controller.Ok().result);
  EXPECT_EQ(controller.Template().GetLabel(), std::string(50, 'L'));
}

TEST_F(EditFixture, OkWritesTheMetadataInOrderAndHandsTheRecordBack)
{
  TemplateEditController controller(RampTemplate("On ramp"), kGroups, services);
  controller.Initialise();
  // Only the semicolon separates tags, so the second keyword keeps its leading blank.
  controller.tags = "ramp; I-84";
  controller.description = "Two lanes";
  const TemplateEditOk outcome = controller.Ok();
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->label, "On ramp");
  EXPECT_EQ(outcome.result->newGroup, "");

  // The metadata takes the file name without its folder, and its keywords in the order typed.
  const std::string expected = CTemplateDictionary::BuildTemplateMetadata(
      {"Custom", "Streets", "Ramps", "on-ramp.zqt", "Two lanes", "On ramp"}, {"ramp", " I-84"});
  ASSERT_EQ(services.written.size(), 1u);
  EXPECT_EQ(services.written[0].path, "/lib/Templates/on-ramp.zqt");
  EXPECT_EQ(services.written[0].metadata, expected);
  ASSERT_EQ(services.updated.size(), 1u);
  EXPECT_EQ(services.updated[0]->GetKeywords(), (std::set<std::string>{"ramp", " I-84"}));
  EXPECT_EQ(services.updated[0]->GetDescription(), "Two lanes");
  EXPECT_EQ(services.updated[0]->GetGroup(), "Ramps");

  // The record shows its keywords each followed by ";".
  TemplateEditController reopened(*services.updated[0], kGroups, services);
  reopened.Initialise();
  // The record holds a set, and a blank sorts before "r", so the tags come back in another order
  // than they were typed.
  EXPECT_EQ(reopened.tags, " I-84;ramp;");
}

TEST_F(EditFixture, EmptyTagsKeepTheKeywordsButWriteNone)
{
  TemplateEditController controller(RampTemplate("On ramp"), kGroups, services);
  controller.Initialise();
  controller.tags.clear();
  ASSERT_TRUE(controller.Ok().result);
  ASSERT_EQ(services.updated.size(), 1u);
  // An empty tags field does not clear the keywords of the record, while the metadata compared
  // next contains none.
  EXPECT_EQ(services.updated[0]->GetKeywords(), (std::set<std::string>{"highway", "merge"}));
  EXPECT_EQ(services.written[0].metadata,
            CTemplateDictionary::BuildTemplateMetadata(
                {"Custom", "Streets", "Ramps", "on-ramp.zqt", "An on-ramp", "On ramp"}, {}));
}

TEST_F(EditFixture, RefusesWhatCannotBeSaved)
{
  struct Case {
    const char* name;
    std::string label;
    std::string newGroup;
    int message;
    std::string argument;
    FocusTarget focus;
  };
  // "Ramp" is the start of the existing "Ramps", so the second case also shows that a prefix does
  // not count as a match.
  const Case cases[] = {
      {"empty label", "", "", 133, "", FocusTarget::kLabel},
      {"group typed but not added", "On ramp", "Ramp", 40841, "Ramp", FocusTarget::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own fake, so one message per case can be expected without clearing the
    // lists.
    FakeEditServices local;
    TemplateEditController controller(RampTemplate("On ramp"), kGroups, local);
    controller.Initialise();
    controller.label = c.label;
    controller.newGroupName = c.newGroup;
    const TemplateEditOk outcome = controller.Ok();
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.focus, c.focus);
    ASSERT_EQ(local.messages.size(), 1u);
    EXPECT_EQ(local.messages[0].number, c.message);
    EXPECT_EQ(local.messages[0].argument, c.argument);
    EXPECT_EQ(local.messages[0].icon, MessageIcon::kWarning);
    // A refused OK must leave both the file and the library untouched, so no write and no update
    // may be recorded.
    EXPECT_TRUE(local.written.empty());
    EXPECT_TRUE(local.updated.empty());
  }
}

TEST_F(EditFixture, AddGroupMakesRampBesideRampsAndOkSavesIt)
{
  TemplateEditController controller(RampTemplate("On ramp"), kGroups, services);
  controller.Initialise();
  controller.newGroupName = "  Ramp ";
  controller.AddGroup();
  // "Ramp" goes directly before "Ramps", since a text sorts before a longer one that begins with
  // it.
  EXPECT_EQ(controller.groups.entries, (std::vector<std::string>{"Intersections", "Ramp", "Ramps", "roundabouts"}));
  EXPECT_EQ(controller.groups.selected, 1);

  const TemplateEditOk outcome = controller.Ok();
  ASSERT_TRUE(outcome.result);
  // The result names the group because it was added in this dialog, unlike one that was merely
  // selected.
  EXPECT_EQ(outcome.result->newGroup, "Ramp");
  ASSERT_EQ(services.updated.size(), 1u);
  EXPECT_EQ(services.updated[0]->GetGroup(), "Ramp");
}

TEST_F(EditFixture, AnExistingGroupIsSelectedByItsWholeName)
{
  TemplateEditController controller(RampTemplate("On ramp"), kGroups, services);
  controller.Initialise();
  controller.newGroupName = "ROUNDABOUTS";
  controller.AddGroup();
  EXPECT_EQ(controller.groups.entries.size(), 3u);
  EXPECT_EQ(controller.groups.selected, 2);
  const TemplateEditOk outcome = controller.Ok();
  ASSERT_TRUE(outcome.result);
  // The group was found and not added, so there is no new group to report.
  EXPECT_EQ(outcome.result->newGroup, "");
  // The saved group has the spelling of the list, not the capitals that were typed.
  EXPECT_EQ(services.updated[0]->GetGroup(), "roundabouts");
}

}  // namespace
