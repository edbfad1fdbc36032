// The editor frame's idle pass without its windows: when the start-up zeruriz selection shows and
// what confirming it keeps, and the status text of the focused entry item of a form page.

#include "control/editor/FrameIdle.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/editor/CaseDialogs.h"
#include "core/seams/IFormItem.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <fstream>
#include <gtest/gtest.h>

namespace frame_idle_test {

// A forms folder of `count` zeruriz files, each loading as an empty casebook.
class ZerurizFolder {
public:
  // The list source is swapped in by the initialisers, before the files exist. That works because
  // the cache reads the folder only when a count is first asked for, which the test does after
  // construction.
  explicit ZerurizFolder(int count)
      : m_cache(Services()), m_previous(g_zerurizList.Exchange([this] { return &m_cache; }))
  {
    for (int i = 0; i < count; ++i)
      std::ofstream(m_folder.Path() / ("Form " + std::to_string(i) + ".brfs")) << "zeruriz";
  }
  // The destructor body runs before the members are destroyed, so the global source stops handing
  // out the cache's address while the cache is still alive.
  ~ZerurizFolder() { g_zerurizList.Set(m_previous); }

private:
  // Runs while only m_folder is constructed, to supply m_cache's constructor argument. The folder
  // lambda keeps `this`, so the object has to stay where it was built.
  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_folder.Path().string(); };
    services.languageCode = [] { return std::string("EN"); };
    // The path is ignored and a fresh casebook comes back for each file, so the text written into
    // the files does not matter, only how many there are.
    services.loadZerurizFromFile = [](const std::string&, int) -> std::shared_ptr<ICasebookDocument> {
      return std::make_shared<CCasebookDoc>(std::make_unique<kWrkBk>());
    };
    return services;
  }

  // Declaration order is construction order: the folder has to come before the cache that reads
  // it, and the cache before the exchange that publishes it.
  TempFolder m_folder;
  ZerurizCache m_cache;
  ZerurizListSource m_previous;
};

TEST(FrameIdleTest, TheStartupSelectionShowsWithSeveralZerurizsUntilTheUserConfirmsIt)
{
  // The profile starts without the entry in the first three rows, so it reads 0. With two
  // zerurizs, confirming writes 1 and cancelling leaves 0; with one, the count check stops the
  // dialog and nothing is written; in the last row the 1 was there beforehand and three zerurizs
  // do not override it.
  const struct {
    const char* name;
    int zerurizs;
    const char* profile;
    bool confirms;
    bool shown;
    int hiddenAfter;
  } cases[] = {
      {"two zerurizs, confirmed", 2, "", true, true, 1},
      {"two zerurizs, cancelled", 2, "", false, true, 0},
      {"one zeruriz", 1, "", true, false, 0},
      {"hidden by the profile", 3, "[ZerurizCustomSettings]\nHideStartupZerurizSelectionWnd=1\n", true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own profile, so the 1 written by the confirmed row cannot hide the
    // selection in the row after it.
    const TempProfile profile(c.profile);
    const ZerurizFolder folder(c.zerurizs);
    int shown = 0;
    CaseDialogs dialogs;
    dialogs.startupZerurizSelection = [&] {
      ++shown;
      return c.confirms;
    };
    // The installed callback refers to this iteration's locals, so the previous dialogs go back
    // before the iteration ends. The checks in between are EXPECTs, which carry on after a failure
    // and so still reach that step.
    const CaseDialogs previous = g_caseDialogs.Exchange(dialogs);
    EXPECT_EQ(FrameIdle::RunStartupZerurizSelection(), c.shown);
    EXPECT_EQ(shown, c.shown ? 1 : 0);
    EXPECT_EQ(IniReadInt("ZerurizCustomSettings", "HideStartupZerurizSelectionWnd", 0), c.hiddenAfter);
    g_caseDialogs.Set(previous);
  }
}

// A form item with a status text.
class StatusItem : public FakeMember, public IFormItem {
public:
  explicit StatusItem(std::string text) : FakeMember(SRect(0, 0, 10, 10)), m_text(std::move(text)) {}
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<StatusItem>(m_text); }
  ICasebookDocument* GetDocument() const override { return nullptr; }
  IDrawing* GetDrawing() const override { return nullptr; }
  // Both bases declare the id and property queries; these overrides answer for both from the
  // FakeMember side, so the layer and the form item interface agree on the id.
  std::uint32_t Qry_Id() const override { return FakeMember::Qry_Id(); }
  std::string Qry_Property(std::uint16_t number) const override { return FakeMember::Qry_Property(number); }
  bool Exec_Validate(kParentResources&, std::string&) override { return true; }
  std::string Qry_StatusText() const override { return m_text; }

private:
  std::string m_text;
};

TEST(FrameIdleTest, TheFocusedItemsStatusTextOrReady)
{
  FakeStringTable strings;
  strings.Set(57345, "Ready");
  CCasebookDoc document;
  document.DeleteContents();
  auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
  kDrawing* form = workbook.Exec_AppendDrawing(workbook_test::Form("Incident"));
  form->Exec_AddLayer("Form Entry");
  form->Exec_AddLayer("Form Lines");
  // Insertion order matters: the cases below take entryIds[0] as the item with a text and
  // entryIds[1] as the one whose text is empty.
  form->Exec_AddShapeToLayer("Form Entry", std::make_unique<StatusItem>("Date of the incident"));
  form->Exec_AddShapeToLayer("Form Entry", std::make_unique<StatusItem>(""));
  form->Exec_AddShapeToLayer("Form Lines", std::make_unique<StatusItem>("A line"));
  const kLayer* entry = form->Qry_Layer("Form Entry");
  const kLayer* lines = form->Qry_Layer("Form Lines");
  std::vector<DWORD> entryIds;
  entry->Qry_ShapeIds(entryIds);
  std::vector<DWORD> lineIds;
  lines->Qry_ShapeIds(lineIds);
  // A path is the layer's id followed by the item's. The empty path fails the length check, the
  // "Form Lines" path fails the comparison with the entry layer's id although its item has a text,
  // and an id 100 above the form's finds no drawing; each of them falls back to "Ready".
  const struct {
    const char* name;
    DWORD drawing;
    std::vector<DWORD> path;
    const char* text;
  } cases[] = {
      {"item with a status text", form->Qry_Id(), {entry->Qry_Id(), entryIds[0]}, "Date of the incident"},
      {"item without one", form->Qry_Id(), {entry->Qry_Id(), entryIds[1]}, "Ready"},
      {"no focused item", form->Qry_Id(), {}, "Ready"},
      {"an item of another layer", form->Qry_Id(), {lines->Qry_Id(), lineIds[0]}, "Ready"},
      {"an unknown drawing", form->Qry_Id() + 100, {entry->Qry_Id(), entryIds[0]}, "Ready"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FrameIdle::FormEntryStatusText(document, c.drawing, c.path), c.text) << c.name;
}

}  // namespace frame_idle_test
