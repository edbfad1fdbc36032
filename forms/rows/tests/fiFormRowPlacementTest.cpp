// One row placed on an output page, and the block of rows bound to it, over small row lists.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormRows.h"
#include "forms/rows/CRowKeyServices.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/KindStandIns.h"
#include "forms/tests/ValuedItem.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/RowKeyServices.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fi_form_row_placement_test {
namespace {
// A source form and an output page (id 42), both with "Form Lines" and "Form Entry"; the page is
// 0..-10000 high, rows 1000 wide.
class Placement : public testing::Test {
protected:
  // The row key services in force are saved before the body replaces them, so the destructor can
  // put them back for whatever runs next.
  Placement() : m_keys(GetRowKeyServices())
  {
    SetRowKeyServices(CRowKeyServices());
    for (kDrawing* drawing : {&form, &host}) {
      drawing->Exec_AddLayer("Form Lines");
      drawing->Exec_AddLayer("Form Entry");
    }
    // Placing a row writes this id as text into the row's placed-on property, which is why the
    // tests compare with "42".
    host.SetId(42);
  }
  ~Placement() override { SetRowKeyServices(m_keys); }

  // y grows upwards, so the bottom is top minus height: top -500 and height 300 give a row from
  // -500 to -800. Type and affinity go into the snapshot, while the live key is set after it so
  // that instances can share a master key.
  fiFormRow& Row(const std::string& key, std::int32_t top, std::int32_t height, int type = 0, int affinity = 0,
                 const std::string& master = {})
  {
    auto made = std::make_unique<fiFormRow>(cfRect(SRect(0, top, 1000, top - height)));
    made->SetProperty(formItem::kPropRowKey, master.empty() ? key : master);
    made->SetPropertyInt(formItem::kPropRowType, type);
    made->SetPropertyInt(fiFormRow::kPropAffinity, affinity);
    made->Exec_SnapshotProperty();
    made->SetProperty(formItem::kPropRowKey, key);
    fiFormRow& placed = *made;
    form.Qry_Layer("Form Entry")->Exec_AddShape(std::move(made), false);
    // The map keeps a bare pointer to a row the form's layer owns. A second row with the same key
    // replaces the first in the map but not on the layer.
    byKey[key] = &placed;
    return placed;
  }
  // The item starts 10 below the given top. An item on a row moved to -2000 therefore shows up at
  // -2010, which tells it apart from a line at -2000. The default value keeps its row from being
  // empty.
  ValuedItem& Item(const std::string& key, std::int32_t top, const std::string& value = "v")
  {
    auto made = std::make_unique<ValuedItem>("I" + key, value);
    made->Exec_SetFigure(cfRect(SRect(10, top - 10, 500, top - 20)));
    made->SetProperty(formItem::kPropRowKey, key);
    ValuedItem& placed = *made;
    form.Qry_Layer("Form Entry")->Exec_AddShape(std::move(made), false);
    return placed;
  }
  void Line(const std::string& key, std::int32_t top)
  {
    auto made = std::make_unique<ValuedItem>("L" + key, "");
    made->Exec_SetFigure(cfRect(SRect(0, top, 1000, top - 10)));
    made->SetProperty(formItem::kPropRowKey, key);
    form.Qry_Layer("Form Lines")->Exec_AddShape(std::move(made), false);
  }
  // The lists are gathered anew on each call, so shapes added since the last one are seen. Placing
  // a row through the result changes the fixture's current rectangle, and a following placement
  // carries on from what is left.
  PrintRowLayout Layout(int pass = 2)
  {
    rows.clear();
    items.clear();
    form.Qry_Layer("Form Entry")->Qry_FormRowsAndItems(rows, items);
    return {pass, dc, form, host, page, current, rows, none, none, items};
  }
  // "key@top" of the page layer's members in layer order; rows as "[key]@top-bottom".
  std::vector<std::string> OnPage(const char* layer)
  {
    std::vector<std::string> out;
    for (const auto& member : host.Qry_Layer(layer)->Qry_Shapes().Qry_Members()) {
      const SRect frame = FormRowFrame(*member);
      const std::string key = member->Qry_Property(formItem::kPropRowKey);
      // Top and bottom are joined without a separator because the minus sign of the bottom parts
      // them, as in -2000-2300.
      out.push_back(IsFormRow(*member) ? "[" + key + "]@" + std::to_string(frame.top) + std::to_string(frame.bottom)
                                       : key + "@" + std::to_string(frame.top));
    }
    return out;
  }
  // Layout is called just to refill rows and items. The key must have been given to Row before,
  // since looking up a missing key in the map yields a null pointer.
  std::vector<std::string> Block(const std::string& key, const std::string& pageId = "42")
  {
    Layout();
    std::vector<fiFormRow*> out;
    byKey[key]->Qry_PlacementBlock(rows, items, pageId, out);
    std::vector<std::string> keys;
    for (const fiFormRow* row : out)
      keys.push_back(row->Qry_Property(formItem::kPropRowKey));
    return keys;
  }

