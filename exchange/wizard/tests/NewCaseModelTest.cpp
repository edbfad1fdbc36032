/*
 * Tests the model behind the new-case page of the wizard, from listing the zerurizs through
 * choosing form groups to writing the choice on OK. The fixture puts fakes at the edges: a cache
 * whose loader returns documents held in memory, a reader that turns GroupSpec values into form
 * groups, and a preview window that records its calls. A fixture test adds its zerurizs first and
 * then calls Started, which runs Initialize and OnSetActive. The model writes its result to
 * m_choice, which another page may also have filled, so the tests also check when it must leave
 * that alone.
 */
#include "exchange/wizard/NewCaseModel.h"

#include "control/firstuse/CaseDialogs.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kFormGroup.h"
#include "exchange/wizard/FormPreview.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace new_case_model_test {
namespace {

using namespace case_wizard;
namespace fs = std::filesystem;

// One form group as a test describes it. With offered at 0 the group is missing from the list to
// choose from but can still be in the contents. The def value is how many copies the contents
// start with, and a lower priority comes earlier. A max of 0 sets no limit: a second Witness can
// be added under it.
struct GroupSpec {
  std::string name;
  int offered = 1;
  int min = 0;
  int max = 0;
  int def = 1;
  int priority = 9999;
};

// Records what the preview shows.
class RecordingPreview : public case_forms::IFormPreviewWindow {
public:
  // The arguments of one SetDrawing call. The pointer is only for comparing, since the model may
  // have deleted the drawing by the time a test looks at it.
  struct Shown {
    kDrawing* drawing;
    int margin;
    bool fit;
    bool fitWidth;
  };
  void SetDrawing(kDrawing* drawing, int margin, bool fit, bool fitWidth, bool, bool) override
  {
    shown.push_back({drawing, margin, fit, fitWidth});
  }
  // A fixed factor makes converted sizes predictable: 4 dialog units give 12 pixels.
  int DialogUnitsToPixelsX(int units) const override { return units * 3; }
  void SetCaption(const std::string& text) override { caption = text; }
  void Repaint() override { ++repaints; }

  std::vector<Shown> shown;
  std::string caption;
  int repaints = 0;
};

// A drawing that counts how many of its kind are alive.
int g_liveDrawings = 0;
// The count is global and is not reset between tests. It is back at 0 for the next test only
// because the fixture destroys its model, and with it the drawing the model still owns.
class CountedDrawing : public kDrawing {
public:
  CountedDrawing() { ++g_liveDrawings; }
  ~CountedDrawing() override { --g_liveDrawings; }
};

class NewCaseModelTest : public ::testing::Test {
protected:
  // The cache gets its services here, before a test has added a zeruriz. That works because the
  // lambdas capture the fixture and look into its maps only when they are called.
  NewCaseModelTest() : m_cache(Services())
  {
    // The model's texts come from this table by number, and %1 and %2 are replaced: 5828 with
    // Traffic Crash and 2.1 reads "Active Zeruriz: Traffic Crash  Version 2.1".
    m_strings.Set(2655, "Contents");
    m_strings.Set(5826, "To begin a new casebook, select a zeruriz and click Next.");
    m_strings.Set(5827, "Add the forms of the case.");
    m_strings.Set(5828, "Active Zeruriz: %1  Version %2");
    m_strings.Set(5829, "Contents of %1");
  }

