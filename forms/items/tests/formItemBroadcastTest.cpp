/*
 * Sends named broadcasts straight to form items through Ntfy_broadcast and checks what each one
 * does. Items are added to the fixture's layer, which owns them, while the tests keep plain
 * references. Each call gets a new kBroadcastResources, with or without parent resources, since
 * several handlers depend on those. Effects are read back from flags and properties, from the logs
 * kept by NotifiedItem and the fixture, or from XML that the item writes through a cursor passed
 * in the record's value field.
 */
#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/tests/FormPageFixture.h"
#include "forms/tests/KindStandIns.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// A valued item that records what the notifications ask of it: remembering and script events.
class NotifiedItem : public ValuedItem {
public:
  using ValuedItem::ValuedItem;
  // Logs the call instead of remembering anything, so a test sees the mode, section and key as one
  // text, such as "0 RememberMe_Crash Officer".
  void Exec_Remember(int mode, const std::string& section, const std::string& key, kBroadcastResources&) override
  {
    remembered.push_back(std::to_string(mode) + " " + section + " " + key);
  }
  void Exec_ScriptEvent(int eventNumber, const kParentResources&) override { scriptEvents.push_back(eventNumber); }

  std::vector<std::string> remembered;
  // Event numbers in the order they were raised, so the tests can check sequence as well as
  // presence.
  std::vector<int> scriptEvents;
};

class formItemBroadcastTest : public FormPageFixture {
protected:
  NotifiedItem& AddNotified(const std::string& name, const std::string& value = {})
  {
    auto item = std::make_unique<NotifiedItem>(name, value);
    // The reference is taken before the pointer is moved into the layer; it stays usable because
    // the layer keeps the same object.
    NotifiedItem& added = *item;
    layer->Exec_AddShape(std::move(item), false);
    // Items report recalculation into one list shared by the fixture, so a test that adds several
    // must clear it in between.
    added.recalcs = &recalcs;
    return added;
  }
  // A broadcast record with parent resources for the fixture's window and page.
  std::unique_ptr<kBroadcastResources> Broadcast(bool withParent = true)
  {
    auto resources = std::make_unique<kBroadcastResources>(&context);
    resources->drawing = &drawing;
    // Without this step the record has no parent resources, the condition under which
    // recalculation and row scripts must not run.
    if (withParent)
      resources->parentResources = std::make_unique<kParentResources>(nullptr, nullptr, &drawing, &context, nullptr);
    return resources;
  }

  std::vector<std::string> recalcs;
};

TEST_F(formItemBroadcastTest, AssignGuidsGivesOnlyAnEmptyGuidAnUpperCaseOneWithoutBraces)
{
  NotifiedItem& empty = AddNotified("a");
  NotifiedItem& set = AddNotified("b");
  set.SetProperty(formItem::kPropFormItemGuid, "kept");
  // The record returned by Broadcast() is a temporary that lives until the end of this statement,
  // so it is valid throughout the call and gone afterwards.
  empty.Ntfy_broadcast("ASSIGN_GUIDS", "", *Broadcast());
  set.Ntfy_broadcast("ASSIGN_GUIDS", "", *Broadcast());
  set.Ntfy_broadcast("assign_guids", "", *Broadcast());

  const std::string guid = empty.Qry_Property(formItem::kPropFormItemGuid);
  EXPECT_TRUE(IsGuidText(guid)) << guid;
  // 32 hexadecimal digits and 4 hyphens make 36 characters; surrounding braces would make it 38.
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid, TextUtil::ToUpper(guid));
  EXPECT_EQ(set.Qry_Property(formItem::kPropFormItemGuid), "kept");
}