  // Form and page share one scale, so the expected positions differ from the source by a plain
  // shift.
  kDrawing form{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440)};
  kDrawing host{"Page", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440)};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440), false};
  SRect page{0, 0, 1000, -10000};
  // The free part of the page is 7000 high at the start: rows placed from the top begin at -2000,
  // and rows placed from the bottom end at -9000.
  SRect current{0, -2000, 1000, -9000};
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  std::vector<kShape*> none;
  std::map<std::string, fiFormRow*> byKey;

private:
  RowKeyServices m_keys;
};

TEST_F(Placement, ARowIsCopiedAtTheTopOrBottomOfTheRemainingRectangleWhichGivesUpItsHeight)
{
  fiFormRow& row = Row("1", -500, 300);
  Item("1", -500);
  Line("1", -500);
  // This item lies right below the row but has another key, so it must not be copied along.
  Item("2", -800);
  // The row's top goes from -500 to -2000, a shift of -1500, which takes the item from -510 to
  // -2010. The rectangle's top then drops by the row's height of 300 to -2300.
  row.Exec_PlaceOnPage(Layout(), true);
  EXPECT_EQ(OnPage("Form Entry"), std::vector<std::string>{"1@-2010"});
  EXPECT_EQ(OnPage("Form Lines"), std::vector<std::string>{"1@-2000"});
  EXPECT_EQ(current, SRect(0, -2300, 1000, -9000));
  EXPECT_EQ(row.Qry_Property(fiFormRow::kPropPlacedOn), "42");

  // A plain row already placed on this page is copied again. Its bottom goes from -800 to -9000, a
  // shift of -8200, so the item lands at -8710 and the rectangle's bottom rises to -8700.
  row.Exec_PlaceOnPage(Layout(), false);
  EXPECT_EQ(OnPage("Form Entry"), (std::vector<std::string>{"1@-2010", "1@-8710"})) << "dy puts its bottom at -9000";
  EXPECT_EQ(current, SRect(0, -2300, 1000, -8700));
}

TEST_F(Placement, ReservedAnchoredAndUnkeyedRowsKeepTheirOwnRules)
{
  fiFormRow& reserved = Row("1", -500, 300, fiFormRow::kReservedRow);
  Item("1", -500);
  reserved.Exec_PlaceOnPage(Layout(), true);
  EXPECT_EQ(OnPage("Form Entry"), std::vector<std::string>{"1@-2010"});
  EXPECT_EQ(current, SRect(0, -2000, 1000, -9000)) << "a type-30 row does not shrink the rectangle when placed";
  // The second call relies on the mark left by the first: it adds no copy but now takes the 300
  // off the rectangle.
  reserved.Exec_PlaceOnPage(Layout(), true);
  EXPECT_EQ(OnPage("Form Entry").size(), 1u) << "once placed it only reserves its height";
  EXPECT_EQ(current, SRect(0, -2300, 1000, -9000));

  Row("2", -1000, 600);
  fiFormRow& anchored = Row("2.0", -1200, 100, fiFormRow::kAnchoredRow);
  Item("2.0", -1200);
  // A fresh top makes the anchored row's shift easy to follow. Its parent would move from -1000 to
  // -3000, so the item moves by -2000, from -1210 to -3210.
  current = SRect(0, -3000, 1000, -9000);
  anchored.Exec_PlaceOnPage(Layout(), true);
  EXPECT_EQ(OnPage("Form Entry").back(), "2.0@-3210") << "moved as its parent's top would go to -3000";
  EXPECT_EQ(current, SRect(0, -3000, 1000, -9000)) << "using up no space";
  EXPECT_EQ(anchored.Qry_Property(fiFormRow::kPropPlacedOn), "42");

  fiFormRow& unkeyed = Row("", -2000, 100);
  // Without a key the row is passed over: the rectangle stays as it was and the row is not marked
  // as placed.
  unkeyed.Exec_PlaceOnPage(Layout(), true);
  EXPECT_EQ(current, SRect(0, -3000, 1000, -9000));
  EXPECT_EQ(unkeyed.Qry_Property(fiFormRow::kPropPlacedOn), "");
}

