/*
 * Drives the connect dialog's model and the page's model without a window, over a scripted client
 * whose answers and recorded calls decide each result. The fixture hands the page model a callback
 * that runs the dialog model on the same client, so a page start can pass through the dialog and
 * come back with an outcome. Client replies, stored settings and the dialog script have to be in
 * place before the page starts, because starting may already connect, fill the inbox list and load
 * cases. Parameterised suites cover the dialog's steps, the inbox choice and the button states.
 */
#include "exchange/wizard/ExplorerModel.h"

#include "control/firstuse/CaseDialogs.h"
#include "core/settings/ProfileAccess.h"
#include "exchange/tests/InboxReplies.h"
#include "exchange/tests/ScriptedCloud.h"
#include "exchange/wizard/ExplorerConnect.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace explorer_model_test {
namespace {

using namespace case_wizard;
using exchange_test::InboxCase;
using exchange_test::InboxReply;
using exchange_test::ScriptedCloud;

// One constant is both what the client accepts and what the script types, so the teardown's text
// search looks for exactly the password that went through the models.
constexpr const char* kPassword = "s3cret-Pass";

// What the user does in the connect dialog.
struct DialogScript {
  std::string serverId;
  std::string userId;
  std::string password;
  bool verify = false;  // presses Verify Connection first
  bool ok = true;       // then OK, else Cancel
};

// Base of every suite here, so each test also passes through the teardown check.
class ExplorerTest : public testing::Test {
protected:
  ExplorerTest()
  {
    // Expected texts in the tests are compared with these strings, so a change here has to be
    // matched there.
    m_strings.Set(6325, "Connecting... Please wait...");
    m_strings.Set(6326, "Unable to connect to the specified Vantrix instance");
    m_strings.Set(6327, "Server and user authentication successful");
    m_strings.Set(6328, "Enter a both user id and password");
    m_strings.Set(6329, "Enter a valid Vantrix server id");
    m_strings.Set(6332, "Vantrix");
    m_strings.Set(6333, "Client is not connected.");
    m_strings.Set(6334, "(connected)");
    m_strings.Set(6335, "Select an inbox.");
    m_strings.Set(6336, "Open");
    // In Windows button text a doubled ampersand shows as a single one, so the caption keeps both
    // characters.
    m_strings.Set(10035, "Check Out && Open");
    client.serverName = "Vantrix One";
    client.acceptedPassword = kPassword;
    // Pairs of label and value. Tests pick by position, so index 0 is a.brfs and index 2 is
    // g.brfs, while replies and the stored setting use the value.
    client.inboxes = {{"Alpha", "a.brfs"}, {"Beta", "b.brfs"}, {"Gamma", "g.brfs"}};
  }
  void TearDown() override
  {
    // Runs after each test body while the members still exist, so the settings file and the log
    // can still be read.
    EXPECT_EQ(ReadWholeFile(m_profile.File()).find(kPassword), std::string::npos) << "the password in a setting";
    EXPECT_EQ(m_log.Text().find(kPassword), std::string::npos) << "the password in the log";
  }

