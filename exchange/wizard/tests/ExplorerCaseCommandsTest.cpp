// The server page's case commands over a scripted client, a temporary cache folder and casebook files
// the document writes, with chosen edit histories.

#include "afx/MessageBox.h"
#include "casebook/document/EditHistory.h"
#include "casebook/storage/StorageErrorText.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/CasebookTestParts.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "exchange/cloud/tests/CasebookFiles.h"
#include "exchange/tests/InboxReplies.h"
#include "exchange/tests/ScriptedCloud.h"
#include "exchange/wizard/ExplorerModel.h"
#include "profile/ProfileFile.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace explorer_case_commands_test {
namespace {

using namespace case_wizard;
using exchange_test::InboxCase;
using exchange_test::InboxReply;
using exchange_test::ScriptedCloud;

// Used both in the string table, with "%1" added, and in the expected texts, with the cache path
// added, so the two cannot drift apart.
const std::string kNotInCache = "The specified casebook file was not found in the cache: ";
const std::string kModified = "The casebook has been modified since it was checked out.";
const std::string kUploadFailed = "FTP Upload failed";

// The edit history of those kinds of entry, oldest first.
EditHistory History(std::initializer_list<std::int32_t> kinds)
{
  // The entries differ in kind alone, so a test that builds two histories compares nothing but the
  // kinds and their order.
  EditHistory history;
  for (std::int32_t kind : kinds)
    AddEditHistoryEntry(kind, "", "ann", "pc", history);
  return history;
}

// Public: the table rows arrange the test through it.
class CaseCommandsTest : public testing::Test {
public:
  CaseCommandsTest()
  {
    m_strings.Set(6330, kUploadFailed);
    m_strings.Set(6331, "Casebook metadata is missing - Contact Customer Support");
    // The string holds a backslash followed by an n, not a line break. The test with the held
    // casebook therefore checks the part before it and the part after it separately.
    m_strings.Set(6795, "%1 activity failed in storage object %2\\n%3");
    m_strings.Set(10043, "The casebook is already checked out to: %1");
    m_strings.Set(10044, kModified);
    m_strings.Set(10046, kNotInCache + "%1");
    m_strings.Set(10050, "Unable to cancel checkout");
    client.SetServerId("vantrix.example");
    // The user whose check-outs count as the page's own. A holder is compared without regard to
    // case: the table below has "ANN" as the same user.
    client.SetUserId("ann");
    client.SetName("Vantrix One");
    client.SetAuthenticated(true);
    // Must be the key under which Select stores its reply, or the page would have no case to
    // select.
    client.SetSelectedInbox("a.brfs");
    client.inboxes = {{"Alpha", "a.brfs"}};
  }

  // The page connected, showing the one case, its row selected.
  ExplorerModel& Select(const InboxCase& selected)
  {
    client.inboxReplies["a.brfs"] = InboxReply({selected});
    m_model = std::make_unique<ExplorerModel>(client, choice, nullptr);
    m_model->Start(m_user.Path().string());
    m_model->SelectRow(0);
    // Starting the page makes calls of its own. They are dropped here, so the tests compare only
    // the calls of the command they run.
    client.calls.clear();
    return *m_model;
  }
  // The cached file's name is not the server's: the same case is "cases/a.zqt" there, and the
  // tables rely on the difference to tell the two paths apart.
  std::string Local() const { return (m_user.Path() / "Explorer" / "Traffic_Crash.zqt").string(); }
  bool Cached() const { return std::filesystem::exists(Local()); }
  // A cached casebook as the document writes it, with that history.
  void Cache(const EditHistory& history)
  {
    cloud_test::WriteCasebookFile(Local());
    std::unique_ptr<storage::Storage> root;
    // A failed ASSERT leaves this function alone, and the calling test goes on. Look for the first
    // failure in the output when a later check seems odd.
    ASSERT_EQ(storage::Storage::Open(Local(), cloud_test::kCasebookReadWrite, root), storage::Status::Ok);
    std::string error;
    ASSERT_TRUE(WriteEditHistory(*root, history, error)) << error;
    // Without the commit the history might not be in the file when the command reads it. The
    // storage is closed when root goes out of scope, so the command finds the file free.
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  std::vector<std::string> Infos() const { return LogMessages(m_log.Text(), "INF "); }
  std::vector<std::string> Warnings() const { return LogMessages(m_log.Text(), "WRN "); }
  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), "ERR "); }
  bool Logged(const std::vector<std::string>& records, const std::string& text) const
  {
    // Compares whole records. A text that is just a part of a record does not count as logged.
    return std::find(records.begin(), records.end(), text) != records.end();
  }

  TempProfile m_profile;
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_user{"explorer-commands"};
  CAppCommon m_app{ModuleHooks()};
  // The document writes the cached casebooks through the stand-in workbook.
  CasebookTestParts m_parts;
  ScriptedCloud client;
  CaseWizardResult choice;
  // Declared last so that it is destroyed first, while the client and the choice it was built with
  // still exist.
  std::unique_ptr<ExplorerModel> m_model;
};

