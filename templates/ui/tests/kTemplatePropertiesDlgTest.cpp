/*
 * Drives the template properties dialog on in-memory input and fake services, and checks what its
 * controls show, how the two modes differ and what OK hands back. The fixture opens the dialogs
 * and destroys them. Tests set control values, send button and choice events to the dialog's event
 * handler, then read the result and what the services recorded, with no modal loop involved. The
 * last two tests open no dialog: one turns a request about a drawing into dialog input, the other
 * fills the process-wide slot for the dialog and restores it.
 */
#include "templates/ui/kTemplatePropertiesDlg.h"

#include "core/seams/desktop/TemplatePropertiesDialog.h"
#include "core/tables/SceneTypeProperty.h"
#include "drawing/drawings/kDrawing.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/tests/PropertiesFakes.h"
#include "templates/ui/TemplatePropertiesInstall.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/WxResources.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace template_properties_dlg_test {

// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the environment, so nothing here may delete it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using namespace template_properties;

// A street drawing's layers: the streets and the measurements hold something, the symbols nothing.
TemplatePropertiesInput StreetDrawing(bool saveMode)
{
  TemplatePropertiesInput input;
  // Two filled layers are needed to tell the modes apart: layer mode checks both at the start,
  // save mode only "Streets".
  input.layers = {{"Base", false}, {"Streets", true}, {"Symbols", false}, {"Measurements", true}};
  input.sceneType = 3;
  input.saveMode = saveMode;
  input.groups = {"Intersections", "Ramps"};
  // The tests rely on these positions: the third field "Ramps" selects the group at index 1, the
  // fifth is the description and the sixth the label. The second list holds the tags, shown as
  // "ramp; I-84;".
  input.metadata = CTemplateDictionary::BuildTemplateMetadata({"Custom", "Streets", "Ramps", "", "An on-ramp", "Ramp"},
                                                              {"ramp", " I-84"});
  return input;
}

// Dialogs work on the fixture's own services object, which is how a test can read messages and the
// default folder from it after a click.
class kTemplatePropertiesDlgTest : public ::testing::Test {
protected:
  kTemplatePropertiesDlgTest()
  {
    services.templateFolders = {"/t/Library"};
    services.existing = {"/t/Library", services.customFolder};
  }
  ~kTemplatePropertiesDlgTest() override
  {
    // Destroy() on a top-level window only queues the deletion. The yield gives the toolkit a turn
    // to carry it out while services, a member, still exists.
    for (kTemplatePropertiesDlg* dialog : m_dialogs)
      dialog->Destroy();
    wxYield();
  }

  kTemplatePropertiesDlg& Open(TemplatePropertiesInput input)
  {
    auto* dialog = new kTemplatePropertiesDlg(std::move(input), services);
    // Stored before Create() runs, so that a dialog whose creation fails is still destroyed with
    // the fixture.
    m_dialogs.push_back(dialog);
    EXPECT_TRUE(dialog->Create(nullptr));
    return *dialog;
  }

  // Handles the click synchronously: when this returns, the dialog's handler has run and its
  // effects can be checked. The event goes to the dialog itself, with the button only named as its
  // source.
  static void Click(wxWindow& dialog, int id)
  {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
  }

  FakePropertiesServices services;

private:
  std::vector<kTemplatePropertiesDlg*> m_dialogs;
};

// Takes the read-only base that wxChoice, wxListBox and wxCheckListBox share, so one helper serves
// the layers, the groups and the folders.
std::vector<std::string> Entries(const wxItemContainerImmutable& list)
{
  std::vector<std::string> entries;
  for (unsigned int i = 0; i < list.GetCount(); ++i)
    entries.push_back(list.GetString(i).utf8_string());
  return entries;
}