TEST_F(formItemBroadcastTest, CcIgnoreMarksItemsHiddenInTheFormEditor)
{
  NotifiedItem& hidden = AddNotified("hidden");
  // The hiding flag and the ignore mark are both in flag set 1, not in the set selected by
  // kFlagSet.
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
    // One entry per call. The leading number is the mode: 0 for saving, 1 for first use, 2 for
    // forgetting. The section is "RememberMe_" followed by the broadcast's data, and the key is
    // the item's name.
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
    // Items from earlier cases remain in the layer, but the broadcast goes to this one directly
    // and each has its own log.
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
    // The one property the case sets besides the name; a formula, a link or an enable rule leads
    // to recalculation, a label does not.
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
    // The list outlives each case, so a name left from the previous one would otherwise be counted
    // here.
    recalcs.clear();
    NotifiedItem& item = AddNotified("Total");
    // Every case stores the same text, so the outcome turns on which property holds it.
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
  // The log still holds the single 7 from the first call, so an unchanged list proves that this
  // call raised nothing.
  item.Ntfy_broadcast("FORMROW_POSTLOAD", "", *Broadcast(false));
  EXPECT_EQ(item.scriptEvents, std::vector<int>{7}) << "no parent resources, no script";
  item.Ntfy_broadcast("CREATING_CASEBOOK_FROM_XML", "", *Broadcast());
  // Creation from XML raises 9 and then 7; the first 7 in the list is left from the earlier
  // post-load broadcast.
  EXPECT_EQ(item.scriptEvents, (std::vector<int>{7, 9, 7}));
}

TEST_F(formItemBroadcastTest, DocNameChangeShowsTheTitleAndRepaintsEvenWhenUnchanged)
{
  NotifiedItem& name = AddNotified("caseName");
  // This link is what makes the item follow the document title; the second item lacks it and must
  // keep its typed text.
  name.SetProperty(formItem::kPropLinkItem, "printCasebookName");
  NotifiedItem& other = AddNotified("other");
  other.SetText(nullptr, {}, "typed");

  // Adding items and setting text may already have logged window activity, so the log is emptied
  // to leave only what the broadcasts cause.
  windowLog.clear();
  name.Ntfy_broadcast("DOCNAME_CHANGE", "C:\\Cases\\Smith crash.qcb", *Broadcast());
  other.Ntfy_broadcast("DOCNAME_CHANGE", "C:\\Cases\\Smith crash.qcb", *Broadcast());
  // The title is the file name without folder or extension. GetName gives the shown text here, not
  // the name property, which is still "caseName".
  EXPECT_EQ(name.GetName(), "Smith crash");
  EXPECT_EQ(other.GetName(), "typed");
  EXPECT_FALSE(windowLog.empty());

  windowLog.clear();
  // Another folder and forward slashes, yet the same title, so the text does not change and only
  // the repaint can fill the log.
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
    // Label and text joined by a bar, or null when no element may be written. "|Rain" means an
    // element whose label is empty.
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
    // Entering the root makes the item's element a child of Notes instead of a sibling.
    xml.Enter();
    auto resources = Broadcast();
    // The cursor travels as an integer holding its address, so the handler casts it back; it must
    // be the address of an XmlCursor that outlives the call.
    resources->value = reinterpret_cast<std::intptr_t>(&xml);
    resources->layer = layer;
    item.Ntfy_broadcast("CASENOTES_GET", "", *resources);
    // The handler has moved the cursor, so the search starts again from the top of the document.
    xml.Reset();
    xml.FindNext("Notes");
    if (c.expected == nullptr) {
      EXPECT_FALSE(xml.FindChild("Item"));
      // Skips the checks below, which need an element and a non-null expected text.
      continue;
    }
    ASSERT_TRUE(xml.FindChild("Item"));
    EXPECT_EQ(xml.ChildAttribute("Name"), "Cond");
    EXPECT_EQ(xml.ChildAttribute("Label") + "|" + xml.ChildAttribute("Text"), c.expected);
  }
}

// The item's briefing element as "Name|Label|Text|OutputType|ItemType" and the row attributes present
// (" Row=.." " Column=.." " TableName=.." " LinkId=.." " DgmLink=.."); "none" without an element.
std::string BriefingOf(formItem& item, kBroadcastResources& resources, kLayer& layer)
{
  // A fresh document for each call, so an element found afterwards can only come from this item.
  XmlCursor xml;
  xml.Parse("<Briefing/>");
  xml.FindNext("Briefing");
  xml.Enter();
  resources.value = reinterpret_cast<std::intptr_t>(&xml);
  resources.layer = &layer;
  item.Ntfy_broadcast("BRIEFING_ITEMS_GET", "", resources);
  xml.Reset();
  xml.FindNext("Briefing");
  if (!xml.FindChild("Item"))
    return "none";
  // A missing attribute reads as empty text, so "Make||Ford|5|formItem" shows an item without a
  // label.
  std::string seen = xml.ChildAttribute("Name") + "|" + xml.ChildAttribute("Label") + "|" + xml.ChildAttribute("Text") +
                     "|" + xml.ChildAttribute("OutputType") + "|" + xml.ChildAttribute("ItemType");
  // Only attributes with a value are added, in this fixed order. RichText is included too, so an
  // item that writes it unexpectedly fails its comparison.
  for (const char* optional : {"Row", "Column", "TableName", "LinkId", "RichText"})
    if (const std::string value = xml.ChildAttribute(optional); !value.empty())
      seen += std::string(" ") + optional + "=" + value;
  // Moves from Briefing into the Item just found, so that the loop below searches the item's own
  // children.
  xml.Enter();
  xml.ResetChild();
  while (xml.FindChild("DgmLink"))
    seen += " DgmLink=" + xml.ChildData();
  return seen;
}