  // A zeruriz file of the forms folder with its description, group text and form groups.
  std::shared_ptr<FakeDocument> AddZeruriz(const std::string& master, const std::string& description,
                                           std::vector<GroupSpec> groups, const std::string& groupText = {})
  {
    // The file puts the name into the forms folder; its content does not matter, as the loader
    // returns the fake document registered for that path.
    std::ofstream(m_forms.Path() / master) << "zeruriz";
    auto zeruriz = std::make_shared<FakeDocument>(master);
    zeruriz->properties[2] = description;
    zeruriz->properties[3] = "2.1";
    // Property 19 stays unset without a group text, so that the zeruriz is listed under its
    // description.
    if (!groupText.empty())
      zeruriz->properties[19] = groupText;
    // The key must be spelled exactly like the path handed to the loader, because the lookup
    // compares strings.
    m_zerurizs[(m_forms.Path() / master).string()] = zeruriz;
    // The raw pointer is a valid key as long as m_zerurizs holds the document, which it does for
    // the whole test.
    m_groups[zeruriz.get()] = std::move(groups);
    return zeruriz;
  }
  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.Path().string(); };
    // An unknown path gives null, the loader's way of saying that the file did not load.
    services.loadZerurizFromFile = [this](const std::string& path, int) -> std::shared_ptr<ICasebookDocument> {
      const auto it = m_zerurizs.find(path);
      return it == m_zerurizs.end() ? nullptr : it->second;
    };
    return services;
  }
  // Makes new groups on each call, so the caller owns them and nothing is shared between two
  // readings of one zeruriz. The label is the name plus " label" and the first form is the name
  // plus " page", which lets a test tell which of the three texts the model used.
  std::vector<std::unique_ptr<kFormGroup>> ReadGroups(ICasebookDocument& zeruriz)
  {
    std::vector<std::unique_ptr<kFormGroup>> groups;
    for (const GroupSpec& spec : m_groups[&zeruriz])
      groups.push_back(std::make_unique<kFormGroup>(spec.offered, spec.name + " page", spec.name, spec.name + " label",
                                                    (m_forms.Path() / zeruriz.GetDocProperty(1)).string(), spec.min,
                                                    spec.max, spec.def, spec.priority));
    return groups;
  }
  std::unique_ptr<kDrawing> LoadPreview(const kFormGroup& group)
  {
    // Noted before the load can fail, so that a form that does not load still shows up as asked
    // for.
    m_previewed.push_back(group.firstFormName);
    if (m_unloadable.count(group.groupName))
      return nullptr;
    auto drawing = std::make_unique<CountedDrawing>();
    // Property 19 of the drawing is the description that the caption adds after the group label.
    if (m_descriptions.count(group.groupName))
      drawing->SetProperty(19, m_descriptions[group.groupName]);
    return drawing;
  }
  // Builds the model on first use and returns the same one afterwards. The two callbacks capture
  // the fixture and so read m_groups, m_unloadable and m_descriptions as they stand at the time of
  // the call.
  NewCaseModel& Model()
  {
    if (!m_model) {
      m_model = std::make_unique<NewCaseModel>(
          m_choice, [this](ICasebookDocument& zeruriz) { return ReadGroups(zeruriz); },
          [this](const kFormGroup& group) { return LoadPreview(group); });
      m_model->SetPreviewWindow(&m_preview);
    }
    return *m_model;
  }
  // Takes the steps by which the page opens. Zerurizs have to be added before this, and hidden
  // holds the hide keys of those to leave out.
  NewCaseModel& Started(const std::string& hidden = {})
  {
    Model().Initialize(&m_cache, hidden);
    Model().OnSetActive();
    return Model();
  }
  // Reads m_model directly, so Started or Model must have been called before.
  std::vector<std::string> Contents() const
  {
    std::vector<std::string> names;
    for (const kFormGroup* group : m_model->lists.contents)
      names.push_back(group->groupName);
    return names;
  }
  std::string Path(const std::string& master) const { return (m_forms.Path() / master).string(); }

  FakeStringTable m_strings;
  TempFolder m_forms{"case-wizard-forms"};
  std::map<std::string, std::shared_ptr<FakeDocument>> m_zerurizs;
  std::map<const ICasebookDocument*, std::vector<GroupSpec>> m_groups;
  std::set<std::string> m_unloadable;
  std::map<std::string, std::string> m_descriptions;
  std::vector<std::string> m_previewed;
  ZerurizCache m_cache;
  CaseWizardResult m_choice;
  RecordingPreview m_preview;
  // Declared last so that it is destroyed first: it works with the choice, the preview, the cache
  // and the callbacks, which have to outlive it.
  std::unique_ptr<NewCaseModel> m_model;
};

TEST_F(NewCaseModelTest, OneListedZerurizOpensInTheFormsStepWithoutChangeZeruriz)
{
  // Cover is not offered but starts with one copy, so it is in the contents next to Witness
  // without having been chosen.
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Cover", 0, 1, 1, 1, 1}, {"Witness"}});
  NewCaseModel& model = Started();
  EXPECT_EQ(model.step, NewCaseStep::kForms);
  EXPECT_FALSE(model.changeZerurizShown);
  EXPECT_FALSE(model.libraryShown);
  EXPECT_EQ(model.stepText, "Active Zeruriz: Traffic Crash  Version 2.1");
  EXPECT_EQ(model.instruction, "Add the forms of the case.");
  EXPECT_TRUE(model.okEnabled);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"Cover", "Witness"}));
}