  // Runs the connect dialog's model as the user would, over the page's client.
  ConnectOutcome RunDialog()
  {
    // Counted before anything can fail, so zero proves that the page did not ask for the dialog.
    ++dialogRuns;
    ExplorerConnect dialog(client);
    dialog.Start();
    // Taken after Start and before the edits, the only moment when the fields hold what the dialog
    // loaded by itself.
    startServerId = dialog.serverId;
    startUserId = dialog.userId;
    dialog.EditServerId(script.serverId);
    dialog.EditUserId(script.userId);
    dialog.EditPassword(script.password);
    // Connecting here without Ok lets a later Cancel still report a connected client.
    if (script.verify)
      dialog.Connect();
    // On Cancel the left side is false, so Ok is not called and the last return runs. A failed Ok
    // returns here with both ids left out of the outcome.
    if (script.ok && !dialog.Ok())
      return {.ok = false, .connected = dialog.connected};
    // For Verify and then Cancel this gives ok false with connected true, a pair the page has to
    // handle separately.
    return {script.ok, dialog.serverId, dialog.userId, dialog.connected};
  }
  ExplorerModel& Model()
  {
    // Built on first use, so a test can prepare the client and the choice first. Later calls
    // return the same model with its state.
    if (!m_model)
      m_model = std::make_unique<ExplorerModel>(client, choice, [this] { return RunDialog(); });
    return *m_model;
  }
  ExplorerModel& Start()
  {
    // The temporary folder stands for the user's folder, under which the page makes its Explorer
    // cache folder.
    Model().Start(m_user.Path().string());
    return *m_model;
  }
  // The default marks a key that was not written, which an empty result could not tell from a key
  // written empty.
  static std::string Setting(const char* key) { return IniReadString("Explorer", key, "<none>"); }
  // Reads the model directly, so Model or Start must have run first.
  std::vector<std::string> Labels() const
  {
    std::vector<std::string> labels;
    for (const auto& entry : m_model->inboxEntries)
      labels.push_back(entry.first);
    return labels;
  }