TEST_F(formItemBroadcastTest, BriefingWritesAnItemForItemsWithAnOutputKind)
{
  struct Case {
    const char* name;
    // A function rather than a finished item, so each item is created in its own turn of the loop,
    // after the previous case has been checked.
    std::function<formItem&()> make;
    const char* expected;
  };
  // Builds an item with a name, a text and an output kind; the cases add only the properties that
  // matter to them.
  const auto valued = [this](const std::string& name, const std::string& value, const char* kind) -> formItem& {
    NotifiedItem& item = AddNotified(name, value);
    item.SetProperty(formItem::kPropBriefingOutput, kind);
    return item;
  };
  const Case cases[] = {
      {"KindZeroWritesNothing", [&]() -> formItem& { return valued("Make", "Ford", "0"); }, "none"},
      {"NoKindWritesNothing", [&]() -> formItem& { return valued("Make", "Ford", ""); }, "none"},
      {"NeitherLabelNorText", [&]() -> formItem& { return valued("Make", "", "1"); }, "none"},
      {"LabelAndText",
       [&]() -> formItem& {
         formItem& item = valued("Make", "Ford", "1");
         item.SetProperty(formItem::kPropLabel, "Vehicle make");
         return item;
       },
       "Make|Vehicle make|Ford|1|formItem"},
      {"QualifiedNameGivesTheMasterNameAsNameAndLabel",
       [&]() -> formItem& {
         formItem& item = valued("Veh[0]:Make", "Ford", "10");
         // The saved copy of the name holds the master name "Make". It replaces the qualified
         // "Veh[0]:Make" as the Name and, as no label is set, also serves as the Label.
         item.SetProperty(kShape::SavedCopyNumber(formItem::kPropName), "Make");
         return item;
       },
       "Make|Make|Ford|10|formItem"},
      {"LegacyNameFirst",
       [&]() -> formItem& {
         formItem& item = valued("Veh[0]:Make", "Ford", "10");
         // The legacy name takes the place of the qualified one in Name but, unlike the master
         // name, is not used as a label.
         item.SetProperty(formItem::kPropLegacyName, "OldMake");
         return item;
       },
       "OldMake||Ford|10|formItem"},
      {"TableCellOfARow",
       [&]() -> formItem& {
         formItem& item = valued("table-Vehicles[2]3", "Ford", "5");
         item.SetProperty(formItem::kPropRowKey, "1.2");
         // The row is this number plus one, so "1" gives Row=2; it does not come from the [2] in
         // the name. The 3 after the bracket gives the column, and the text between "table-" and
         // the bracket gives the table name.
         item.SetProperty(formItem::kPropBriefingRow, "1");
         return item;
       },
       "table-Vehicles[2]3||Ford|5|formItem Row=2 Column=3 TableName=Vehicles"},
      {"ColumnZeroWrittenOnlyForADigitZero",
       [&]() -> formItem& {
         // The character after the bracket is a real "0", so Column=0 is written, which must be
         // told apart from a name with no column. Row is 0 + 1 = 1.
         formItem& item = valued("table-V[0]0", "Ford", "5");
         item.SetProperty(formItem::kPropRowKey, "1");
         item.SetProperty(formItem::kPropBriefingRow, "0");
         return item;
       },
       "table-V[0]0||Ford|5|formItem Row=1 Column=0 TableName=V"},
      {"NoColumnAfterTheBracketAndNoTableWithoutThePrefix",
       [&]() -> formItem& {
         // "x" is not a digit, so there is no column, and without the "table-" prefix there is no
         // table name. The row is still written, as 4 + 1 = 5.
         formItem& item = valued("Vehicles[0]x", "Ford", "5");
         item.SetProperty(formItem::kPropRowKey, "1");
         item.SetProperty(formItem::kPropBriefingRow, "4");
         return item;
       },
       "Vehicles[0]x||Ford|5|formItem Row=5"},
      {"RowOnlyForKindFive",
       [&]() -> formItem& {
         // Same name and row properties as the table cell case; only the kind differs, and with 1
         // in place of 5 the row, column and table are all left out.
         formItem& item = valued("table-Vehicles[2]3", "Ford", "1");
         item.SetProperty(formItem::kPropRowKey, "1.2");
         item.SetProperty(formItem::kPropBriefingRow, "1");
         return item;
       },
       "table-Vehicles[2]3||Ford|1|formItem"},
      {"NoRowWithoutARowKey",
       [&]() -> formItem& {
         formItem& item = valued("Make", "Ford", "5");
         // A briefing row alone is not enough: with no row key the item is written without a Row
         // attribute.
         item.SetProperty(formItem::kPropBriefingRow, "1");
         return item;
       },
       "Make||Ford|5|formItem"},
      {"EmptyPageInstanceLeftOut",
       [&]() -> formItem& {
         formItem& item = valued("Make", "Ford", "5");
         // The bit is added to the existing edit state so other state bits survive. With kind 5
         // and instance index 1 the item is then left out, although it has the text "Ford".
         item.SetEditState(item.Qry_EditState() | formItem::kPageInstanceState);
         item.SetProperty(formItem::kPropInstanceIndex, "1");
         return item;
       },
       "none"},
      {"PageInstanceOfAnotherKindWritten",
       [&]() -> formItem& {
         formItem& item = valued("Make", "Ford", "1");
         // The same state bit with kind 1 does not suppress the element, so the omission above
         // depends on the kind as well.
         item.SetEditState(item.Qry_EditState() | formItem::kPageInstanceState);
         return item;
       },
       "Make||Ford|1|formItem"},
      {"EvidenceLinkNamesItsAttachment",
       [&]() -> formItem& {
         auto made = std::make_unique<fiEvidLink>(cfRect(SRect(0, 100, 200, 0)), "Photo");
         made->SetProperty(formItem::kPropBriefingOutput, "20");
         made->SetProperty(formItem::kPropLabel, "Photograph");
         // This guid appears as LinkId. The item has no text, so its label alone is enough for an
         // element to be written.
         made->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
         formItem& item = *made;
         layer->Exec_AddShape(std::move(made), false);
         return item;
       },
       "Photo|Photograph||20|fiEvidLink LinkId=G-1"},
      {"ViewportWhoseSceneIsNotFoundNamesNoDiagram",
       [&]() -> formItem& {
         auto made = std::make_unique<fiDrView>(cfRect(SRect(0, 100, 200, 0)), "View");
         made->SetProperty(formItem::kPropBriefingOutput, "5");
         made->SetProperty(formItem::kPropLabel, "Diagram");
         // No scene of this name is set up here, so the element must appear without a DgmLink
         // child.
         made->SetProperty(formItem::kPropLinkScene, "Scene 1");
         formItem& item = *made;
         layer->Exec_AddShape(std::move(made), false);
         return item;
       },
       "View|Diagram||5|fiDrView"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The item has to exist in the layer before the broadcast, so it is made in a statement of its
    // own.
    formItem& item = c.make();
    EXPECT_EQ(BriefingOf(item, *Broadcast(), *layer), c.expected);
  }
}

TEST_F(formItemBroadcastTest, CcIgnoreMarksTheKindsTheCasebookXmlNeverCarries)
{
  fiEvidLink& link = *new fiEvidLink(cfRect(SRect(0, 100, 200, 0)), "Photo");
  // The layer takes ownership of the object here, so it must not be deleted in the test; the
  // reference stays valid while the layer holds it.
  layer->Exec_AddShape(std::unique_ptr<kShape>(&link), false);
  fiDrView& view = *new fiDrView(cfRect(SRect(0, 100, 200, 0)), "View");
  layer->Exec_AddShape(std::unique_ptr<kShape>(&view), false);
  // Neither item is given kHideInFrmEditor in this test, so the mark has to follow from the kind
  // of item. The base pointer type lets one loop cover both classes.
  for (formItem* item : std::initializer_list<formItem*>{&link, &view}) {
    item->Ntfy_broadcast("CC_IGNORE", "", *Broadcast());
    EXPECT_NE(item->Qry_Flag(1, formItem::kIgnoreItem), 0u) << item->Qry_Property(formItem::kPropName);
  }
}

}  // namespace
