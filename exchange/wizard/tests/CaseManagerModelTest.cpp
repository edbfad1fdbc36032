/*
 * Checks how the model matches a case's form instances with the groups of its zeruriz, and what it
 * hands back after edits. Fill takes the groups and the instances, the edits work on the model's
 * selections, and Apply writes the resulting instances into a caller's vector. The fixture has
 * groups A and B and three instances, one of which has no group. A recording window stands in for
 * the preview.
 */
#include "exchange/wizard/CaseManagerModel.h"

#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/formgroups/kFormGroup.h"
#include "exchange/wizard/FormPreview.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace case_manager_model_test {

using case_forms::CaseManagerModel;
using Instance = std::tuple<int, std::string, std::string>;

class CaseManagerModelTest : public ::testing::Test {
protected:
  CaseManagerModelTest()
  {
    // Minimum 0 and maximum 5 leave room both to delete the one instance of a group and to add
    // another.
    for (const char* name : {"A", "B"})
      m_groups.push_back(std::make_unique<kFormGroup>(
          1, std::string(name) + " page", name, std::string(name) + " label", "/forms/Traffic.brfs", 0, 5, 1, 9999));
    m_active.push_back(std::make_unique<kActiveFormGroup>(7, "A"));
    m_active.push_back(std::make_unique<kActiveFormGroup>(9, "B"));
    // No group has this name, so this instance must appear neither in the contents nor in the
    // result.
    m_active.push_back(std::make_unique<kActiveFormGroup>(4, "Gone"));
    m_model.Fill(Groups(), m_active);
  }
  std::vector<kFormGroup*> Groups() const
  {
    std::vector<kFormGroup*> groups;
    for (const auto& group : m_groups)
      groups.push_back(group.get());
    return groups;
  }
  std::vector<Instance> Applied() const
  {
    std::vector<std::unique_ptr<kActiveFormGroup>> result;
    // Put there to show that Apply replaces what the vector held and does not append to it.
    result.push_back(std::make_unique<kActiveFormGroup>(1, "stale"));
    m_model.Apply(result);
    std::vector<Instance> instances;
    for (const auto& group : result)
      instances.emplace_back(group->groupId, group->groupName, group->zerurizMasterFile);
    return instances;
  }

  std::vector<std::unique_ptr<kFormGroup>> m_groups;
  std::vector<std::unique_ptr<kActiveFormGroup>> m_active;
  // Declared last and so destroyed first, while the groups it was filled with still exist.
  CaseManagerModel m_model;
};

TEST_F(CaseManagerModelTest, TheContentsListTheInstancesTheZerurizStillHas)
{
  EXPECT_EQ(m_model.contentTexts, (std::vector<std::string>{"A label\t7", "B label\t9"}));
  // Instances that were already in the case come back with their ids and an empty master file.
  EXPECT_EQ(Applied(), (std::vector<Instance>{{7, "A", ""}, {9, "B", ""}}));
  EXPECT_TRUE(m_model.OkEnabled());
}

TEST_F(CaseManagerModelTest, MovingAddingAndDeleting)
{
  struct Case {
    const char* name;
    std::function<void(CaseManagerModel&)> act;
    std::vector<Instance> result;
  };
  // The starting contents are A with id 7 and B with id 9. An added instance goes to index 2 with
  // id 0 and, unlike the existing ones, names its zeruriz file.
  const Case cases[] = {
      {"B before A",
       [](CaseManagerModel& model) {
         model.lists.contentsSelection = 1;
         EXPECT_TRUE(model.Move(-1));
       },
       {{9, "B", ""}, {7, "A", ""}}},
      {"an added A",
       [](CaseManagerModel& model) {
         model.lists.formsSelection = 0;
         EXPECT_EQ(model.Add(), 2);
       },
       {{7, "A", ""}, {9, "B", ""}, {0, "A", "/forms/Traffic.brfs"}}},
      {"the 9 deleted",
       [](CaseManagerModel& model) {
         model.lists.contentsSelection = 1;
         EXPECT_TRUE(model.Delete());
       },
       {{7, "A", ""}}},
  };
  for (const Case& c : cases) {
    // A fresh model for each case, so that no edit carries over into the next one.
    CaseManagerModel model;
    model.Fill(Groups(), m_active);
    c.act(model);
    std::vector<std::unique_ptr<kActiveFormGroup>> result;
    model.Apply(result);
    std::vector<Instance> instances;
    for (const auto& group : result)
      instances.emplace_back(group->groupId, group->groupName, group->zerurizMasterFile);
    EXPECT_EQ(instances, c.result) << c.name;
  }
}

// The preview window, as the preview drives it.
class RecordingPreview : public case_forms::IFormPreviewWindow {
public:
  // Keeps only the drawing and the margin; the flags are of no interest to these tests.
  void SetDrawing(kDrawing* drawing, int margin, bool, bool, bool, bool) override
  {
    shown.emplace_back(drawing, margin);
  }
  // One unit is one pixel here, so expected margins can be written as plain numbers.
  int DialogUnitsToPixelsX(int units) const override { return units; }
  void SetCaption(const std::string&) override {}
  void Repaint() override {}

  std::vector<std::pair<kDrawing*, int>> shown;
};

TEST_F(CaseManagerModelTest, ASelectedGroupWhoseFormIsNotFoundEmptiesThePreview)
{
  // The groups' zeruriz file is not there: the preview stays empty, with its empty margin.
  RecordingPreview preview;
  // The window is not attached yet, so this selection cannot reach it.
  m_model.SelectGroup(0, nullptr);
  EXPECT_TRUE(preview.shown.empty()) << "no window yet";
  m_model.SetPreviewWindow(&preview);
  m_model.SelectGroup(1, nullptr);
  EXPECT_EQ(m_model.lists.formsSelection, 1);
  // Exactly one call has come in, with no drawing and a margin of 10.
  EXPECT_EQ(preview.shown, (std::vector<std::pair<kDrawing*, int>>{{nullptr, 10}}));
  EXPECT_EQ(m_model.PreviewDrawing(), nullptr);
  // Only indices 0 and 1 exist, so 5 clears the selection and sends nothing to the window.
  m_model.SelectGroup(5, nullptr);
  EXPECT_EQ(m_model.lists.formsSelection, -1) << "past the list: nothing selected";
  EXPECT_EQ(preview.shown.size(), 1u) << "nothing selected: the preview is left as it was";
  EXPECT_FALSE(m_model.Buttons().add);
}

TEST_F(CaseManagerModelTest, WithoutTheZerurizBothListsStayEmpty)
{
  CaseManagerModel model;
  // With no groups to match, all three instances drop out, and an empty case cannot be confirmed.
  model.Fill({}, m_active);
  EXPECT_TRUE(model.lists.forms.empty());
  EXPECT_TRUE(model.lists.contents.empty());
  EXPECT_FALSE(model.OkEnabled());
}

}  // namespace case_manager_model_test
