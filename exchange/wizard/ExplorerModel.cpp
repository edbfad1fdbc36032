/*
 * Keeps the state behind a page that lists a server's inboxes and the cases of one of them. Start
 * or the connect dialog fills the inbox list, whose selection RefreshCaseList then uses to read
 * the inbox document and build the table from it. Document and table belong together: a row holds
 * only its case's position, and the metadata is found again by moving the document's cursor there.
 * Controls derives the buttons from that metadata at each call.
 */
#include "exchange/wizard/ExplorerModel.h"

#include "afx/TextUtil.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "exchange/wizard/ExplorerSettings.h"
#include "markup/XmlCursor.h"

#include <cstddef>

namespace case_wizard {
namespace {

// The combo box's prefix search: the first label that begins with the text, letter case aside,
// searching from the entry after `start` round to `start` itself; -1 when none does.
int SelectByPrefix(const CCasebookCloud::ZerurizList& entries, const std::string& prefix, int start)
{
  const int count = static_cast<int>(entries.size());
  for (int step = 1; step <= count; ++step) {
    // With three entries and start 0 the order is 1, 2, 0. An empty list skips the loop, so the
    // modulo never sees a count of zero.
    const int index = (start + step) % count;
    if (TextUtil::StartsWithNoCase(entries[static_cast<std::size_t>(index)].first, prefix))
      return index;
  }
  return -1;
}

}  // namespace

bool IsCheckedOutToUser(const CaseMetadata& metadata, const std::string& userId)
{
  return !userId.empty() && !metadata.localPath.empty() && TextUtil::EqualsNoCase(metadata.checkedOutUser, userId);
}

CaseButtons DecideCaseButtons(const CaseMetadata& metadata, const std::string& userId)
{
  CaseButtons buttons;
  const bool mine = IsCheckedOutToUser(metadata, userId);
  // A case nobody holds can be opened as well as one's own, but one checked out to somebody else
  // cannot. An empty local path disables all three buttons, since it also makes `mine` false.
  buttons.openEnabled = !metadata.localPath.empty() && (metadata.checkedOutUser.empty() || mine);
  buttons.checkInEnabled = mine;
  buttons.cancelEnabled = mine;
  buttons.openCaption = LoadResString(mine ? ExplorerModel::kStrOpen : ExplorerModel::kStrCheckOutOpen);
  return buttons;
}

ExplorerModel::ExplorerModel(CCasebookCloud& client, CaseWizardResult& choice, ConnectDialog connectDialog)
    : m_client(&client), m_choice(&choice), m_connectDialog(std::move(connectDialog))
{}

// Defined here because the header only forward-declares XmlCursor, and the unique_ptr needs the
// complete type to delete it.
ExplorerModel::~ExplorerModel() = default;

void ExplorerModel::Start(const std::string& userFolder)
{
  // Without a user folder there is no cache, and no case can be opened.
  cacheFolder = userFolder.empty() ? std::string() : userFolder + "/Explorer";
  if (!cacheFolder.empty())
    FileUtil::EnsureDir(cacheFolder);
  // An id the client already holds wins over the settings; one read from the settings is handed to
  // the client, so that both work with the same value.
  serverId = m_client->GetServerId();
  if (serverId.empty()) {
    serverId = IniReadString(kExplorerSection, kExplorerServerKey, "");
    m_client->SetServerId(serverId);
  }
  userId = m_client->GetUserId();
  if (userId.empty()) {
    userId = IniReadString(kExplorerSection, kExplorerUserKey, "");
    m_client->SetUserId(userId);
  }
  connected = m_client->IsAuthenticated();
  if (!connected) {
    ShowConnectDialog();
  } else {
    KeepIds();
    FillInboxList();
    RefreshCaseList(false);
  }
  // Comes last because filling the lists clears the selection, and the case can only be found once
  // the table is there.
  if (const std::string guid = m_client->GetCasebookGuid(); !guid.empty())
    SelectCaseById(guid);
}

void ExplorerModel::KeepIds()
{
  m_client->SetServerId(serverId);
  IniWriteString(kExplorerSection, kExplorerServerKey, serverId);
  IniWriteString(kExplorerSection, kExplorerUserKey, userId);
}

bool ExplorerModel::ShowConnectDialog()
{
  // Without a dialog callback the default outcome acts like Cancel: the ids stay as they are and
  // the page counts as not connected.
  const ConnectOutcome outcome = m_connectDialog ? m_connectDialog() : ConnectOutcome{};
  if (outcome.ok) {
    serverId = outcome.serverId;
    userId = outcome.userId;
    KeepIds();
    if (outcome.connected) {
      // The inboxes come first, since RefreshCaseList reads the inbox that this call selects.
      FillInboxList();
      RefreshCaseList(false);
    }
  }
  connected = outcome.connected;
  return connected;
}

void ExplorerModel::FillInboxList()
{
  selectedCaseId.clear();
  inboxEntries.clear();
  inboxSelection = -1;
  if (!m_client->GetName().empty())
    inboxEntries = std::move(*m_client->GetAllZerurizs());
  // The client's inbox is also written to the settings; the stored one is read only when the
  // client has none.
  std::string inbox = m_client->GetSelectedInbox();
  if (!inbox.empty())
    IniWriteString(kExplorerSection, kExplorerInboxKey, inbox);
  else
    inbox = IniReadString(kExplorerSection, kExplorerInboxKey, "");
  if (inbox.empty())
    return;
  std::string label;
  // The remembered inbox is a value, while the selection searches by label, so the value is first
  // turned into its label.
  for (const auto& [entryLabel, value] : inboxEntries) {
    if (value == inbox) {
      label = entryLabel;
      break;
    }
  }
  inboxSelection = SelectByPrefix(inboxEntries, label, 0);
}

void ExplorerModel::RefreshCaseList(bool keepSelection)
{
  // Copied before the clearing below, which would otherwise lose the case to select again.
  const std::string previousCase = selectedCaseId;
  selectedCaseId.clear();
  selectedRow = -1;
  table = {};
  // A selection of -1 or beyond the list gives an empty value, and the table then stays empty.
  const std::string inbox = inboxSelection >= 0 && static_cast<std::size_t>(inboxSelection) < inboxEntries.size()
                                ? inboxEntries[static_cast<std::size_t>(inboxSelection)].second
                                : std::string();
  if (!m_client->GetName().empty() && !inbox.empty()) {
    m_inbox = m_client->GetInbox(inbox);
    table = ReadInboxCases(*m_inbox);
  }
  // Searched by ID rather than by row, because the case may stand at another position in the newly
  // read document.
  if (keepSelection && !previousCase.empty())
    SelectCaseById(previousCase);
}

void ExplorerModel::PickInbox(int index)
{
  selectedCaseId.clear();
  // An index outside the list becomes -1, and the method returns before it touches the settings or
  // the table.
  inboxSelection = index >= 0 && static_cast<std::size_t>(index) < inboxEntries.size() ? index : -1;
  if (inboxSelection < 0)
    return;
  IniWriteString(kExplorerSection, kExplorerInboxKey, inboxEntries[static_cast<std::size_t>(index)].second);
  RefreshCaseList(false);
}

void ExplorerModel::SelectRow(int row)
{
  selectedRow = row >= 0 && static_cast<std::size_t>(row) < table.rows.size() ? row : -1;
  // Without a valid row the metadata keeps its defaults, so the selected ID becomes empty too.
  CaseMetadata metadata;
  GetSelectedCaseMetadata(metadata);
  selectedCaseId = metadata.caseId;
}

int ExplorerModel::SelectCaseById(const std::string& id)
{
  // Positions count all cases, rows only those with a "descriptive" element. If the second of
  // three cases lacks it, rows 0 and 1 hold positions 1 and 3, so the third case's ID leads to row
  // 1. The second case's ID has a position but no row and ends as -1.
  const auto found = m_inbox ? table.positionsById.find(id) : table.positionsById.end();
  // The row is found by its case's position, so that a case without a row before it shifts nothing.
  const int row = found != table.positionsById.end() ? table.RowOfPosition(found->second) : -1;
  if (row < 0) {
    selectedCaseId.clear();
    selectedRow = -1;
    return -1;
  }
  selectedRow = row;
  selectedCaseId = id;
  return row;
}

bool ExplorerModel::FindSelectedCase()
{
  if (!m_inbox || selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= table.rows.size())
    return false;
  // Moves the cursor of the shared document, which is where ReadCaseMetadata then reads; the two
  // calls must stay in this order.
  return FindInboxCase(*m_inbox, table.rows[static_cast<std::size_t>(selectedRow)].position);
}

bool ExplorerModel::GetSelectedCaseMetadata(CaseMetadata& metadata)
{
  if (!FindSelectedCase())
    return false;
  return ReadCaseMetadata(*m_inbox, cacheFolder, metadata);
}

ExplorerControls ExplorerModel::Controls()
{
  ExplorerControls controls;
  controls.refreshEnabled = connected;
  controls.inboxEnabled = connected;
  controls.listEnabled = connected;
  if (connected) {
    controls.groupTitle = m_client->GetName() + " " + LoadResString(kStrConnectedMark);
    controls.explanation = LoadResString(kStrConnected);
  } else {
    controls.groupTitle = LoadResString(kStrTitle);
    controls.explanation = LoadResString(kStrNotConnected);
  }
  // Read afresh at each call, which moves the document's cursor and is why this method is not
  // const.
  CaseMetadata metadata;
  GetSelectedCaseMetadata(metadata);
  controls.buttons = DecideCaseButtons(metadata, userId);
  return controls;
}

void ExplorerModel::OnSetActive()
{
  m_choice->pageId = kExplorerPageId;
  m_choice->flag = 0;
}

}  // namespace case_wizard
