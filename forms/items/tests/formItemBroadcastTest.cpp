#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/kBroadcastResources.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// A valued item that records what the notifications ask of it: remembering and script events.
class NotifiedItem : public ValuedItem {
public:
  using ValuedItem::ValuedItem;
  void Exec_Remember(int mode, const std::string& section, const std::string& key, kBroadcastResources&) override
  {
    remembered.push_back(std::to_string(mode) + " " + section + " " + key);
  }
  void Exec_ScriptEvent(int eventNumber, const kParentResources&) override { scriptEvents.push_back(eventNumber); }

  std::vector<std::string> remembered;
  std::vector<int> scriptEvents;
};

class formItemBroadcastTest : public FormPageFixture {
protected:
  NotifiedItem& AddNotified(const std::string& name, const std::string& value = {})
  {
    auto item = std::make_unique<NotifiedItem>(name, value);
    NotifiedItem& added = *item;
    layer->Exec_AddShape(std::move(item), false);
    added.recalcs = &recalcs;
    return added;
  }
  // A broadcast record with parent resources for the fixture's window and page.
  std::unique_ptr<kBroadcastResources> Broadcast(bool withParent = true)
  {
    auto resources = std::make_unique<kBroadcastResources>(&context);
    resources->drawing = &drawing;
    if (withParent)
      resources->parentResources = std::make_unique<kParentResources>(nullptr, nullptr, &drawing, &context, nullptr);
    return resources;
  }

  std::vector<std::string> recalcs;
};
}  // namespace

TEST_F(formItemBroadcastTest, AssignGuidsGivesOnlyAnEmptyGuidAnUpperCaseOneWithoutBraces)
{
  NotifiedItem& empty = AddNotified("a");
  NotifiedItem& set = AddNotified("b");
  set.SetProperty(formItem::kPropFormItemGuid, "kept");
  empty.Ntfy_broadcast("ASSIGN_GUIDS", "", *Broadcast());
  set.Ntfy_broadcast("ASSIGN_GUIDS", "", *Broadcast());
  set.Ntfy_broadcast("assign_guids", "", *Broadcast());

  const std::string guid = empty.Qry_Property(formItem::kPropFormItemGuid);
  EXPECT_TRUE(IsGuidText(guid)) << guid;
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid, TextUtil::ToUpper(guid));
  EXPECT_EQ(set.Qry_Property(formItem::kPropFormItemGuid), "kept");
}

TEST_F(formItemBroadcastTest, CcIgnoreMarksItemsHiddenInTheFormEditor)
{
  NotifiedItem& hidden = AddNotified("hidden");
  hidden.SetFlag(1, formItem::kHideInFrmEditor, true);
  NotifiedItem& shown = AddNotified("shown");
  for (NotifiedItem* item : {&hidden, &shown})
    item->Ntfy_broadcast("CC_IGNORE", "", *Broadcast());
  EXPECT_NE(hidden.Qry_Flag(1, formItem::kIgnoreItem), 0u);
  EXPECT_EQ(shown.Qry_Flag(1, formItem::kIgnoreItem), 0u);
}