TEST_F(Placement, AncestorsGetAFrameAtTheBackOfThePageThatLaterRowsExtend)
{
  fiFormRow& grand = Row("3", 0, 5000);
  fiFormRow& parent = Row("3.1", -100, 4000);
  parent.SetProperty(fiFormRow::kPropPlacedOn, "");
  Row("3.1.0", -200, 300);
  Row("3.1.1", -500, 300);
  Item("3.1.0", -200);
  Item("3.1.1", -500);
  // The frames of both ancestors take the extent of the placed child, -2000 to -2300, and not
  // their own heights of 5000 and 4000. They go in front of the item in layer order, outermost
  // first, and both ancestors are marked as placed.
  byKey["3.1.0"]->Exec_PlaceOnPage(Layout(), true);
  EXPECT_EQ(OnPage("Form Entry"), (std::vector<std::string>{"[3]@-2000-2300", "[3.1]@-2000-2300", "3.1.0@-2010"}));
  EXPECT_EQ(grand.Qry_Property(fiFormRow::kPropPlacedOn), "42");
  EXPECT_EQ(parent.Qry_Property(fiFormRow::kPropPlacedOn), "42");
  // The second child takes -2300 to -2600. The two frames already on the page are stretched down
  // to -2600 instead of being added again.
  byKey["3.1.1"]->Exec_PlaceOnPage(Layout(), true);
  EXPECT_EQ(OnPage("Form Entry"),
            (std::vector<std::string>{"[3]@-2000-2600", "[3.1]@-2000-2600", "3.1.0@-2010", "3.1.1@-2310"}));
}