// --- Check out and open ---

struct OpenCase {
  // Also becomes the end of the test's name, so it may hold letters, digits and underscores but no
  // blanks, and must be unique in its table.
  const char* name;
  InboxCase selected;
  // Runs after Select, so it changes what the command meets and not how the page starts. It may be
  // null when nothing needs arranging.
  std::function<void(CaseCommandsTest&)> arrange;
  CaseCommandOutcome outcome;
  std::vector<std::string> calls;   // {local} stands for the cache path
  std::vector<std::string> shown;   // {local} likewise
  // An empty list here or in errors checks nothing; it does not say that no such record was
  // written.
  std::vector<std::string> infos;   // records that must be among the information records
  std::vector<std::string> errors;  // records that must be among the error records
  bool cachedAfter;
};

// GoogleTest finds this function by the type of its argument and uses it to show the row in
// messages. Without it the row would be printed as raw bytes.
void PrintTo(const OpenCase& c, std::ostream* out)
{
  *out << c.name;
}

// The tables are built before a fixture and its temporary folder exist, so they cannot hold the
// real path. This puts it in place of the first {local}, whose seven characters are the 7 below.
std::string WithLocal(std::string text, const std::string& local)
{
  if (const auto at = text.find("{local}"); at != std::string::npos)
    text.replace(at, 7, local);
  return text;
}

class OpenTest : public CaseCommandsTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, ChecksOutDownloadsAndOpens)
{
  const OpenCase& c = GetParam();
  ExplorerModel& model = Select(c.selected);
  if (c.arrange)
    c.arrange(*this);
  MessageBoxRecorder boxes;
  EXPECT_EQ(model.OnCaseOpen(), c.outcome);
  std::vector<std::string> calls;
  for (const std::string& call : c.calls)
    calls.push_back(WithLocal(call, Local()));
  // The calls must match exactly and in order, so an extra server step fails the test. The log
  // records, further down, are looked up one by one.
  EXPECT_EQ(client.calls, calls);
  std::vector<std::string> shown;
  for (const std::string& text : c.shown)
    shown.push_back(WithLocal(text, Local()));
  EXPECT_EQ(boxes.Texts(), shown);
  for (const std::string& record : c.infos)
    EXPECT_TRUE(Logged(Infos(), record)) << record;
  for (const std::string& record : c.errors)
    EXPECT_TRUE(Logged(Errors(), record)) << record;
  EXPECT_EQ(Cached(), c.cachedAfter);
  if (c.outcome == CaseCommandOutcome::kOpened) {
    EXPECT_EQ(choice.action, "open");
    EXPECT_EQ(choice.paths, std::vector<std::string>{Local()});
    EXPECT_EQ(choice.serverCaseId, "A");
    EXPECT_EQ(choice.serverLocation, "Vantrix One");
  } else {
    // When nothing was opened the shared record must stay empty, or the wizard would go on with a
    // case that is not there.
    EXPECT_EQ(choice.action, "");
  }
}