TEST_F(formItemBroadcastTest, RememberNamesCallRememberWithTheirModes)
{
  const struct {
    const char* name;
    const char* key;
    const char* data;
    const char* itemName;
    bool rememberMe;
    std::vector<std::string> expected;
  } cases[] = {
      {"save", "REMEMBERSAVE", "Crash", "Officer", true, {"0 RememberMe_Crash Officer"}},
      {"first use", "PREPARE_FIRSTUSE", "Crash", "Officer", true, {"1 RememberMe_Crash Officer"}},
      {"forget", "FORGETME", "Crash", "Officer", true, {"2 RememberMe_Crash Officer"}},
      {"names compare with case", "forgetme", "Crash", "Officer", true, {}},
      {"without RememberMe", "REMEMBERSAVE", "Crash", "Officer", false, {}},
      {"without data", "REMEMBERSAVE", "", "Officer", true, {}},
      {"without a name", "REMEMBERSAVE", "Crash", "", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotifiedItem& item = AddNotified(c.itemName);
    item.SetFlag(formItem::kFlagSet, formItem::kRememberMe, c.rememberMe);
    item.Ntfy_broadcast(c.key, c.data, *Broadcast());
    EXPECT_EQ(item.remembered, c.expected);
  }
}

TEST_F(formItemBroadcastTest, RecalcRunsForLinkedRuledOrCalculatedItemsWithParentResources)
{
  const struct {
    const char* name;
    const char* key;
    WORD property;
    bool withParent;
    bool recalculated;
  } cases[] = {
      {"formula", "RECALC", formItem::kPropFormula, true, true},
      {"link", "RECALC", formItem::kPropLinkItem, true, true},
      {"enable rule", "PREPARE_FIRSTUSE", formItem::kPropEnableRule, true, true},
      {"nothing derived", "RECALC", formItem::kPropLabel, true, false},
      {"no parent resources", "RECALC", formItem::kPropFormula, false, false},
      {"lower case name", "recalc", formItem::kPropFormula, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recalcs.clear();
    NotifiedItem& item = AddNotified("Total");
    item.SetProperty(c.property, "=1");
    item.Ntfy_broadcast(c.key, "", *Broadcast(c.withParent));
    EXPECT_EQ(recalcs, c.recalculated ? std::vector<std::string>{"Total"} : std::vector<std::string>{});
  }
}

TEST_F(formItemBroadcastTest, RowScriptsRunOnPostLoadAndCreationFromXml)
{
  NotifiedItem& item = AddNotified("a");
  item.Ntfy_broadcast("FORMROW_POSTLOAD", "", *Broadcast());
  EXPECT_EQ(item.scriptEvents, std::vector<int>{7});
  item.Ntfy_broadcast("FORMROW_POSTLOAD", "", *Broadcast(false));
  EXPECT_EQ(item.scriptEvents, std::vector<int>{7}) << "no parent resources, no script";
  item.Ntfy_broadcast("CREATING_CASEBOOK_FROM_XML", "", *Broadcast());
  EXPECT_EQ(item.scriptEvents, (std::vector<int>{7, 9, 7}));
}

TEST_F(formItemBroadcastTest, DocNameChangeShowsTheTitleAndRepaintsEvenWhenUnchanged)
{
  NotifiedItem& name = AddNotified("caseName");
  name.SetProperty(formItem::kPropLinkItem, "printCasebookName");
  NotifiedItem& other = AddNotified("other");
  other.SetText(nullptr, {}, "typed");

  windowLog.clear();
  name.Ntfy_broadcast("DOCNAME_CHANGE", "C:\\Cases\\Smith crash.qcb", *Broadcast());
  other.Ntfy_broadcast("DOCNAME_CHANGE", "C:\\Cases\\Smith crash.qcb", *Broadcast());
  EXPECT_EQ(name.GetName(), "Smith crash");
  EXPECT_EQ(other.GetName(), "typed");
  EXPECT_FALSE(windowLog.empty());

  windowLog.clear();
  name.Ntfy_broadcast("DOCNAME_CHANGE", "/home/me/Smith crash.qcb", *Broadcast());
  EXPECT_EQ(name.GetName(), "Smith crash");
  EXPECT_FALSE(windowLog.empty()) << "the unchanged title is repainted too";
}

TEST_F(formItemBroadcastTest, CaseNotesWriteAnItemForCaseNoteItemsWithALabelOrText)
{
  const struct {
    const char* name;
    bool caseNote;
    const char* label;
    const char* value;
    const char* expected;
  } cases[] = {
      {"label and text", true, "Weather", "Rain", "Weather|Rain"},
      {"text only", true, "", "Rain", "|Rain"},
      {"neither", true, "", "", nullptr},
      {"not a case note", false, "Weather", "Rain", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotifiedItem& item = AddNotified("Cond", c.value);
    item.SetFlag(formItem::kFlagSet, formItem::kCaseNote, c.caseNote);
    item.SetProperty(formItem::kPropLabel, c.label);
    XmlCursor xml;
    xml.Parse("<Notes/>");
    xml.FindNext("Notes");
    xml.Enter();
    auto resources = Broadcast();
    resources->value = reinterpret_cast<std::intptr_t>(&xml);
    resources->layer = layer;
    item.Ntfy_broadcast("CASENOTES_GET", "", *resources);
    xml.Reset();
    xml.FindNext("Notes");
    if (c.expected == nullptr) {
      EXPECT_FALSE(xml.FindChild("Item"));
      continue;
    }
    ASSERT_TRUE(xml.FindChild("Item"));
    EXPECT_EQ(xml.ChildAttribute("Name"), "Cond");
    EXPECT_EQ(xml.ChildAttribute("Label") + "|" + xml.ChildAttribute("Text"), c.expected);
  }
}
