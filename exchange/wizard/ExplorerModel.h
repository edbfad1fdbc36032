#pragma once
// What the case wizard's server page decides, without its window: the connection to the casebook
// server through the editor frame's client, the server's inboxes, the cases of the chosen inbox as
// list rows, the selected case and its metadata, which buttons the selected case allows, and the
// settings the page writes. The page's window shows these members after every call and runs the
// connect dialog when the model asks for it.

#include "exchange/cloud/CCasebookCloud.h"
#include "exchange/wizard/CaseMetadata.h"
#include "exchange/wizard/InboxCases.h"

#include <functional>
#include <memory>
#include <string>

class XmlCursor;
struct CaseWizardResult;

namespace case_wizard {

// The page's layout number, which it writes into the choice when it becomes active.
inline constexpr int kExplorerPageId = 1347;

// What a case command leaves for the window to show.
enum class CaseCommandOutcome {
  kNothing,    // nothing changed on the page
  kRefreshed,  // the inbox list or the case list was filled again
  kOpened,     // the choice holds the casebook to open: the sheet ends with OK
};

// How the connect dialog ended: OK (with the ids it holds) or Cancel, and whether it signed in.
struct ConnectOutcome {
  bool ok = false;
  std::string serverId{};
  std::string userId{};
  bool connected = false;
};

// The three case buttons and the disabled "Add".
struct CaseButtons {
  bool openEnabled = false;
  std::string openCaption;
  bool checkInEnabled = false;
  bool cancelEnabled = false;
  bool addEnabled = false;
};

struct ExplorerControls {
  bool refreshEnabled = false;
  bool inboxEnabled = false;
  bool listEnabled = false;
  bool connectEnabled = true;
  std::string groupTitle;
  std::string explanation;
  CaseButtons buttons;
};

// Whether the case is the user's: checked out to the user id (letter case aside), with a user id and a
// cache path.
bool IsCheckedOutToUser(const CaseMetadata& metadata, const std::string& userId);
// The buttons for the selected case's metadata (all empty without a selection).
CaseButtons DecideCaseButtons(const CaseMetadata& metadata, const std::string& userId);

class ExplorerModel {
public:
  static constexpr unsigned kStrCheckOutOpen = 10035;
  static constexpr unsigned kStrTitle = 6332;
  static constexpr unsigned kStrNotConnected = 6333;
  static constexpr unsigned kStrConnectedMark = 6334;
  static constexpr unsigned kStrConnected = 6335;
  static constexpr unsigned kStrOpen = 6336;
  static constexpr unsigned kStrUploadFailed = 6330;
  static constexpr unsigned kStrMetadataMissing = 6331;
  static constexpr unsigned kStrHeldBy = 10043;
  static constexpr unsigned kStrModifiedSinceCheckOut = 10044;
  static constexpr unsigned kStrNotInCache = 10046;
  static constexpr unsigned kStrCancelCheckOutFailed = 10050;

  // Runs the connect dialog modally over the client.
  using ConnectDialog = std::function<ConnectOutcome()>;

  // The client and the choice outlive the model.
  ExplorerModel(CCasebookCloud& client, CaseWizardResult& choice, ConnectDialog connectDialog);
  ~ExplorerModel();
  ExplorerModel(const ExplorerModel&) = delete;
  ExplorerModel& operator=(const ExplorerModel&) = delete;

  CCasebookCloud& Client() const { return *m_client; }

  // The page's start: the cache folder "<user folder>/Explorer" made, the ids from the client or the
  // settings, then connected by the client's sign-in or else by the connect dialog; the casebook the
  // client names is selected.
  void Start(const std::string& userFolder);
  // Runs the connect dialog; on OK takes its ids into the client and the settings and, connected,
  // lists the inboxes and the chosen inbox's cases. Whatever the button, the dialog's sign-in becomes
  // the connected flag, which it returns.
  bool ShowConnectDialog();
  // The server's inboxes, with the client's selected inbox (else [Explorer] Inbox) selected.
  void FillInboxList();
  // Reads the selected inbox's cases from the server into new rows; with `keepSelection` the case
  // selected before stays selected.
  void RefreshCaseList(bool keepSelection);
  // The user picked the inbox at that index of the inbox list.
  void PickInbox(int index);
  // The row became selected (-1: none).
  void SelectRow(int row);
  // Selects the row of the case with that ID; its row, or -1 (nothing selected) when there is none.
  int SelectCaseById(const std::string& id);
  // Puts the inbox document on the selected row's case; false without one.
  bool FindSelectedCase();
  bool GetSelectedCaseMetadata(CaseMetadata& metadata);
  // What the controls show now.
  ExplorerControls Controls();
  void OnSetActive();

  // The case commands on the selected case (ExplorerCaseCommands.cpp): check out and open, check in,
  // cancel the check-out.
  CaseCommandOutcome OnCaseOpen();
  CaseCommandOutcome OnCaseCheckIn();
  CaseCommandOutcome OnCaseCancelCheckout();
  // Logs a server step of a case command: "Casebook <event> succeeded for case with ID <id>"
  // (information) or "... failed ..." (error).
  static void LogCasebookEvent(const std::string& event, const std::string& caseId, bool succeeded);

  std::string cacheFolder;
  std::string serverId;
  std::string userId;
  bool connected = false;
  std::string selectedCaseId;
  // The server's inboxes (label, value), in the order of the inbox list, and the selected one.
  CCasebookCloud::ZerurizList inboxEntries;
  int inboxSelection = -1;
  // The cases of the selected inbox and the selected row.
  InboxTable table;
  int selectedRow = -1;

private:
  // The ids become the client's and the settings' after a connection.
  void KeepIds();
  // The selected case's metadata; false, with the failure logged and shown, when a value is missing.
  bool CommandMetadata(CaseMetadata& metadata);
  // Whether the cancel may go on with the cached file: asks when it was changed since the download,
  // deletes it when it is no casebook at all, refuses while another open holds it.
  bool MayDiscardCachedCasebook(const std::string& localPath);

  CCasebookCloud* m_client;
  CaseWizardResult* m_choice;
  ConnectDialog m_connectDialog;
  std::unique_ptr<XmlCursor> m_inbox;
};

}  // namespace case_wizard
