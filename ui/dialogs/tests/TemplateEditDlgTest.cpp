// The template edit dialog: its fields and limits as it opens, OK refused with the label empty or a
// group typed but not added, and the selection's entry saving a new group into the template file.
#include "templates/library/CTemplateDictionary.h"
#include "templates/manager/CTemplateMgr.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/ui/TemplateSelectSubDialogs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/dialogs/CTemplateEditDlg.h"
#include "ui/dialogs/GeneralDialogsInstall.h"
#include "wx/WxResources.h"
#include "wx/tests/ModalScript.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace template_edit_dlg_test {

// Initialising this constant registers the environment before main runs any test. The test
// framework takes ownership of the object, so nothing here deletes it, and the pointer itself is
// never read.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using template_properties::ITemplateEditServices;
using template_properties::MessageIcon;

// Takes the place of the dialog's services and only records each call in order, so a test can
// check what the dialog reported, wrote and updated without touching a file.
class RecordingServices : public ITemplateEditServices {
public:
  void ShowMessage(int stringNumber, const std::string& argument, MessageIcon) override
  {
    // The number and argument are joined by a colon, so message 133 with an empty argument is
    // stored as "133:". The icon is not recorded.
    messages.push_back(std::to_string(stringNumber) + ":" + argument);
  }
  void WriteMetadata(const std::string&, const std::string& metadata) override { written.push_back(metadata); }
  void UpdateTemplate(const std::shared_ptr<CTemplateInfo>& info) override { updated.push_back(info); }

  std::vector<std::string> messages;
  std::vector<std::string> written;
  // The shared pointers keep the records alive, so they can still be read whatever the dialog does
  // with its own.
  std::vector<std::shared_ptr<CTemplateInfo>> updated;
};

// Only the label and path vary between tests. The group is fixed to "Ramps", so a test that
// expects it to be selected must list it among the dialog's groups.
CTemplateInfo RampTemplate(const std::string& label, const std::string& path)
{
  CTemplateInfo info;
  info.SetCollection("Stock");
  info.SetDiagram("Streets");
  info.SetGroup("Ramps");
  info.SetLabel(label);
  info.SetFilepath(path);
  info.AddKeyword("merge");
  return info;
}

TEST(TemplateEditDlgTest, OpensWithTheFieldsAndTheirLimits)
{
  RecordingServices services;
  // The 60-character label is longer than the field takes and must come out as its first 50. The
  // groups are passed out of order, so "Bridges" at index 0 shows that the list sorts them.
  auto* dialog = new CTemplateEditDlg(RampTemplate(std::string(60, 'x'), "/t/a.zqt"), {"Ramps", "Bridges"}, services);
  ASSERT_TRUE(dialog->Create(nullptr));
  EXPECT_EQ(dialog->Label().GetValue().utf8_string(), std::string(50, 'x'));
  EXPECT_EQ(dialog->Tags().GetValue().utf8_string(), "merge;");
  ASSERT_EQ(dialog->Groups().GetCount(), 2u);
  EXPECT_EQ(dialog->Groups().GetString(0).utf8_string(), "Bridges");
  EXPECT_EQ(dialog->Groups().GetStringSelection().utf8_string(), "Ramps");
  // Destroying a top-level window defers its deletion, so the pending events are run while
  // `services`, which the dialog was given, still exists.
  dialog->Destroy();
  DispatchPendingEvents();
}

TEST(TemplateEditDlgTest, OkStaysOpenUntilTheFieldsCanBeSaved)
{
  RecordingServices services;
  auto* dialog = new CTemplateEditDlg(RampTemplate("On ramp", "/t/a.zqt"), {"Ramps"}, services);
  ASSERT_TRUE(dialog->Create(nullptr));
  dialog->Show();
  // ChangeValue sends no text event, unlike SetValue, so the dialog sees the new content only when
  // it reads the field.
  dialog->Label().ChangeValue("");
  Press(*dialog, wxID_OK);
  EXPECT_FALSE(dialog->GetResult());
  dialog->Label().ChangeValue("On ramp");
  dialog->Description().ChangeValue(std::string(210, 'd'));
  // The label is valid again, so this press is refused only for "Ramp", which is typed but not yet
  // added. The 210-character description raises no message; it is cut when saved.
  dialog->NewGroup().ChangeValue("Ramp");
  Press(*dialog, wxID_OK);
  EXPECT_FALSE(dialog->GetResult());
  // One message for each refused press, in order: the empty label, then the group left in the
  // field.
  EXPECT_EQ(services.messages, (std::vector<std::string>{"133:", "40841:Ramp"}));
  EXPECT_TRUE(services.written.empty());

  // Adding the typed group also selects it, which removes the reason for the second refusal, so
  // the next OK goes through.
  Press(*dialog, LayoutControlId(CTemplateEditDlg::kAddGroupButton));
  EXPECT_EQ(dialog->Groups().GetStringSelection().utf8_string(), "Ramp");
  Press(*dialog, wxID_OK);
  ASSERT_TRUE(dialog->GetResult());
  EXPECT_EQ(dialog->GetResult()->newGroup, "Ramp");
  ASSERT_EQ(services.updated.size(), 1u);
  EXPECT_EQ(services.updated[0]->GetGroup(), "Ramp");
  EXPECT_EQ(services.updated[0]->GetDescription(), std::string(200, 'd')) << "at most 200 characters";
  dialog->Destroy();
  DispatchPendingEvents();
}

TEST(TemplateEditDlgTest, TheSelectionsEntrySavesTheTemplate)
{
  TempFolder folder;
  const std::string path = (folder.Path() / "on-ramp.zqt").string();
  CTemplateMgr manager;
  // The getter refers to the local manager, so the dialogs are installed again without it at the
  // end of the test, before the manager goes out of scope.
  InstallGeneralDialogs([&manager] { return &manager; });
  ASSERT_TRUE(CanEditTemplates());
  // The steps are set up first because the modal call below does not return until the dialog ends.
  // Their order matters: the group must be typed before it is added, and added before OK, or OK is
  // refused.
  ModalScript<CTemplateEditDlg> script({
      [](CTemplateEditDlg& dialog) { dialog.Label().ChangeValue("Off ramp"); },
      [](CTemplateEditDlg& dialog) { dialog.NewGroup().ChangeValue("Exits"); },
      [](CTemplateEditDlg& dialog) { Press(dialog, LayoutControlId(CTemplateEditDlg::kAddGroupButton)); },
      [](CTemplateEditDlg& dialog) { Press(dialog, wxID_OK); },
  });
  TemplateEditOutcome outcome;
  EXPECT_TRUE(RunTemplateEditDialog(nullptr, RampTemplate("On ramp", path), outcome));
  EXPECT_EQ(outcome.newGroup, "Exits");
  EXPECT_EQ(outcome.label, "Off ramp");
  // The test never puts a record in the dictionary itself, so finding one under this path shows
  // that saving did.
  const auto entry = manager.GetTemplateDictionary().GetTemplate(path);
  ASSERT_NE(entry, nullptr) << "the catalogue holds the changed record";
  EXPECT_EQ(entry->GetGroup(), "Exits");
  EXPECT_EQ(entry->GetLabel(), "Off ramp");
  InstallGeneralDialogs();
}

}  // namespace
}  // namespace template_edit_dlg_test