  // Declared first, so it is built before the client and the model and destroyed after them.
  TempProfile m_profile;
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_user{"explorer-user"};
  ScriptedCloud client;
  CaseWizardResult choice;
  // Default is a successful run: valid ids, the accepted password, no Verify, then OK. Tests
  // change just the fields they need.
  DialogScript script{"vantrix.example", "ann", kPassword, false, true};
  int dialogRuns = 0;
  std::string startServerId;
  std::string startUserId;
  // Declared last, so it is destroyed first, while the client and script used by its callback are
  // still alive.
  std::unique_ptr<ExplorerModel> m_model;
};

// The connect dialog alone.
struct ConnectCase {
  const char* name;
  DialogScript script;
  std::string serverName;  // the server's answer
  // The dialog's server name field after the attempt, which can hold a message instead of a name.
  const char* shownName;
  const char* status;
  bool connected;
  // Compared whole and in order, so an extra call fails the test as much as a missing one.
  std::vector<std::string> calls;
};

// GoogleTest finds this overload by argument lookup and prints the case name on failure instead of
// the object's bytes.
void PrintTo(const ConnectCase& c, std::ostream* out)
{
  *out << c.name;
}

class ConnectTest : public ExplorerTest, public testing::WithParamInterface<ConnectCase> {};

// Ok is pressed without Verify, so it has to fetch the server name and then authenticate by
// itself.
TEST_P(ConnectTest, ConnectsInTwoSteps)
{
  const ConnectCase& c = GetParam();
  client.serverName = c.serverName;
  ExplorerConnect dialog(client);
  dialog.EditServerId(c.script.serverId);
  dialog.EditUserId(c.script.userId);
  dialog.EditPassword(c.script.password);
  int repaints = 0;
  // The check inside the callback proves that the waiting text is already set when the repaint is
  // asked for. Setting it afterwards would leave the user without it during the server calls.
  dialog.repaint = [&] {
    EXPECT_EQ(dialog.status, "Connecting... Please wait...");
    ++repaints;
  };
  EXPECT_EQ(dialog.Ok(), c.connected);
  EXPECT_EQ(dialog.connected, c.connected);
  EXPECT_EQ(dialog.serverName, c.shownName);
  EXPECT_EQ(dialog.status, c.status);
  EXPECT_EQ(client.calls, c.calls);
  // An empty server id ends the attempt before the waiting text, so there is no repaint. Each
  // other case repaints once, even when it fails later.
  EXPECT_EQ(repaints, c.script.serverId.empty() ? 0 : 1);
  EXPECT_EQ(client.IsAuthenticated(), c.connected);
}

// The cases stop one step further each time. Without a server id nothing is called, and the
// message lands in the name field while the status stays empty. Without a password or user id the
// name has been fetched and stays shown, but authentication is not tried. Only the last two cases
// make both calls.
INSTANTIATE_TEST_SUITE_P(
    Steps, ConnectTest,
    testing::Values(
        ConnectCase{
            "NoServerId", {"", "ann", kPassword}, "Vantrix One", "Enter a valid Vantrix server id", "", false, {}},
        ConnectCase{"NoNameFromTheServer",
                    {"v.example", "ann", kPassword},
                    "",
                    "",
                    "Unable to connect to the specified Vantrix instance",
                    false,
                    {"GetNameFromServer(v.example)"}},
        ConnectCase{"NoPassword",
                    {"v.example", "ann", ""},
                    "Vantrix One",
                    "Vantrix One",
                    "Enter a both user id and password",
                    false,
                    {"GetNameFromServer(v.example)"}},
        ConnectCase{"NoUserId",
                    {"v.example", "", kPassword},
                    "Vantrix One",
                    "Vantrix One",
                    "Enter a both user id and password",
                    false,
                    {"GetNameFromServer(v.example)"}},
        ConnectCase{"Accepted",
                    {"v.example", "ann", kPassword},
                    "Vantrix One",
                    "Vantrix One",
                    "Server and user authentication successful",
                    true,
                    {"GetNameFromServer(v.example)", "AuthenticateUser(ann)"}},
        ConnectCase{"Refused",
                    {"v.example", "ann", "wrong"},
                    "Vantrix One",
                    "Vantrix One",
                    "Invalid user id or password",
                    false,
                    {"GetNameFromServer(v.example)", "AuthenticateUser(ann)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplorerTest, TheDialogStartsFromTheSettingsWithAnEmptyPasswordAndANewServerIdForgetsTheName)
{
  IniWriteString("Explorer", "IP", "stored.example");
  IniWriteString("Explorer", "UserId", "bob");
  ExplorerConnect dialog(client);
  // Filled beforehand so that the empty value after Start proves a reset, not just an untouched
  // field.
  dialog.password = "left over";
  dialog.Start();
  EXPECT_EQ(dialog.serverId, "stored.example");
  EXPECT_EQ(dialog.userId, "bob");
  EXPECT_EQ(dialog.password, "");
  // A name belongs to the server that gave it, so editing the id has to drop it.
  dialog.serverName = "Old";
  dialog.EditServerId("other.example");
  EXPECT_EQ(dialog.serverName, "");

  ExplorerConnect typed(client);
  // An id already in the dialog wins over the stored one, which is still stored.example at this
  // point.
  typed.serverId = "typed.example";
  typed.Start();
  EXPECT_EQ(typed.serverId, "typed.example");
}

// Being connected and having pressed OK are separate results: the page takes over the first, but
// saving the ids and filling the list depend on the second. The exact call list shows that no
// request followed authentication.
TEST_F(ExplorerTest, VerifyThenCancelCountsAsConnectedButWritesNothingAndListsNothing)
{
  script.verify = true;
  script.ok = false;
  ExplorerModel& model = Start();
  EXPECT_TRUE(model.connected);
  EXPECT_EQ(Setting("IP"), "<none>");
  EXPECT_EQ(Setting("UserId"), "<none>");
  EXPECT_TRUE(model.inboxEntries.empty());
  EXPECT_EQ(client.calls, (std::vector<std::string>{"GetNameFromServer(vantrix.example)", "AuthenticateUser(ann)"}));
}

TEST_F(ExplorerTest, OkConnectedWritesTheIdsAndListsTheInboxesAndTheCases)
{
  // Stored before Start, which selects the inbox from it: b.brfs has the label Beta, at index 1,
  // and its two scripted cases become two rows.
  IniWriteString("Explorer", "Inbox", "b.brfs");
  client.inboxReplies["b.brfs"] = InboxReply({{.id = "A"}, {.id = "B"}});
  ExplorerModel& model = Start();
  EXPECT_TRUE(model.connected);
  EXPECT_EQ(dialogRuns, 1);
  EXPECT_EQ(std::filesystem::is_directory(m_user / "Explorer"), true);
  EXPECT_EQ(model.cacheFolder, (m_user / "Explorer").string());
  EXPECT_EQ(Setting("IP"), "vantrix.example");
  EXPECT_EQ(Setting("UserId"), "ann");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(model.inboxSelection, 1);
  EXPECT_EQ(model.table.rows.size(), 2u);
  EXPECT_EQ(Setting("Inbox"), "b.brfs") << "the client's selected inbox is written when the list is filled again";
  const ExplorerControls controls = model.Controls();
  EXPECT_TRUE(controls.refreshEnabled && controls.inboxEnabled && controls.listEnabled);
  // The title joins the server's name and the connected text with a space.
  EXPECT_EQ(controls.groupTitle, "Vantrix One (connected)");
  EXPECT_EQ(controls.explanation, "Select an inbox.");
}

TEST_F(ExplorerTest, ADialogThatFailsLeavesThePageNotConnectedWithItsTexts)
{
  script.password = "wrong";
  // With neither Verify nor OK the callback does not connect, so the page receives an outcome that
  // is neither ok nor connected.
  script.ok = false;
  ExplorerModel& model = Start();
  EXPECT_FALSE(model.connected);
  const ExplorerControls controls = model.Controls();
  EXPECT_FALSE(controls.refreshEnabled || controls.inboxEnabled || controls.listEnabled);
  // Connect stays enabled while the other controls are off, since it is the way out of this state.
  EXPECT_TRUE(controls.connectEnabled);
  EXPECT_EQ(controls.groupTitle, "Vantrix");
  EXPECT_EQ(controls.explanation, "Client is not connected.");
  EXPECT_FALSE(controls.buttons.openEnabled || controls.buttons.checkInEnabled || controls.buttons.cancelEnabled);
}

TEST_F(ExplorerTest, AClientAlreadySignedInListsAtOnceAndSelectsTheStoredCasebook)
{
  // The client's state is complete before Start, which sees the authentication and skips the
  // dialog. The ids and the inbox then go from the client to the settings, the reverse of a first
  // start.
  client.SetServerId("vantrix.example");
  client.SetUserId("ann");
  client.SetName("Vantrix One");
  client.SetAuthenticated(true);
  client.SetSelectedInbox("g.brfs");
  client.SetCasebookGuid("C3");
  client.inboxReplies["g.brfs"] = InboxReply({{.id = "C1"}, {.id = "C2", .describe = false}, {.id = "C3"}});
  ExplorerModel& model = Start();
  EXPECT_EQ(dialogRuns, 0);
  EXPECT_TRUE(model.connected);
  EXPECT_EQ(Setting("IP"), "vantrix.example");
  EXPECT_EQ(Setting("UserId"), "ann");
  EXPECT_EQ(Setting("Inbox"), "g.brfs");
  EXPECT_EQ(model.inboxSelection, 2);
  EXPECT_EQ(model.selectedRow, 1) << "the row of the third case, the second having none";
  EXPECT_EQ(model.selectedCaseId, "C3");
}

TEST_F(ExplorerTest, StartTakesEmptyIdsFromTheSettingsIntoTheClient)
{
  IniWriteString("Explorer", "IP", "stored.example");
  IniWriteString("Explorer", "UserId", "bob");
  // Cancelling without Verify keeps the script's ids inside the dialog, so the values found in the
  // client can only come from the settings.
  script.ok = false;
  Start();
  EXPECT_EQ(client.GetServerId(), "stored.example");
  EXPECT_EQ(client.GetUserId(), "bob");
  // The dialog opens with the same ids, because the client or the settings already hold them when
  // it starts.
  EXPECT_EQ(startServerId, "stored.example");
  EXPECT_EQ(startUserId, "bob");
}

struct InboxChoice {
  const char* name;
  const char* stored;  // [Explorer] Inbox
  // Index in the inbox list, or -1 for no selection.
  int selection;
};

void PrintTo(const InboxChoice& c, std::ostream* out)
{
  *out << c.name;
}

class InboxChoiceTest : public ExplorerTest, public testing::WithParamInterface<InboxChoice> {};

TEST_P(InboxChoiceTest, SelectsTheStoredInboxByItsLabel)
{
  // The label is found by the list's prefix search, which starts after the first entry and wraps, so
  // "Beta" selects the "beta two" after it.
  client.inboxes = {{"Beta", "b.brfs"}, {"beta two", "b2.brfs"}, {"Gamma", "g.brfs"}};
  // Written before Start, because the selection is made while the list is filled.
  IniWriteString("Explorer", "Inbox", GetParam().stored);
  EXPECT_EQ(Start().inboxSelection, GetParam().selection);
}

// For g.brfs the label Gamma is found at index 2. For b2.brfs the label "beta two" matches at
// index 1, where the search begins. The unknown x.brfs has no label, and the result is that same
// first place searched, index 1.
INSTANTIATE_TEST_SUITE_P(Inboxes, InboxChoiceTest,
                         testing::Values(InboxChoice{"ExactValue", "g.brfs", 2},
                                         InboxChoice{"WholeLabel", "b2.brfs", 1},
                                         InboxChoice{"PrefixOfALaterLabel", "b.brfs", 1},
                                         InboxChoice{"UnknownValueTakesTheSecondEntry", "x.brfs", 1},
                                         InboxChoice{"NoneStored", "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplorerTest, PickingAnInboxWritesItAndShowsItsCases)
{
  client.inboxReplies["a.brfs"] = InboxReply({{.id = "A1"}});
  client.inboxReplies["g.brfs"] = InboxReply({{.id = "G1"}, {.id = "G2"}});
  ExplorerModel& model = Start();
  // Takes the list index and stores the inbox's value, here index 2 and g.brfs.
  model.PickInbox(2);
  EXPECT_EQ(Setting("Inbox"), "g.brfs");
  EXPECT_EQ(model.table.rows.size(), 2u);
  model.SelectRow(1);
  EXPECT_EQ(model.selectedCaseId, "G2");
  // Changing the inbox drops the selection, since G2 does not exist among the new cases. Both the
  // id and the row must be reset together.
  model.PickInbox(0);
  EXPECT_EQ(Setting("Inbox"), "a.brfs");
  EXPECT_EQ(model.selectedCaseId, "");
  EXPECT_EQ(model.selectedRow, -1);
  EXPECT_EQ(model.table.rows.size(), 1u);
}

TEST_F(ExplorerTest, ARefreshKeepsTheSelectedCaseOnlyWhenAsked)
{
  std::vector<InboxCase> cases;
  // Ids run from K1 to K30, so row 4 holds K5 until the list changes.
  for (int i = 1; i <= 30; ++i)
    cases.push_back({.id = "K" + std::to_string(i)});
  client.inboxReplies["a.brfs"] = InboxReply(cases);
  ExplorerModel& model = Start();
  model.PickInbox(0);
  model.SelectRow(4);
  ASSERT_EQ(model.selectedCaseId, "K5");
  // The server lists a new case first: the selection follows the case, not the row.
  cases.insert(cases.begin(), InboxCase{.id = "K0"});
  // Changing the scripted reply does not touch the model. It takes effect at the next refresh,
  // where K0 moves K5 from row 4 to row 5.
  client.inboxReplies["a.brfs"] = InboxReply(cases);
  model.RefreshCaseList(true);
  EXPECT_EQ(model.selectedRow, 5);
  EXPECT_EQ(model.selectedCaseId, "K5");
  // K5 is still in the reply, so the cleared selection comes from the argument and not from a
  // missing case.
  model.RefreshCaseList(false);
  EXPECT_EQ(model.selectedRow, -1);
  EXPECT_EQ(model.selectedCaseId, "");
}

TEST_F(ExplorerTest, ADamagedReplyEmptiesTheList)
{
  client.inboxReplies["a.brfs"] = InboxReply({{.id = "A1"}});
  ExplorerModel& model = Start();
  model.PickInbox(0);
  // Without a filled list first, the empty table below would prove nothing.
  ASSERT_EQ(model.table.rows.size(), 1u);
  // The reply is cut off after an opening tag, so it is not well-formed XML although it names a
  // case. The page clears the columns too and does not keep the old rows.
  client.inboxReplies["a.brfs"] = "<return><ValueList><case ID=\"A1\">";
  model.RefreshCaseList(true);
  EXPECT_TRUE(model.table.columns.empty());
  EXPECT_TRUE(model.table.rows.empty());
  EXPECT_EQ(model.selectedRow, -1);
  EXPECT_FALSE(model.FindSelectedCase());
}

TEST_F(ExplorerTest, BecomingActiveWritesThePageIntoTheChoice)
{
  // A value other than zero makes the reset visible. The page is not started, so activation is
  // shown to work before any connection.
  choice.flag = 3;
  Model().OnSetActive();
  EXPECT_EQ(choice.pageId, 1347);
  EXPECT_EQ(choice.flag, 0);
}

// The buttons for the selected case.
struct ButtonCase {
  const char* name;
  CaseMetadata metadata;
  const char* userId;
  bool open;
  bool checkIn;
  bool cancel;
  // "Open" is expected only when the case is already checked out to the user. In the other states,
  // even disabled ones, the caption keeps the check-out wording.
  const char* caption;
};

void PrintTo(const ButtonCase& c, std::ostream* out)
{
  *out << c.name;
}

class ButtonTest : public ExplorerTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, FollowTheCheckOutState)
{
  const ButtonCase& c = GetParam();
  // The decision needs only the case's data and the user id, so no page is built and no reply is
  // scripted.
  const CaseButtons buttons = DecideCaseButtons(c.metadata, c.userId);
  EXPECT_EQ(buttons.openEnabled, c.open);
  EXPECT_EQ(buttons.checkInEnabled, c.checkIn);
  EXPECT_EQ(buttons.cancelEnabled, c.cancel);
  EXPECT_EQ(buttons.openCaption, c.caption);
  EXPECT_FALSE(buttons.addEnabled);
}

// These differ in the third value, the user who has the case checked out: nobody, the same user in
// capitals, or somebody else.
const CaseMetadata kFree{"1", "/c/Z_I.zqt", "", "p/f.zqt", "f.zqt"};
const CaseMetadata kAnns{"1", "/c/Z_I.zqt", "ANN", "p/f.zqt", "f.zqt"};
const CaseMetadata kBobs{"1", "/c/Z_I.zqt", "bob", "p/f.zqt", "f.zqt"};
// Checked out to ann, so only its empty values can disable the buttons.
const CaseMetadata kMissing{"1", "", "ann", "p/", ""};

// A free case can be opened but not checked in or cancelled. ANN against ann counts as the same
// user and enables all three, while bob's case enables none. A missing user id disables them even
// for a case somebody has checked out.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonTest,
    testing::Values(ButtonCase{"NotCheckedOut", kFree, "ann", true, false, false, "Check Out && Open"},
                    ButtonCase{"MineInOtherLetterCase", kAnns, "ann", true, true, true, "Open"},
                    ButtonCase{"AnotherUsers", kBobs, "ann", false, false, false, "Check Out && Open"},
                    ButtonCase{"MissingValue", kMissing, "ann", false, false, false, "Check Out && Open"},
                    ButtonCase{"NoUserId", kAnns, "", false, false, false, "Check Out && Open"},
                    ButtonCase{"NoSelection", {}, "ann", false, false, false, "Check Out && Open"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplorerTest, ASelectedCaseMissingAValueDisablesEveryButton)
{
  // The case is checked out to ann, the user the script signs in, so the empty incident name alone
  // explains the disabled buttons. The row can still be selected.
  client.inboxReplies["a.brfs"] = InboxReply({{.id = "A1", .checkedOutUser = "ann", .incidentName = ""}});
  ExplorerModel& model = Start();
  model.PickInbox(0);
  model.SelectRow(0);
  EXPECT_EQ(model.selectedCaseId, "A1");
  const CaseButtons buttons = model.Controls().buttons;
  EXPECT_FALSE(buttons.openEnabled || buttons.checkInEnabled || buttons.cancelEnabled || buttons.addEnabled);
}

}  // namespace
}  // namespace explorer_model_test