TEST_F(kTemplatePropertiesDlgTest, LayerModeDropsTheFolderAreaAndMovesTheButtonsUpByItsHeightAndGap)
{
  // The two dialogs get the same input except for the mode, so any difference in layout comes from
  // the mode alone.
  kTemplatePropertiesDlg& saving = Open(StreetDrawing(true));
  kTemplatePropertiesDlg& layers = Open(StreetDrawing(false));
  EXPECT_TRUE(saving.FolderBox().IsShown());
  EXPECT_TRUE(saving.Folders().IsShown());
  EXPECT_FALSE(layers.FolderBox().IsShown());
  EXPECT_FALSE(layers.Folders().IsShown());

  const int area = saving.FolderBox().GetSize().GetHeight();
  // A box without height would leave only the gap to compare, so the test stops here. With a box
  // 50 pixels high, the layer dialog must be 50 + kFolderAreaGap shorter, and OK and Cancel must
  // sit higher by the same amount.
  ASSERT_GT(area, 0);
  const int shrink = area + kTemplatePropertiesDlg::kFolderAreaGap;
  EXPECT_EQ(saving.GetSize().GetWidth(), layers.GetSize().GetWidth());
  EXPECT_EQ(saving.GetSize().GetHeight() - layers.GetSize().GetHeight(), shrink);
  for (const int button : {wxID_OK, wxID_CANCEL}) {
    EXPECT_EQ(saving.FindWindow(button)->GetPosition().y - layers.FindWindow(button)->GetPosition().y, shrink)
        << button;
  }
  // Everything above the folder area stays where it was.
  EXPECT_EQ(saving.Groups().GetPosition(), layers.Groups().GetPosition());
}

TEST_F(kTemplatePropertiesDlgTest, TheControlsShowTheFieldsAndTheChecksOfEachMode)
{
  kTemplatePropertiesDlg& layers = Open(StreetDrawing(false));
  EXPECT_EQ(layers.Label().GetValue().utf8_string(), "Ramp");
  EXPECT_EQ(layers.Description().GetValue().utf8_string(), "An on-ramp");
  EXPECT_EQ(layers.Tags().GetValue().utf8_string(), "ramp; I-84;");
  EXPECT_EQ(Entries(layers.Layers()), (std::vector<std::string>{"Base", "Streets", "Symbols", "Measurements"}));
  const std::vector<bool> everyFilledLayer{false, true, false, true};
  for (unsigned int i = 0; i < 4; ++i)
    EXPECT_EQ(layers.Layers().IsChecked(i), everyFilledLayer[i]) << i;
  EXPECT_EQ(Entries(layers.Groups()), (std::vector<std::string>{"Intersections", "Ramps"}));
  EXPECT_EQ(layers.Groups().GetSelection(), 1);

  kTemplatePropertiesDlg& saving = Open(StreetDrawing(true));
  // "Measurements" holds something too, yet starts unchecked in save mode; the user has to add it,
  // as the OK test does.
  const std::vector<bool> onlyTheStreets{false, true, false, false};
  for (unsigned int i = 0; i < 4; ++i)
    EXPECT_EQ(saving.Layers().IsChecked(i), onlyTheStreets[i]) << i;
  // The library folder has no folders below it; the custom folder joins it, and is the default.
  EXPECT_EQ(Entries(saving.Folders()), (std::vector<std::string>{"/home/u/Templates/Custom", "/t/Library"}));
  EXPECT_EQ(saving.Folders().GetSelection(), 0);
}

// The label and the description take at most 50 and 200 characters however the user enters them: a
// paste past the limit leaves no more than fits where it went in, and the rest of the text stays.
TEST_F(kTemplatePropertiesDlgTest, TheLabelAndTheDescriptionTakeNoMoreThanTheirLimits)
{
  kTemplatePropertiesDlg& dialog = Open(StreetDrawing(true));
  const struct {
    const char* name;
    wxTextCtrl& field;
    std::size_t limit;
  } fields[] = {{"label", dialog.Label(), kLabelLimit}, {"description", dialog.Description(), kDescriptionLimit}};
  for (const auto& field : fields) {
    field.field.ChangeValue("ab");
    // Between "a" and "b", so that cutting the text at its end would lose the "b" and be noticed.
    // For the label, 60 characters go in where at most 48 fit beside the two.
    field.field.SetInsertionPoint(1);
    field.field.WriteText(std::string(field.limit + 10, 'x'));
    // Lets events queued by the insertion be handled before the value is read.
    wxYield();
    const std::string text = field.field.GetValue().utf8_string();
    EXPECT_LE(text.size(), field.limit) << field.name;
    EXPECT_TRUE(text.starts_with("a") && text.ends_with("b")) << field.name << ": " << text;
  }
}

