// The two form editor dialogs under the toolkit: the modal form editor filled from XML and writing it
// back, the property editor with the columns the chooser ticks, what OK and Cancel do, and the slot
// start-up fills.

#include "control/framecommands/FormEditorDialogs.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/dialogs/CFormItemPropEditorDlg.h"
#include "forms/ui/dialogs/CModalFormEditorDlg.h"
#include "forms/ui/dialogs/FormEditorDialogsInstall.h"
#include "geometry/figures/closed/cfRect.h"
#include "markup/XmlCursor.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace form_editor_dialogs_test {

// Registered during static initialization, before the tests run; googletest owns the environment
// and deletes it, and the pointer itself is not read.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

constexpr const char* kQuestion = "Changes will not be saved. Are you sure you want to cancel?";

// A casebook whose form "Incident" holds the text boxes "Officer" (/Case/Officer) and "Unit".
class FormEditorDialogsTest : public ::testing::Test {
protected:
  FormEditorDialogsTest()
  {
    auto owned = std::make_unique<kWrkBk>();
    kWrkBk& workbook = *owned;
    casebook = std::make_unique<CCasebookDoc>(std::move(owned));
    form = workbook.Exec_AppendDrawing(
        std::make_unique<kDrawing>("Incident", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440)));
    form->SetPropertyInt(82, 1);
    kLayer* layer = form->Exec_AddLayer("Form Entry");
    for (const auto& [name, path] : {std::pair{"Officer", "/Case/Officer"}, std::pair{"Unit", ""}}) {
      auto item = std::make_unique<fiText>(cfRect(SRect(0, 0, 2880, -360)), name);
      item->SetProperty(formItem::kPropXmlPath, path);
      // The raw pointer is kept before ownership moves to the layer, so items is usable only while
      // casebook lives.
      items.push_back(item.get());
      layer->Exec_AddShape(std::move(item), false);
    }
    // The form items' values reach the XML through the forms' services.
    InstallFormServices();
    frame->Show();
  }
  ~FormEditorDialogsTest() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    SetGridColumnChooser(m_previousChooser);
    // Destroying a frame is deferred in wxWidgets, so pending events are dispatched afterwards to
    // let it finish within this test.
    frame->Destroy();
    DispatchPendingEvents();
  }
  void SetMessageDisplay(bool on)
  {
    SetMessageDisplayQuery([on] { return on ? 1 : 0; });
  }

  // One setting, so the chooser has a single caption to offer; its 1.2 inches make a column of
  // 17280 units.
  TempProfile profile{"[ShapeProperties]\r\nGrid1=Tool Tip,1.2\r\n"};
  FakeStringTable strings;
  std::unique_ptr<CCasebookDoc> casebook;
  kDrawing* form = nullptr;
  std::vector<fiText*> items;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(800, 600));

private:
  // Installing an empty query returns the earlier one, so this initializer both resets the display
  // setting and saves what the destructor restores. The chooser is only read here, and a test
  // replaces it when it needs to.
  IntSettingQuery m_previousDisplay = SetMessageDisplayQuery({});
  GridColumnChooser m_previousChooser = GetGridColumnChooser();
};

TEST_F(FormEditorDialogsTest, TheModalEditorFillsTheFormFromXmlAndWritesItBack)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Case><Officer>Smith</Officer></Case>"));
  CModalFormEditorDlg dialog(0, *casebook, "Incident", xml);
  ASSERT_TRUE(dialog.Create(frame));
  EXPECT_EQ(dialog.GetTitle(), "Incident");
  EXPECT_EQ(items[0]->Qry_TextValue(), "Smith");
  EXPECT_EQ(dialog.EntryWindow().Qry_Drawing(), form);
  EXPECT_EQ(dialog.EntryWindow().GetId(), 4117);
  EXPECT_TRUE(dialog.Qry_MayCancel()) << "nothing changed";

  items[0]->Exec_SetTextValue("Jones");
  // Called directly instead of through OK, because EndModal belongs to a dialog running in
  // ShowModal and this one is only created.
  dialog.Exec_WriteBack();
  ASSERT_TRUE(xml.FindPath("/Case/Officer")) << xml.Text();
  EXPECT_EQ(xml.Data(), "Jones");
  // The old value would survive if the exchange merely added to the existing document.
  EXPECT_EQ(xml.Text().find("Smith"), std::string::npos) << "the XML was emptied first";

  XmlCursor unknown;
  // The name matches no form, so Create must still succeed, with a title but nothing bound.
  CModalFormEditorDlg missing(0, *casebook, "Witness", unknown);
  ASSERT_TRUE(missing.Create(frame));
  EXPECT_EQ(missing.GetTitle(), "Witness");
  EXPECT_EQ(missing.EntryWindow().Qry_Drawing(), nullptr) << "an unknown form leaves the window empty";
}