TEST_F(NewCaseModelTest, TwoEntriesOpenInTheZerurizStepWithOkDisabled)
{
  // The group text "A|B" lists this single zeruriz twice, which is enough to keep the model from
  // opening it by itself.
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness"}}, "A|B");
  NewCaseModel& model = Started();
  EXPECT_EQ(model.step, NewCaseStep::kZeruriz);
  EXPECT_FALSE(model.okEnabled);
  EXPECT_FALSE(model.nextEnabled);
  EXPECT_EQ(model.stepText, "To begin a new casebook, select a zeruriz and click Next.");
  // One zeruriz under two group names: the library has nothing to choose between.
  EXPECT_FALSE(model.libraryShown);
}

TEST_F(NewCaseModelTest, TheLibraryShowsWithMoreThanOneZerurizLoaded)
{
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness"}});
  AddZeruriz("Fire.brfs", "Fire", {{"Scene"}});
  // The hide key is the group name followed by the file name between bars. Without a group text
  // the description serves as the group name, hence Fire and Fire.brfs run together.
  NewCaseModel& model = Started("|FireFire.brfs|");
  // The library goes by the zerurizs loaded, which are two, not by the one entry left in the list.
  EXPECT_TRUE(model.libraryShown);
  // The one zeruriz still listed opens at once.
  EXPECT_EQ(model.step, NewCaseStep::kForms);
  ASSERT_EQ(model.zerurizs.size(), 1u);
  EXPECT_EQ(model.zerurizs[0].text, "Traffic Crash");
}

TEST_F(NewCaseModelTest, SelectingAZerurizShowsItsOfferedGroupsAndCaption)
{
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Cover", 0}, {"Witness"}, {"Vehicle"}});
  AddZeruriz("Fire.brfs", "Fire", {{"Scene"}});
  NewCaseModel& model = Started();
  ASSERT_EQ(model.zerurizs.size(), 2u);
  EXPECT_EQ(model.zerurizs[0].text, "Fire");
  // Entries are sorted by text, not by the order they were added: Fire is 0 and Traffic Crash is
  // 1.
  model.SelectZeruriz(1);
  EXPECT_TRUE(model.nextEnabled);
  EXPECT_EQ(model.offeredLabels, (std::vector<std::string>{"Witness label", "Vehicle label"}));
  EXPECT_EQ(model.contentsCaption, "Contents of Traffic Crash");
}

TEST_F(NewCaseModelTest, NextTakesTheZerurizsHelpTextWhenItHasOne)
{
  // Property 7 is the help text that takes the place of the standard instruction.
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness"}})->properties[7] = "Pick the forms.";
  AddZeruriz("Fire.brfs", "Fire", {{"Scene"}});
  NewCaseModel& model = Started();
  model.SelectZeruriz(1);
  ASSERT_TRUE(model.Next());
  EXPECT_EQ(model.instruction, "Pick the forms.");
  EXPECT_TRUE(model.changeZerurizShown);
  // Going on to a zeruriz without a help text has to bring the standard instruction back, or the
  // one of Traffic Crash would stay on the page.
  model.SelectZeruriz(0);
  ASSERT_TRUE(model.Next());
  EXPECT_EQ(model.instruction, "Add the forms of the case.");
  EXPECT_EQ(model.stepText, "Active Zeruriz: Fire  Version 2.1");
}

TEST_F(NewCaseModelTest, ChangeZerurizDiscardsTheContentsAndThePreview)
{
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness"}});
  AddZeruriz("Fire.brfs", "Fire", {{"Scene"}});
  NewCaseModel& model = Started();
  model.SelectZeruriz(1);
  ASSERT_TRUE(model.Next());
  model.SelectGroup(0);
  ASSERT_NE(model.PreviewDrawing(), nullptr);
  // Exactly one drawing is alive here, so the 0 further down proves that the change of step
  // deletes it.
  ASSERT_EQ(g_liveDrawings, 1);
  model.ShowZerurizStep();
  EXPECT_EQ(model.step, NewCaseStep::kZeruriz);
  EXPECT_TRUE(model.lists.contents.empty());
  EXPECT_TRUE(model.lists.forms.empty());
  EXPECT_FALSE(model.okEnabled);
  EXPECT_EQ(model.PreviewDrawing(), nullptr);
  EXPECT_EQ(g_liveDrawings, 0);
  ASSERT_FALSE(m_preview.shown.empty());
  // The window must be given null when the drawing goes, or it would keep a pointer to a deleted
  // one.
  EXPECT_EQ(m_preview.shown.back().drawing, nullptr);
  EXPECT_EQ(m_preview.shown.back().margin, 10);
}