// The rows follow the decisions of the open command. A case held by the user with a cached file
// opens without any server call, and without the file it is downloaded first. A case held by
// nobody is checked out, then downloaded. A refused check-out asks the server who holds the case,
// names the holder if there is one and otherwise shows the server's own text, then refreshes the
// list.
INSTANTIATE_TEST_SUITE_P(States, OpenTest,
                         testing::Values(OpenCase{"MineAndCached",
                                                  {.id = "A", .checkedOutUser = "ANN"},
                                                  [](CaseCommandsTest& t) { WriteWholeFile(t.Local(), "cached"); },
                                                  CaseCommandOutcome::kOpened,
                                                  {},
                                                  {},
                                                  {},
                                                  {},
                                                  true},
                                         OpenCase{"MineNotCached",
                                                  {.id = "A", .checkedOutUser = "ann"},
                                                  nullptr,
                                                  CaseCommandOutcome::kOpened,
                                                  {"DownloadFileGET({local},cases/a.zqt)"},
                                                  {},
                                                  {"Casebook download succeeded for case with ID A"},
                                                  {},
                                                  true},
                                         OpenCase{"MineDownloadFails",
                                                  {.id = "A", .checkedOutUser = "ann"},
                                                  [](CaseCommandsTest& t) {
                                                    t.client.downloadAccepted = false;
                                                    // Leaves half a file behind. The row expects it
                                                    // gone, because a file that stayed would count as
                                                    // cached and the next open would take it, as in the
                                                    // first row.
                                                    t.client.partialBytes = "half a casebook";
                                                  },
                                                  CaseCommandOutcome::kNothing,
                                                  {"DownloadFileGET({local},cases/a.zqt)", "CancelCasebookCheckOut(A)"},
                                                  {"The server refused the request", kNotInCache + "{local}"},
                                                  {"Casebook check-out cancellation succeeded for case with ID A"},
                                                  {"Casebook download failed for case with ID A"},
                                                  false},
                                         OpenCase{"NotCheckedOut",
                                                  {.id = "A"},
                                                  [](CaseCommandsTest& t) {
                                                    // Differs from the location in the inbox row, which
                                                    // shows that the download uses the path the
                                                    // check-out returned.
                                                    t.client.checkOutLocation = "cases/x.zqt";
                                                    // For a case nobody has checked out, a file in the
                                                    // cache may be out of date, so the row still expects
                                                    // a download although the file is there.
                                                    WriteWholeFile(t.Local(), "an old copy");
                                                    t.client.downloadBytes = "fresh";
                                                  },
                                                  CaseCommandOutcome::kOpened,
                                                  {"CheckOutCasebook(A)", "DownloadFileGET({local},cases/x.zqt)"},
                                                  {},
                                                  {"Casebook check-out succeeded for case with ID A",
                                                   "Casebook download succeeded for case with ID A"},
                                                  {},
                                                  true},
                                         OpenCase{"RefusedHeldByAnother",
                                                  {.id = "A"},
                                                  [](CaseCommandsTest& t) { t.client.holder = "bob"; },
                                                  CaseCommandOutcome::kRefreshed,
                                                  {"CheckOutCasebook(A)", "GetCheckOutUserId(A)", "GetAllZerurizs"},
                                                  {"The casebook is already checked out to: bob"},
                                                  {},
                                                  {"Casebook check-out failed for case with ID A"},
                                                  false},
                                         OpenCase{"RefusedWithoutHolder",
                                                  {.id = "A"},
                                                  nullptr,
                                                  CaseCommandOutcome::kRefreshed,
                                                  {"CheckOutCasebook(A)", "GetCheckOutUserId(A)", "GetAllZerurizs"},
                                                  {"The server refused the request"},
                                                  {},
                                                  {},
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaseCommandsTest, AFreshCheckOutReplacesAnOldCopyBeforeTheDownload)
{
  ExplorerModel& model = Select({.id = "A"});
  client.checkOutLocation = "cases/x.zqt";
  client.downloadBytes = "fresh";
  // The table above sees that a file exists after opening. This test reads it, to tell the new
  // bytes from the old copy.
  WriteWholeFile(Local(), "an old copy");
  MessageBoxRecorder boxes;
  ASSERT_EQ(model.OnCaseOpen(), CaseCommandOutcome::kOpened);
  EXPECT_EQ(ReadWholeFile(Local()), "fresh");
}

TEST_F(CaseCommandsTest, ARefusedCheckOutEmptiesTheSelectedCase)
{
  ExplorerModel& model = Select({.id = "A"});
  // Makes sure there is a selection to lose; without it the last check would pass for the wrong
  // reason.
  ASSERT_EQ(model.selectedCaseId, "A");
  client.holder = "bob";
  MessageBoxRecorder boxes;
  // The refusal refreshes the list, and here the refresh drops the selection, unlike the one after
  // a check-in, which keeps it.
  model.OnCaseOpen();
  EXPECT_EQ(model.selectedCaseId, "");
}

// --- Check in ---

TEST_F(CaseCommandsTest, CheckInUploadsChecksInAndDeletesTheCachedCopy)
{
  // The location is put before the file name for the upload: "store/in/" and "a.zqt" give
  // "store/in/a.zqt". The check-in is given the bare name.
  ExplorerModel& model = Select({.id = "A", .checkedOutUser = "ann", .location = "store/in/"});
  WriteWholeFile(Local(), "edited");
  MessageBoxRecorder boxes;
  EXPECT_EQ(model.OnCaseCheckIn(), CaseCommandOutcome::kRefreshed);
  // The order matters: upload, then check-in, then refresh. A check-in before the upload would
  // free the case while the server still had the old file.
  EXPECT_EQ(client.calls, (std::vector<std::string>{"UploadFileFTP(" + Local() + ",store/in/a.zqt)",
                                                    "CheckInCasebook(A,a.zqt)", "GetInbox(a.brfs)"}));
  EXPECT_FALSE(Cached());
  EXPECT_TRUE(boxes.Texts().empty());
  // Infos() builds a new vector on each call, so one copy is kept here: iterators from two calls
  // could not be compared.
  const std::vector<std::string> infos = Infos();
  const auto attempt = std::find(infos.begin(), infos.end(),
                                 "Attempting casebook upload and check-in from " + Local() + " to store/in/a.zqt");
  const auto upload = std::find(infos.begin(), infos.end(), "Casebook upload succeeded for case with ID A");
  ASSERT_NE(attempt, infos.end());
  ASSERT_NE(upload, infos.end());
  // The attempt is logged before the upload starts, so the log still names both paths when the
  // upload fails.
  EXPECT_LT(attempt, upload);
  EXPECT_TRUE(Logged(infos, "Casebook check-in succeeded for case with ID A"));
  EXPECT_EQ(model.selectedCaseId, "A") << "the refresh keeps the selection";
}

struct CheckInCase {
  const char* name;
  InboxCase selected;
  // Used twice: whether a file is put in the cache, and whether one must be there afterwards. That
  // is right for this table, as every row is a failure.
  bool cached;
  bool uploadAccepted;
  bool checkInAccepted;
  // Without the closing GetInbox, which the test adds to every row because each failure ends in a
  // refresh.
  std::vector<std::string> operations;  // the server operations before the refresh
  std::vector<std::string> shown;
};

void PrintTo(const CheckInCase& c, std::ostream* out)
{
  *out << c.name;
}

class CheckInTest : public CaseCommandsTest, public testing::WithParamInterface<CheckInCase> {};

TEST_P(CheckInTest, KeepsTheCachedCopyAndSaysWhy)
{
  const CheckInCase& c = GetParam();
  ExplorerModel& model = Select(c.selected);
  if (c.cached)
    WriteWholeFile(Local(), "edited");
  client.uploadAccepted = c.uploadAccepted;
  client.checkInAccepted = c.checkInAccepted;
  MessageBoxRecorder boxes;
  EXPECT_EQ(model.OnCaseCheckIn(), CaseCommandOutcome::kRefreshed);
  std::vector<std::string> calls;
  for (const std::string& call : c.operations)
    calls.push_back(WithLocal(call, Local()));
  calls.push_back("GetInbox(a.brfs)");
  EXPECT_EQ(client.calls, calls);
  std::vector<std::string> shown;
  for (const std::string& text : c.shown)
    shown.push_back(WithLocal(text, Local()));
  EXPECT_EQ(boxes.Texts(), shown);
  // The file may hold the user's edits, so a failure at any step must leave it where it is.
  EXPECT_EQ(Cached(), c.cached);
}

// A case held by somebody else gets the not-in-cache message even though a file is there, and
// nothing is sent. A failed upload stops before the check-in. A refused check-in comes after a
// good upload but shows the same upload text.
INSTANTIATE_TEST_SUITE_P(
    Failures, CheckInTest,
    testing::Values(
        CheckInCase{
            "NotCached", {.id = "A", .checkedOutUser = "ann"}, false, true, true, {}, {kNotInCache + "{local}"}},
        CheckInCase{"NotMine", {.id = "A", .checkedOutUser = "bob"}, true, true, true, {}, {kNotInCache + "{local}"}},
        CheckInCase{"UploadFails",
                    {.id = "A", .checkedOutUser = "ann"},
                    true,
                    false,
                    true,
                    {"UploadFileFTP({local},cases/a.zqt)"},
                    {kUploadFailed}},
        CheckInCase{"CheckInRefused",
                    {.id = "A", .checkedOutUser = "ann"},
                    true,
                    true,
                    false,
                    {"UploadFileFTP({local},cases/a.zqt)", "CheckInCasebook(A,a.zqt)"},
                    {kUploadFailed}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Cancel the check-out ---

struct CancelCase {
  const char* name;
  std::function<void(CaseCommandsTest&)> arrange;
  // What the recorder answers to a question. Rows that expect no question mostly matter with IDNO:
  // if the command asked after all, that answer would stop the cancel and the row would fail.
  int answer;
  bool asked;
  bool cancelled;  // the server was asked to cancel
  bool cachedAfter;
  std::string warning;  // a warning record that must be logged ({local} for the path)
};

void PrintTo(const CancelCase& c, std::ostream* out)
{
  *out << c.name;
}

class CancelTest : public CaseCommandsTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, AsksOnlyWhenTheCachedCasebookMayHoldTheUsersWork)
{
  const CancelCase& c = GetParam();
  ExplorerModel& model = Select({.id = "A", .checkedOutUser = "ann"});
  // Called without a check for null, unlike in the open test, so each row must give a function,
  // even an empty one.
  c.arrange(*this);
  MessageBoxRecorder boxes(c.answer);
  const CaseCommandOutcome outcome = model.OnCaseCancelCheckout();
  if (c.asked) {
    // ASSERT and not EXPECT, because the next lines read the first box and there must be one.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].first, kModified);
    EXPECT_EQ(boxes.shown[0].second, MB_YESNO | MB_ICONQUESTION);
  } else {
    // The part after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Texts().front();
  }
  if (c.cancelled) {
    EXPECT_EQ(outcome, CaseCommandOutcome::kRefreshed);
    EXPECT_EQ(client.calls, (std::vector<std::string>{"CancelCasebookCheckOut(A)", "GetInbox(a.brfs)"}));
    EXPECT_TRUE(Logged(Infos(), "Casebook check-out cancellation succeeded for case with ID A"));
  } else {
    EXPECT_EQ(outcome, CaseCommandOutcome::kNothing);
    // After a No there is no refresh either, since nothing has changed on the server.
    EXPECT_TRUE(client.calls.empty());
  }
  EXPECT_EQ(Cached(), c.cachedAfter);
  if (!c.warning.empty()) {
    EXPECT_TRUE(Logged(Warnings(), WithLocal(c.warning, Local()))) << m_log.Text();
  }
}

// The last history entry decides. Created, downloaded: nothing was saved since, so the file goes
// without a question. Downloaded, saved: the user is asked, and No keeps both the file and the
// check-out. An empty history asks nothing. A file that is missing or no compound file is
// cancelled with a warning. A compound file whose contents cannot be read leads to the question,
// because work could be in it.
INSTANTIATE_TEST_SUITE_P(
    CachedFiles, CancelTest,
    testing::Values(CancelCase{"DownloadedLast",
                               [](CaseCommandsTest& t) {
                                 t.Cache(History({kEditCreated, kEditDownloaded}));
                               },
                               IDNO, false, true, false, ""},
                    CancelCase{"EmptyHistory", [](CaseCommandsTest& t) { t.Cache({}); }, IDNO, false, true, false, ""},
                    CancelCase{"SavedAfterTheDownloadNo",
                               [](CaseCommandsTest& t) {
                                 t.Cache(History({kEditDownloaded, kEditSaved}));
                               },
                               IDNO, true, false, true, ""},
                    CancelCase{"SavedAfterTheDownloadYes",
                               [](CaseCommandsTest& t) {
                                 t.Cache(History({kEditDownloaded, kEditSaved}));
                               },
                               IDYES, true, true, false, ""},
                    CancelCase{"Missing", [](CaseCommandsTest&) {}, IDNO, false, true, false,
                               "Canceling checkout of missing casebook: {local}"},
                    CancelCase{"NotACompoundFile", [](CaseCommandsTest& t) { WriteWholeFile(t.Local(), "plain text"); },
                               IDNO, false, true, false, "Canceled checkout of invalid or corrupt casebook: {local}"},
                    CancelCase{"LaterVersionNo",
                               [](CaseCommandsTest& t) {
                                 // By its history this casebook would need no question, so it must
                                 // be the changed contents that bring one up. The row after it
                                 // does the same with a damaged header and the answer Yes.
                                 t.Cache(History({kEditDownloaded}));
                                 cloud_test::PatchCasebookContents(t.Local(), 0, "\xC8");
                               },
                               IDNO, true, false, true, ""},
                    CancelCase{"DamagedHeaderYes",
                               [](CaseCommandsTest& t) {
                                 t.Cache(History({kEditDownloaded}));
                                 cloud_test::PatchCasebookContents(t.Local(), 1, "XYZ");
                               },
                               IDYES, true, true, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaseCommandsTest, WithMessagesOffAChangedCasebookIsKept)
{
  // Written before Select, so the setting is already in place when the page starts.
  profile::WriteString(m_profile.File(), "Visual", "MessageDisplay", "0");
  ExplorerModel& model = Select({.id = "A", .checkedOutUser = "ann"});
  Cache(History({kEditDownloaded, kEditSaved}));
  // The recorder would answer Yes, yet the casebook stays: with messages off no box is shown, and
  // the command acts as if the answer were No.
  MessageBoxRecorder boxes(IDYES);
  EXPECT_EQ(model.OnCaseCancelCheckout(), CaseCommandOutcome::kNothing);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(client.calls.empty());
  EXPECT_TRUE(Cached());
}

TEST_F(CaseCommandsTest, ACasebookHeldOpenElsewhereIsNeitherDeletedNorCancelled)
{
  ExplorerModel& model = Select({.id = "A", .checkedOutUser = "ann"});
  // The download is the last entry, so without the lock the cancel would go through unasked. The
  // lock alone is what stops it.
  Cache(History({kEditDownloaded}));
  HeldByAnotherProcess editor(Local());
  ASSERT_TRUE(editor.Held());
  MessageBoxRecorder boxes(IDYES);
  EXPECT_EQ(model.OnCaseCancelCheckout(), CaseCommandOutcome::kNothing);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // rfind with position 0 can match at the start alone, so this checks a prefix: string 10050
  // fills %1 and the cache path fills %2 of string 6795.
  EXPECT_EQ(boxes.shown[0].first.rfind("Unable to cancel checkout activity failed in storage object " + Local(), 0), 0u)
      << boxes.shown[0].first;
  EXPECT_NE(boxes.shown[0].first.find(storage::StatusText(storage::Status::ShareViolation)), std::string::npos)
      << boxes.shown[0].first;
  // The server must not be told while the file cannot be removed, or the case would be free while
  // an editor still has its copy open.
  EXPECT_TRUE(client.calls.empty());
  EXPECT_TRUE(Cached());
}

TEST_F(CaseCommandsTest, ARefusedCancelKeepsTheCachedCopyAndTheCaseStaysTheUsers)
{
  ExplorerModel& model = Select({.id = "A", .checkedOutUser = "ann"});
  Cache(History({kEditDownloaded}));
  // The server says no, and the file must survive that: the cached copy may go only once the
  // server has accepted the cancel.
  client.cancelAccepted = false;
  MessageBoxRecorder boxes;
  EXPECT_EQ(model.OnCaseCancelCheckout(), CaseCommandOutcome::kRefreshed);
  EXPECT_TRUE(Cached());
  EXPECT_TRUE(Logged(Errors(), "Casebook check-out cancellation failed for case with ID A"));
  // The list was refreshed and still shows the case as the user's, so check-in and cancel both
  // stay available for another try.
  const CaseButtons buttons = model.Controls().buttons;
  EXPECT_TRUE(buttons.checkInEnabled && buttons.cancelEnabled);
}

// --- Every command ---

TEST_F(CaseCommandsTest, MissingMetadataIsLoggedAndShownAndNothingElseHappens)
{
  using Command = CaseCommandOutcome (ExplorerModel::*)();
  for (Command command :
       {&ExplorerModel::OnCaseOpen, &ExplorerModel::OnCaseCheckIn, &ExplorerModel::OnCaseCancelCheckout})
  {
    // The empty zeruriz is what counts as missing metadata. The case is the user's own, so the
    // commands have no other reason to stop. Each round builds a new model and starts with an
    // empty call list.
    ExplorerModel& model = Select({.id = "A", .checkedOutUser = "ann", .zeruriz = ""});
    MessageBoxRecorder boxes;
    EXPECT_EQ((model.*command)(), CaseCommandOutcome::kNothing);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Casebook metadata is missing - Contact Customer Support"});
    EXPECT_TRUE(client.calls.empty()) << "no server step and no refresh";
  }
  // The log gathers the records of all three rounds, so this shows that the text was logged at
  // least once.
  EXPECT_TRUE(Logged(Errors(), "Casebook metadata is missing - Contact Customer Support"));
}

TEST(LogCasebookEventTest, NamesTheEventTheCaseAndTheOutcome)
{
  // Needs no page or client, as the function is called on the class itself. Success goes to the
  // information records and failure to the errors, and comparing whole lists shows that each event
  // is logged once.
  LogCapture log;
  ExplorerModel::LogCasebookEvent("check-in", "C-7", true);
  ExplorerModel::LogCasebookEvent("upload", "C-7", false);
  EXPECT_EQ(LogMessages(log.Text(), "INF "),
            std::vector<std::string>{"Casebook check-in succeeded for case with ID C-7"});
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), std::vector<std::string>{"Casebook upload failed for case with ID C-7"});
}

}  // namespace
}  // namespace explorer_case_commands_test