TEST_F(FormEditorDialogsTest, CancelAfterAChangeAsksAndStaysOpenWhenNobodyCanAnswer)
{
  XmlCursor xml;
  CModalFormEditorDlg dialog(0, *casebook, "Incident", xml);
  ASSERT_TRUE(dialog.Create(frame));
  // Makes the form's counter differ from the one Create recorded, standing in for an edit without
  // needing an undo entry.
  form->Qry_History().SetChangeCount(form->Qry_History().Qry_ChangeCount() + 1);
  {
    SetMessageDisplay(true);
    MessageBoxRecorder no(IDNO);
    EXPECT_FALSE(dialog.Qry_MayCancel());
    EXPECT_EQ(no.Texts(), std::vector<std::string>{kQuestion});
  }
  {
    // Message display is still on from the block above; only the recorded answer changes.
    MessageBoxRecorder yes(IDYES);
    EXPECT_TRUE(dialog.Qry_MayCancel());
  }
  SetMessageDisplay(false);
  // The recorder would answer Yes, so a refusal together with an empty list shows that the
  // question was not even asked.
  MessageBoxRecorder none(IDYES);
  EXPECT_FALSE(dialog.Qry_MayCancel());
  EXPECT_TRUE(none.Texts().empty());
}

TEST_F(FormEditorDialogsTest, ThePropertyEditorShowsTheTickedColumnsAndWritesChangesBack)
{
  // The caption from the profile must match a property's display name when the grid is built, so
  // the string is set before Create.
  strings.Set(8078, "Tool Tip");
  std::vector<std::string> offered;
  SetGridColumnChooser(
      [&](const std::string& title, const std::vector<std::string>& captions, std::vector<std::string>& ticked) {
        EXPECT_EQ(title, "Select Grid Columns");
        offered = captions;
        // Ticks whatever is offered, so the grid gets its three fixed columns plus "Tool Tip",
        // four in all.
        ticked = captions;
        return true;
      });
  CFormItemPropEditorDlg dialog(*casebook, *form);
  ASSERT_TRUE(dialog.Create(frame, 300));
  EXPECT_EQ(offered, std::vector<std::string>{"Tool Tip"});
  ASSERT_EQ(dialog.Grid().Qry_Columns().size(), 4u);
  EXPECT_EQ(dialog.EntryWindow().Qry_Drawing(), dialog.Grid().Qry_Page());
  EXPECT_LE(dialog.GetSize().y, 300) << "no taller than the main window's client area";
  EXPECT_FALSE(dialog.Grid().Casebook().IsModified());
  EXPECT_TRUE(dialog.Qry_MayCancel());

  // Clears what the set-up left in the flag, so the next checks see only what write-back does.
  casebook->SetModifiedFlag(false);
  // An untouched grid must match its items cell for cell, which checks that reading the values out
  // and comparing them loses nothing.
  EXPECT_FALSE(dialog.Exec_WriteBack());
  EXPECT_FALSE(casebook->IsModified()) << "OK without a change leaves the casebook unmodified";

  // Columns and rows count from 0: column 3 is "Tool Tip" after Type, ID and Name, and row 1 is
  // the second item, "Unit".
  kShape* tip = dialog.Grid()
                    .Qry_Page()
                    ->Qry_Layer("Form Entry")
                    ->Qry_Shapes()
                    .Qry_FindByProperty(formItem::kPropName, "col-3-row[1]");
  ASSERT_NE(dynamic_cast<fiText*>(tip), nullptr);
  // Changes the cell only; the item gets the text when Exec_WriteBack runs.
  static_cast<fiText*>(tip)->Exec_SetTextValue("Unit number");
  EXPECT_TRUE(dialog.Exec_WriteBack());
  EXPECT_EQ(items[1]->Qry_Property(1102), "Unit number");
  EXPECT_TRUE(casebook->IsModified());
  EXPECT_EQ(form->Qry_History().Qry_Count(), 0) << "nothing goes into the undo history";

  // Sets the flag by hand as an edit in the entry window would, since Qry_MayCancel looks at the
  // grid's casebook and not at the edited one.
  dialog.Grid().Casebook().SetModifiedFlag(true);
  SetMessageDisplay(false);
  MessageBoxRecorder unanswered(IDYES);
  EXPECT_FALSE(dialog.Qry_MayCancel()) << "an edited grid stays open when nobody can answer";
  SetMessageDisplay(true);
  EXPECT_TRUE(dialog.Qry_MayCancel());
  // The recorder covers both calls, so a single question shows that the first, with display off,
  // asked nothing.
  EXPECT_EQ(unanswered.Texts(), std::vector<std::string>{kQuestion});
}

TEST_F(FormEditorDialogsTest, StartUpInstallsBothDialogsInTheEditorsSlot)
{
  // The slot is shared by the whole process, so its contents are put back at the end for other
  // tests.
  const FormEditorDialogs previous = GetFormEditorDialogs();
  InstallFormEditorDialogs();
  EXPECT_TRUE(IsFormEditorDialogsInstalled());
  // Empty entries hold no target, so the check must answer false and not fail on them.
  SetFormEditorDialogs({});
  EXPECT_FALSE(IsFormEditorDialogsInstalled());
  SetFormEditorDialogs(previous);
}

}  // namespace form_editor_dialogs_test