// Both entries show the same text, so an entry can be told apart only by its index and its
// document, not by its text.
TEST_F(NewCaseModelTest, TwoZerurizsOfOneDescriptionEachBuildFromTheirOwn)
{
  AddZeruriz("Traffic.brfs", "Crash", {{"Witness"}});
  AddZeruriz("Highway.brfs", "Crash", {{"Lane"}});
  NewCaseModel& model = Started();
  ASSERT_EQ(model.zerurizs.size(), 2u);
  std::set<std::string> built;
  for (int entry = 0; entry < 2; ++entry) {
    model.SelectZeruriz(entry);
    ASSERT_TRUE(model.Next());
    model.OnSetActive();
    model.OnOK();
    // One path on each round shows that the contents are built anew and not added to those of the
    // zeruriz chosen before.
    ASSERT_EQ(m_choice.paths.size(), 1u);
    EXPECT_EQ(model.ActiveZeruriz(), model.zerurizs[static_cast<std::size_t>(entry)].zeruriz.get());
    built.insert(m_choice.paths[0]);
  }
  // Compared as a set because the order of two equal texts is not the point here.
  EXPECT_EQ(built, (std::set<std::string>{Path("Traffic.brfs") + "|Witness", Path("Highway.brfs") + "|Lane"}));
}

TEST_F(NewCaseModelTest, OkWritesTheNewCaseInContentsOrder)
{
  // Witness comes first in the file, but Cover has priority 1 against 5 and so leads the contents.
  // Cover is not offered, which makes Witness group 0 in the call to SelectGroup.
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness", 1, 0, 0, 1, 5}, {"Cover", 0, 1, 1, 1, 1}});
  NewCaseModel& model = Started();
  EXPECT_EQ(m_choice.pageId, 2434);
  // A leftover flag shows that becoming active clears it and does not merely find it at 0.
  m_choice.flag = 7;
  model.OnSetActive();
  EXPECT_EQ(m_choice.flag, 0);
  model.SelectGroup(0);
  ASSERT_TRUE(model.Add());
  // OK has to replace the paths; adding to them would leave "stale" in front of the three new
  // ones.
  m_choice.paths = {"stale"};
  model.OnOK();
  EXPECT_EQ(m_choice.action, "NewCase");
  const std::string traffic = Path("Traffic.brfs");
  EXPECT_EQ(m_choice.paths, (std::vector<std::string>{traffic + "|Cover", traffic + "|Witness", traffic + "|Witness"}));
}

TEST_F(NewCaseModelTest, OkAfterAnotherPageLeavesTheChoiceToIt)
{
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness"}});
  NewCaseModel& model = Started();
  // The casebooks-on-file page became active after this one.
  m_choice.pageId = 2433;
  m_choice.action = "open";
  m_choice.paths = {"/cases/one.brcb"};
  // The page id in the choice names the page that was active last. It is no longer 2434, so the
  // action and the paths belong to the other page and stay as they are.
  model.OnOK();
  EXPECT_EQ(m_choice.action, "open");
  EXPECT_EQ(m_choice.paths, std::vector<std::string>{"/cases/one.brcb"});
}

TEST_F(NewCaseModelTest, OkIsEnabledExactlyWhileTheContentsAreNotEmpty)
{
  // A minimum of 0 is what allows the only form to be deleted.
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness", 1, 0, 0, 1}});
  NewCaseModel& model = Started();
  EXPECT_TRUE(model.okEnabled);
  model.SelectContent(0);
  ASSERT_TRUE(model.Delete());
  EXPECT_FALSE(model.okEnabled);
  // Called although the button is disabled: OnOK must check for empty contents itself and leave
  // the action unset.
  model.OnOK();
  EXPECT_TRUE(m_choice.action.empty());
  model.SelectGroup(0);
  ASSERT_TRUE(model.Add());
  EXPECT_TRUE(model.okEnabled);
}