TEST_F(kTemplatePropertiesDlgTest, OkTakesTheUsersEditsAndEndsOnlyOnceTheChecksPass)
{
  kTemplatePropertiesDlg& dialog = Open(StreetDrawing(true));
  // An empty label must hold OK back: one message, no result and a return code other than wxID_OK.
  // The same dialog is then corrected and accepted, which shows that a refused OK leaves it
  // usable.
  dialog.Label().ChangeValue("");
  Click(dialog, wxID_OK);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].number, 133);
  EXPECT_FALSE(dialog.GetResult());
  EXPECT_NE(dialog.GetReturnCode(), wxID_OK);

  dialog.Label().ChangeValue("Exit ramp");
  dialog.Tags().ChangeValue("ramp;exit");
  dialog.Layers().Check(3, true);
  dialog.Folders().SetSelection(1);
  // SetSelection() sends no event, so the choice event a user would cause is built by hand and
  // carries the new index.
  wxCommandEvent chosen(wxEVT_CHOICE, LayoutControlId(kTemplatePropertiesDlg::kFolderChoice));
  chosen.SetInt(1);
  dialog.GetEventHandler()->ProcessEvent(chosen);
  Click(dialog, wxID_OK);
  ASSERT_TRUE(dialog.GetResult());
  EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dialog.GetResult()->folder, "/t/Library");
  EXPECT_EQ(dialog.GetResult()->label, "Exit ramp");
  EXPECT_EQ(dialog.GetResult()->layerNames, (std::vector<std::string>{"Streets", "Measurements"}));
  // The folder picked for this template also becomes the default folder in the services.
  EXPECT_EQ(services.defaultFolder, "/t/Library");
  std::vector<std::string> fields;
  CTemplateDictionary::ParseTemplateMetadata(dialog.GetResult()->metadata, fields);
  // The group and description come through unchanged and the label is the edited one, while the
  // second field turns from "Streets" into "Incident". "ramp;exit" is split at the semicolon, and
  // its tags follow the six fields.
  EXPECT_EQ(fields,
            (std::vector<std::string>{"Custom", "Incident", "Ramps", "", "An on-ramp", "Exit ramp", "ramp", "exit"}));
}

TEST_F(kTemplatePropertiesDlgTest, AddGroupAddsTheTrimmedNameOnceAndSelectsIt)
{
  kTemplatePropertiesDlg& dialog = Open(StreetDrawing(false));
  dialog.NewGroup().ChangeValue("  Bridges ");
  Click(dialog, LayoutControlId(kTemplatePropertiesDlg::kAddGroupButton));
  // The second click finds "Bridges" already listed: it adds nothing and keeps it selected. The
  // text box keeps what was typed, blanks included, because only the added name is trimmed.
  Click(dialog, LayoutControlId(kTemplatePropertiesDlg::kAddGroupButton));
  EXPECT_EQ(Entries(dialog.Groups()), (std::vector<std::string>{"Intersections", "Ramps", "Bridges"}));
  EXPECT_EQ(dialog.Groups().GetSelection(), 2);
  EXPECT_EQ(dialog.NewGroup().GetValue().utf8_string(), "  Bridges ");

  // "Ramp" beside "Ramps" is a group of its own: added, not the existing one selected.
  dialog.NewGroup().ChangeValue("Ramp");
  Click(dialog, LayoutControlId(kTemplatePropertiesDlg::kAddGroupButton));
  EXPECT_EQ(Entries(dialog.Groups()), (std::vector<std::string>{"Intersections", "Ramps", "Bridges", "Ramp"}));
  EXPECT_EQ(dialog.Groups().GetSelection(), 3);

  // A New Group Name that is a group's whole name, in any case, selects that group at OK.
  dialog.NewGroup().ChangeValue("INTERSECTIONS");
  Click(dialog, wxID_OK);
  ASSERT_TRUE(dialog.GetResult());
  // The selection moves from 3 back to 0, so the typed name wins over the group selected in the
  // list.
  EXPECT_EQ(dialog.Groups().GetSelection(), 0);
  EXPECT_TRUE(services.messages.empty());
}