TEST_F(Placement, TheBlockBindsNeighboursByAffinityAndGroup)
{
  // The block leaves out the row asked and lists its neighbours from top to bottom. In the first
  // case the walk back from 1.5 takes 1.4 (30) and 1.3 (20) and stops at 1.2 (0), so 1.1 stays out
  // despite its 20.
  const struct {
    const char* name;
    // key, type, affinity, master key, placed on; the row asked is "1.5".
    std::vector<std::tuple<std::string, int, int, std::string, std::string>> rows;
    std::vector<std::string> block;
  } cases[] = {
      {"20 and 30 above move the start; 0 ends the walk",
       {{"1.1", 0, 20, "", ""},
        {"1.2", 0, 0, "", ""},
        {"1.3", 0, 20, "", ""},
        {"1.4", 0, 30, "", ""},
        {"1.5", 0, 0, "", ""}},
       {"1.3", "1.4"}},
      {"40 above ends the walk", {{"1.3", 0, 20, "", ""}, {"1.4", 0, 40, "", ""}, {"1.5", 0, 0, "", ""}}, {}},
      {"an ancestor ends the walk back", {{"1.3", 0, 20, "", ""}, {"1", 0, 0, "", ""}, {"1.5", 0, 0, "", ""}}, {}},
      {"a placed 20 row stays out; a placed 30 sibling joins",
       {{"1.3", 0, 20, "", "7"}, {"1.4", 0, 30, "", "7"}, {"1.5", 0, 0, "", ""}},
       {"1.4"}},
      {"a row already on this page stays out", {{"1.4", 0, 30, "", "42"}, {"1.5", 0, 0, "", ""}}, {}},
      {"instances of the same group are passed over back",
       {{"1.3", 0, 20, "", ""}, {"1.4", 10, 0, "1.4", ""}, {"1.5", 10, 0, "1.4", ""}},
       {"1.3"}},
      {"an instance of another group ends the walk back",
       {{"1.3", 0, 20, "", ""}, {"1.4", 10, 0, "9.0", ""}, {"1.5", 10, 0, "1.4", ""}},
       {}},
      {"40 below moves the end; another ends the walk",
       {{"1.5", 0, 0, "", ""},
        {"1.6", 0, 40, "", ""},
        {"1.7", 0, 40, "", ""},
        {"1.8", 0, 0, "", ""},
        {"1.9", 0, 40, "", ""}},
       {"1.6", "1.7"}},
      {"an empty instance of the group is passed over forward",
       {{"1.5", 10, 0, "1.5", ""}, {"1.6", 10, 0, "1.5", ""}, {"1.7", 0, 40, "", ""}},
       {"1.7"}},
      {"summary rows stay out", {{"1.4", 20, 20, "", ""}, {"1.5", 0, 0, "", ""}}, {}},
      {"a type-30 row brings its descendants",
       {{"1.4", 30, 30, "", ""}, {"1.4.0", 0, 0, "", ""}, {"1.5", 0, 0, "", ""}},
       {"1.4", "1.4.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kLayer& entry = *form.Qry_Layer("Form Entry");
    // The form is shared by all the cases, so the rows and items of the previous one are removed
    // first. The count is read again each time because removing a shape changes the member list
    // being read.
    while (entry.Qry_Shapes().Qry_Count() > 0)
      entry.Exec_RemoveShape(entry.Qry_Shapes().Qry_Members().front()->Qry_Id());
    // The map must not keep pointers to the rows just taken off the layer.
    byKey.clear();
    std::int32_t top = 0;
    for (const auto& [key, type, affinity, master, placedOn] : c.rows) {
      // An empty master key makes Row use the row's own key. The placed-on value is set after the
      // snapshot and thus changes the live row alone: "42" is the page asked about, "7" a
      // different one.
      Row(key, top, 100, type, affinity, master).SetProperty(fiFormRow::kPropPlacedOn, placedOn);
      // Rows hold a value except the instance "1.6", which stays empty.
      if (key != "1.6")
        Item(key, top);
      // The rows are 100 high and follow each other without gaps, so their order in the table is
      // also their order down the form.
      top -= 100;
    }
    EXPECT_EQ(Block("1.5"), c.block);
  }
}

TEST_F(Placement, InsertByTopKeepsTheListOrderedTopToBottom)
{
  std::vector<fiFormRow*> list;
  for (const auto& [key, top] :
       std::vector<std::pair<std::string, std::int32_t>>{{"a", -300}, {"b", -100}, {"c", -200}, {"d", -100}})
    fiFormRow::Exec_InsertByTop(list, Row(key, top, 50));
  std::vector<std::string> keys;
  for (const fiFormRow* row : list)
    keys.push_back(row->Qry_Property(formItem::kPropRowKey));
  // b and d both have their top at -100. The later one goes behind the earlier, so rows of equal
  // height on the page keep the order in which they were inserted.
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST_F(Placement, AnAutoGrowViewportTakesTheFreeHeightAndMovesWhatFollows)
{
  fiFormRow& row = Row("1", 0, 1000);
  auto viewport = std::make_unique<fiDrView>(cfRect(SRect(0, 100, 200, 0)), "View");
  viewport->Exec_SetFigure(cfRect(SRect(10, -10, 500, -900)));
  viewport->SetProperty(formItem::kPropRowKey, "1");
  // The flag marks the viewport as one that grows with its row.
  viewport->SetFlag(formItem::kFlagSet, formItem::kRowTextAuto, true);
  fiDrView& view = *viewport;
  form.Qry_Layer("Form Entry")->Exec_AddShape(std::move(viewport), false);
  // No row has the key "2"; the item is moved because it lies below the growing row.
  ValuedItem& after = Item("2", -1000);
  // The call fills the items list handed over next, so it must come after both shapes are on the
  // layer.
  Layout();
  // The viewport's bottom moves by 500, from -900 to -1400. The row's bottom and the item below
  // move by the same 500, to -1500 and -1510, which keeps the 100 between viewport and row.
  row.Exec_GrowViewport(form, items, 400);
  // 400 and the 100 between the viewport's and the row's bottoms.
  EXPECT_EQ(FormRowFrame(view).bottom, -1400);
  EXPECT_EQ(FormRowFrame(row).bottom, -1500);
  EXPECT_EQ(FormRowFrame(after).top, -1510);
  row.Exec_GrowViewport(form, items, -200);
  EXPECT_EQ(FormRowFrame(view).bottom, -1400) << "nothing when the growth is not above 0";
}
}  // namespace
}  // namespace fi_form_row_placement_test