TEST_F(NewCaseModelTest, DisabledButtonsDoNothing)
{
  // With minimum, maximum and start all at 1, the one copy can neither be joined by a second nor
  // removed, and a single entry has nowhere to move.
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness", 1, 1, 1, 1}});
  NewCaseModel& model = Started();
  model.SelectGroup(0);
  EXPECT_FALSE(model.Add());
  model.SelectContent(0);
  EXPECT_FALSE(model.Delete());
  EXPECT_FALSE(model.MoveUp());
  EXPECT_FALSE(model.MoveDown());
  EXPECT_EQ(Contents(), std::vector<std::string>{"Witness"});
}

TEST_F(NewCaseModelTest, SelectingAGroupPreviewsItsFirstForm)
{
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness"}, {"Vehicle"}, {"Broken"}});
  m_descriptions["Witness"] = "Statement of a witness";
  m_unloadable.insert("Broken");
  NewCaseModel& model = Started();
  struct Case {
    const char* name;
    int group;
    std::string caption;
    bool shown;
  };
  // The cases run on one model, and each relies on the one before. The third leaves the caption at
  // "Vehicle label" because a form that does not load does not change it, while the drawing of
  // Vehicle is still taken away.
  const Case cases[] = {
      {"with a description", 0, "Witness label: Statement of a witness", true},
      {"without a description", 1, "Vehicle label", true},
      {"a form that does not load", 2, "Vehicle label", false},
  };
  for (const Case& c : cases) {
    model.SelectGroup(c.group);
    ASSERT_FALSE(m_preview.shown.empty()) << c.name;
    const RecordingPreview::Shown& last = m_preview.shown.back();
    EXPECT_EQ(last.drawing != nullptr, c.shown) << c.name;
    EXPECT_EQ(last.drawing, model.PreviewDrawing()) << c.name;
    EXPECT_EQ(last.margin, c.shown ? 12 : 10) << c.name;
    EXPECT_TRUE(last.fit) << c.name;
    EXPECT_FALSE(last.fitWidth) << c.name;
    EXPECT_EQ(m_preview.caption, c.caption) << c.name;
    // Only the drawing shown lives on: the previous one was deleted.
    EXPECT_EQ(g_liveDrawings, c.shown ? 1 : 0) << c.name;
  }
  EXPECT_EQ(m_previewed, (std::vector<std::string>{"Witness page", "Vehicle page", "Broken page"}));
}

TEST_F(NewCaseModelTest, RefreshListsTheZerurizsAgain)
{
  AddZeruriz("Traffic.brfs", "Traffic Crash", {{"Witness"}});
  AddZeruriz("Fire.brfs", "Fire", {{"Scene"}});
  NewCaseModel& model = Started();
  model.SelectZeruriz(0);
  // The selection belongs to the old list, so the caption falls back to the plain "Contents" and
  // the offered groups are emptied, even though the same two zerurizs come back.
  model.Refresh(&m_cache, "");
  EXPECT_EQ(model.contentsCaption, "Contents");
  EXPECT_TRUE(model.offeredLabels.empty());
  EXPECT_FALSE(model.nextEnabled);
  EXPECT_EQ(model.zerurizs.size(), 2u);
  // With Fire hidden one entry remains, and a refresh opens it at once just as the first start
  // does.
  model.Refresh(&m_cache, "|FireFire.brfs|");
  EXPECT_EQ(model.step, NewCaseStep::kForms);
  EXPECT_EQ(model.stepText, "Active Zeruriz: Traffic Crash  Version 2.1");
}

TEST(CaseWizardStartPagesTest, TheSheetActivatesItsPagesFromTheSettings)
{
  struct Case {
    const char* name;
    int hideSelection;
    int explorer;
    std::vector<int> pages;
  };
  // Page 0 depends on the first setting and page 2 on the second. The value 5 shows that any
  // explorer setting other than 0, not just 1, turns page 2 on.
  const Case cases[] = {
      {"defaults", 0, 0, {0}},
      {"explorer on", 0, 1, {0, 2}},
      {"selection hidden", 1, 0, {}},
      {"selection hidden, explorer on", 1, 5, {2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaseWizardStartPages(c.hideSelection, c.explorer), c.pages) << c.name;
}

}  // namespace
}  // namespace new_case_model_test