// A shape that covers a fixed rectangle.
class BoxShape : public kShape {
public:
  explicit BoxShape(const SRect& bounds) : m_bounds(bounds) {}
  SRect Qry_Bounds() const override { return m_bounds; }

private:
  SRect m_bounds;
};

TEST(TemplatePropertiesInputTest, TheRequestGivesTheDrawingsLayersKindAndTheEntrysDiagramAndFile)
{
  kDrawing drawing;
  drawing.SetProperty(kPropSceneType, "2");
  for (const char* layer : {"Base", "Person", "Point", "Line"})
    drawing.Exec_AddLayer(layer);
  drawing.Exec_AddShapeToLayer("Person", std::make_unique<BoxShape>(SRect(0, 100, 50, 0)));
  // A point has neither width nor height; a line has a width.
  drawing.Exec_AddShapeToLayer("Point", std::make_unique<BoxShape>(SRect(5, 5, 5, 5)));
  drawing.Exec_AddShapeToLayer("Line", std::make_unique<BoxShape>(SRect(0, 7, 40, 7)));
  auto entry = std::make_shared<CTemplateInfo>("\\Custom\\Person\\Figures\\Standing");
  entry->SetFilepath("/t/Library/standing.pwdt");

  TemplatePropertiesRequest request;
  request.drawing = &drawing;
  request.metadata = "<x/>";
  request.entry = entry;
  // The group names go in as B, A and are expected back sorted.
  const TemplatePropertiesInput input = TemplatePropertiesInputOf(request, {"B", "A"});
  ASSERT_EQ(input.layers.size(), 4u);
  // "Base" has no shape and "Point" only one without extent, so both count as empty. "Line" is 40
  // wide and 0 high: extent in one direction is enough.
  const std::vector<std::pair<std::string, bool>> expected{
      {"Base", false}, {"Person", true}, {"Point", false}, {"Line", true}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(input.layers[i].name, expected[i].first) << i;
    EXPECT_EQ(input.layers[i].hasContent, expected[i].second) << i;
  }
  EXPECT_EQ(input.sceneType, 2);
  EXPECT_EQ(input.metadata, "<x/>");
  EXPECT_FALSE(input.saveMode);
  EXPECT_TRUE(input.hasTemplateInfo);
  EXPECT_EQ(input.templateDiagram, entry->GetDiagram());
  EXPECT_EQ(input.templateFilename, entry->GetFilename());
  EXPECT_EQ(input.groups, (std::vector<std::string>{"A", "B"}));

  // Without an entry and with newTemplate set, both flags flip: save mode is on and there is no
  // template info.
  request.entry = nullptr;
  request.newTemplate = true;
  const TemplatePropertiesInput saving = TemplatePropertiesInputOf(request, {});
  EXPECT_TRUE(saving.saveMode);
  EXPECT_FALSE(saving.hasTemplateInfo);
}

TEST(TemplatePropertiesInstallTest, StartUpFillsTheSlotAndARequestWithoutDrawingIsCancelled)
{
  // The slot outlives the test, so its content is kept and put back. The last check also requires
  // that the slot was empty when the test began.
  const TemplatePropertiesDialog before = GetTemplatePropertiesDialog();
  InstallTemplatePropertiesDialog([] { return nullptr; });
  EXPECT_TRUE(IsTemplatePropertiesDialogInstalled());
  EXPECT_FALSE(GetTemplatePropertiesDialog()(TemplatePropertiesRequest{}));
  SetTemplatePropertiesDialog(before);
  EXPECT_FALSE(IsTemplatePropertiesDialogInstalled());
}

}  // namespace
}  // namespace template_properties_dlg_test
