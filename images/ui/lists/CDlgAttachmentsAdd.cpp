/*
 * Builds the dialog's controls at fixed design positions and afterwards shifts them by the change
 * in client size, without sizers. Decisions about folders, filter and sorting go to the
 * controller, which sees the tree and the list through two adapters. A folder notice or a checkbox
 * reaches the controller first; the dialog lays itself out again only when the arrangement changed
 * between files and camera, or when its size did. LayOut depends on `m_lastClient` matching the
 * size the controls were last placed for.
 */
#include "images/ui/lists/CDlgAttachmentsAdd.h"

#include "core/commands/WindowMessages.h"
#include "core/files/FileUtil.h"
#include "core/ui/ModuleUiFont.h"
#include "images/ui/lists/CShellListCtrlThumbs.h"
#include "images/ui/lists/ShellTreeFolders.h"
#include "ui/controls/CShellTreeCtrlThumbs.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>

namespace {

// The thumbnail list as the controller drives it.
class ThumbnailFiles final : public IAttachmentFileList {
public:
  explicit ThumbnailFiles(CShellListCtrlThumbs& list) : m_list(list) {}
  HRESULT DisplayFolder(const std::string& path, int flags, bool thumbnails) override
  {
    return m_list.DisplayFolder(path, flags, thumbnails);
  }
  std::string Qry_Folder() const override { return m_list.Qry_Folder(); }
  bool Qry_ShowsDesktop() const override { return m_list.Qry_ShowsDesktop(); }
  void GetSelectedItems(std::vector<std::shared_ptr<kFileBrowseItem>>& items) const override
  {
    m_list.GetSelectedItems(items);
  }
  void Sort(int column, bool ascending) override { m_list.Sort(column, ascending); }

private:
  CShellListCtrlThumbs& m_list;
};

// The controls of the file arrangement and of the camera arrangement.
constexpr int kFileControls[] = {
    CDlgAttachmentsAdd::kThumbnailView, CDlgAttachmentsAdd::kRemember,  CDlgAttachmentsAdd::kSelectAll,
    CDlgAttachmentsAdd::kSelectNone,    CDlgAttachmentsAdd::kShowGroup, CDlgAttachmentsAdd::kImages,
    CDlgAttachmentsAdd::kPdf,           CDlgAttachmentsAdd::kAudio,     CDlgAttachmentsAdd::kVideo};
// The two sets are shown in turn, never together. The tree, the list, the files group, OK and
// Cancel are in neither and stay visible in both arrangements.
constexpr int kCameraControls[] = {CDlgAttachmentsAdd::kCapture, CDlgAttachmentsAdd::kAttachImage,
                                   CDlgAttachmentsAdd::kAddToRoll, CDlgAttachmentsAdd::kAttachRoll};
// Listed from left to right as BuildControls places them: FramingWidth takes the first and the
// last entry as the outer edges.
constexpr int kKindBoxes[] = {CDlgAttachmentsAdd::kImages, CDlgAttachmentsAdd::kPdf, CDlgAttachmentsAdd::kAudio,
                              CDlgAttachmentsAdd::kVideo};

// Window size of the layout in dialog units.
constexpr int kDialogWidth = 629;
constexpr int kDialogHeight = 286;

}  // namespace

CDlgAttachmentsAdd::CDlgAttachmentsAdd(wxWindow* parent, IAttachmentsTarget& target, const std::string& root)
    : wxDialog(parent, wxID_ANY, "Add Attachments", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_target(target)
{
  SetClientSize(ConvertDialogToPixels(wxSize(kDialogWidth, kDialogHeight)));
  BuildControls(root);
  // The controls have just been placed for this client size, so it is the base from which the
  // first LayOut measures its change.
  m_lastClient = GetClientSize();
  // The caption is kept before anything lays the dialog out, to come back after the camera layout.
  m_groupCaption = FindWindow(kFilesGroup)->GetLabel();
  m_ready = true;
  m_tree->Expand(m_tree->GetRootItem());
  m_tree->SetRelatedList(m_list);
  // Both adapters come before the controller, which holds references to them. The members are
  // declared in the same order, so the controller is also destroyed first.
  m_folders = std::make_unique<ShellTreeFolders>(*m_tree);
  m_files = std::make_unique<ThumbnailFiles>(*m_list);
  m_controller = std::make_unique<AttachmentsAddController>(*m_folders, *m_files);

  for (const int id : kKindBoxes)
    static_cast<wxCheckBox*>(FindWindow(id))->SetValue(false);
  static_cast<wxCheckBox*>(FindWindow(kThumbnailView))->SetValue(AttachmentsAddController::LoadThumbnailSetting());
  if (const wxIcon icon = LoadIcon(2401); icon.IsOk())
    SetIcon(icon);
  // Matches the controller's start state of column 0 ascending, so a first click on that column
  // reverses the order.
  m_list->Sort(0, true);

  // Bound only now because the handlers use the controller and the finished controls.
  Bind(wxEVT_SIZE, &CDlgAttachmentsAdd::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &CDlgAttachmentsAdd::OnMessage, this);
  Bind(wxEVT_CHECKBOX, &CDlgAttachmentsAdd::OnKindChanged, this);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(true); }, kSelectAll);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(false); }, kSelectNone);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_controller->RememberFolder(); }, kRemember);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
  // Activating an item, by double click or Enter, does the same as OK.
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Accept(); });
  m_list->Bind(wxEVT_LIST_COL_CLICK, &CDlgAttachmentsAdd::OnColumnClick, this);

  // The remembered folder, selected as the tree's own selection would be.
  if (m_controller->SelectRememberedFolder() && m_controller->OnFolderShown(IsChecked(kThumbnailView)))
    LayOut(GetClientSize());

  // Smaller, a group would run over its buttons and boxes or they would be cut.
  const wxSize least = ClientToWindowSize(MinimumClientSize());
  SetMinSize(least);
  if (wxWindow* frame = parent ? wxGetTopLevelParent(parent) : nullptr) {
    // Nine tenths of the frame, and never below half of that.
    const wxSize frameSize = frame->GetSize();
    const wxSize size(frameSize.GetWidth() * 9 / 10, frameSize.GetHeight() * 9 / 10);
    // A frame of 1000 by 800 gives a window of 900 by 720 and a minimum of 450 by 360. Width and
    // height are each raised to `least` where they fall below it, so a small frame cannot squeeze
    // the controls.
    wxSize half(size.GetWidth() / 2, size.GetHeight() / 2);
    half.IncTo(least);
    SetMinSize(half);
    SetSize(wxSize(std::max(size.GetWidth(), least.GetWidth()), std::max(size.GetHeight(), least.GetHeight())));
    CentreOnParent();
  }
  // Places the list and shows the right set of controls even if nothing above did. If a size event
  // has already done so, both differences are zero and nothing moves twice.
  LayOut(GetClientSize());
}

CDlgAttachmentsAdd::~CDlgAttachmentsAdd()
{
  // The tree must not ask the list, which goes first, to show anything while the dialog closes.
  if (m_tree)
    m_tree->SetRelatedList(nullptr);
}

void CDlgAttachmentsAdd::BuildControls(const std::string& root)
{
  // Positions and sizes below are in dialog units, which follow the dialog's font; these two
  // helpers turn them into pixels. The controls are children of the dialog, which deletes them, so
  // the plain `new` needs no matching delete.
  const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  const auto size = [this](int width, int height) { return ConvertDialogToPixels(wxSize(width, height)); };
  m_tree = new CShellTreeCtrlThumbs(this, kTree, at(7, 7), size(180, 250));
  m_tree->SetRootFolder(root, FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder));
  new wxStaticBox(this, kFilesGroup, "Files in Folder", at(193, 7), size(429, 250));
  m_list = new CShellListCtrlThumbs();
  m_list->Create(this, kList, at(200, 40), size(415, 170));
  new wxCheckBox(this, kThumbnailView, "Thumbnail View", at(203, 20), size(80, 10));
  new wxButton(this, kSelectAll, "Select All", at(532, 18), size(40, 14));
  new wxButton(this, kSelectNone, "Select None", at(576, 18), size(40, 14));
  const struct {
    int id;
    const char* text;
    int x;
  } cameraButtons[] = {{kCapture, "Capture Image", 203},
                       {kAttachImage, "Attach Image", 263},
                       {kAddToRoll, "Add to Roll", 323},
                       {kAttachRoll, "Attach Roll", 383}};
  // Hidden from the start, since the file arrangement also applies while no folder has been shown.
  for (const auto& button : cameraButtons)
    (new wxButton(this, button.id, button.text, at(button.x, 20), size(55, 14)))->Hide();
  new wxStaticBox(this, kShowGroup, "Show", at(203, 218), size(300, 32));
  const struct {
    int id;
    const char* text;
    int x;
  } kinds[] = {{kImages, "Images", 213}, {kPdf, "PDF", 273}, {kAudio, "Audio", 333}, {kVideo, "Video", 393}};
  for (const auto& kind : kinds)
    new wxCheckBox(this, kind.id, kind.text, at(kind.x, 232), size(50, 10));
  new wxButton(this, kRemember, "Remember this Folder", at(7, 265), size(90, 14));
  (new wxButton(this, wxID_OK, "OK", at(518, 265), size(50, 14)))->SetDefault();
  new wxButton(this, wxID_CANCEL, "Cancel", at(572, 265), size(50, 14));
  // The tree and the list's own buttons and boxes take the module's dialog font.
  const wxFont font = ModuleUiFont();
  m_tree->SetFont(font);
  for (const int id : {kRemember, kCapture, kSelectAll, kSelectNone, kThumbnailView, kImages, kPdf, kAudio, kVideo})
    FindWindow(id)->SetFont(font);
  // A text longer than its designed room, in that font, widens its control rather than being cut.
  const int fixedSize[] = {kThumbnailView, kSelectAll, kSelectNone, kCapture, kAttachImage, kAddToRoll, kAttachRoll,
                           kImages,        kPdf,       kAudio,      kVideo,   kRemember,    wxID_OK,    wxID_CANCEL};
  // IncTo only enlarges, each direction by itself: a width of 40 with a best width of 52 becomes
  // 52, one with a best width of 30 stays 40. This runs after the fonts are set, because the best
  // size depends on them. The left edge stays, so the extra width goes to the right, and
  // MinimumClientSize allows for it.
  for (const int id : fixedSize) {
    wxWindow* control = FindWindow(id);
    wxSize size = control->GetSize();
    size.IncTo(control->GetBestSize());
    control->SetSize(size);
  }
}

wxSize CDlgAttachmentsAdd::MinimumClientSize() const
{
  const auto rect = [this](int id) { return FindWindow(id)->GetRect(); };
  const wxRect group = rect(kFilesGroup);
  const wxRect show = rect(kShowGroup);
  const int gap = ConvertDialogToPixels(wxSize(4, 0)).GetWidth();
  // The distance between the left edges of the two groups, 203 - 193 = 10 units in the design, is
  // kept on the right as well.
  const int margin = show.x - group.x;
  // Each control that moves with the right edge keeps clear of the fixed one on its left, and the
  // group keeps its margin right of the "Show" group and of the camera buttons.
  int dx = show.x + FramingWidth() + margin - (group.GetRight() + 1);
  // GetRight is the last pixel inside a rectangle, hence the + 1 for the edge beyond it. Each term
  // is the change in width that one pair of controls can bear, and the largest is the tightest
  // limit. In design units, with no control widened, the four are -159, -174, -245 and -417, so
  // the width may shrink from 629 to 470.
  dx = std::max(dx, rect(kAttachRoll).GetRight() + 1 + margin - (group.GetRight() + 1));
  dx = std::max(dx, rect(kThumbnailView).GetRight() + 1 + gap - rect(kSelectAll).x);
  dx = std::max(dx, rect(kRemember).GetRight() + 1 + gap - rect(wxID_OK).x);
  // The tree and the list's group change height one for one with the client, so the shortfall of
  // each can be added directly; the greater one decides. A negative value means there is height to
  // give up.
  const int dy = std::max(m_list->GetBestSize().GetHeight() - m_list->GetSize().GetHeight(),
                          m_tree->GetBestSize().GetHeight() - m_tree->GetSize().GetHeight());
  // Both values are changes from the size the controls stand at now, not absolute sizes.
  return m_lastClient + wxSize(dx, dy);
}

int CDlgAttachmentsAdd::FramingWidth() const
{
  const wxRect first = FindWindow(kKindBoxes[0])->GetRect();
  const wxRect last = FindWindow(kKindBoxes[std::size(kKindBoxes) - 1])->GetRect();
  const int left = FindWindow(kShowGroup)->GetPosition().x;
  // In the design the boxes run from 213 to 443 and the group starts at 203, so this gives 443 +
  // 10 - 203 = 250, less than the 300 the group is built with.
  return last.GetRight() + 1 + (first.x - left) - left;
}

bool CDlgAttachmentsAdd::IsChecked(int id) const
{
  // An id with no control, or with one that is not a checkbox, counts as unchecked.
  const auto* box = dynamic_cast<const wxCheckBox*>(FindWindow(id));
  return box != nullptr && box->GetValue();
}

AttachmentsAddController::Kinds CDlgAttachmentsAdd::CheckedKinds() const
{
  // Filled by position, so the order must follow the members of Kinds; all are bool, and a swap
  // would still compile.
  return {IsChecked(kImages), IsChecked(kPdf), IsChecked(kAudio), IsChecked(kVideo)};
}

void CDlgAttachmentsAdd::OnSize(wxSizeEvent& event)
{
  event.Skip();
  const wxSize client = GetClientSize();
  // A minimized or empty window is passed over and `m_lastClient` keeps the last real size, so
  // restoring the window does not shift the controls by a false difference.
  if (m_ready && client.GetWidth() > 0 && client.GetHeight() > 0 && !IsIconized())
    LayOut(client);
}

// Works by differences: if the client grows from 900 to 950 wide, OK and Cancel move right by 50
// and the files group widens by 50. A second call with the same size moves nothing, so it can also
// be called just to switch the arrangement.
void CDlgAttachmentsAdd::LayOut(const wxSize& client)
{
  // The change since the last layout moves or stretches each control.
  const int dx = client.GetWidth() - m_lastClient.GetWidth();
  const int dy = client.GetHeight() - m_lastClient.GetHeight();
  const auto moveBy = [this](int id, int x, int y) {
    if (wxWindow* window = FindWindow(id))
      window->Move(window->GetPosition() + wxPoint(x, y));
  };
  const auto growBy = [this](int id, int width, int height) {
    if (wxWindow* window = FindWindow(id)) {
      const wxRect rect = window->GetRect();
      // wxWidgets reads -1 as a default rather than a measure, so the left edge and both sizes are
      // kept from going negative.
      window->SetSize(std::max(rect.x, 0), rect.y, std::max(rect.width + width, 0), std::max(rect.height + height, 0));
    }
  };
  growBy(kTree, 0, dy);
  moveBy(wxID_OK, dx, dy);
  moveBy(wxID_CANCEL, dx, dy);
  growBy(kFilesGroup, dx, dy);

  const AttachmentsAddController::Layout layout = m_controller->Qry_Layout();
  // kNone counts as the file arrangement.
  const bool camera = layout == AttachmentsAddController::Layout::kCamera;
  for (const int id : kCameraControls)
    FindWindow(id)->Show(camera);
  for (const int id : kFileControls)
    FindWindow(id)->Show(!camera);
  FindWindow(kFilesGroup)->SetLabel(camera ? wxString("Camera Control") : m_groupCaption);
  if (camera) {
    moveBy(kCapture, dx, 0);
  } else {
    moveBy(kRemember, 0, dy);
    moveBy(kSelectAll, dx, 0);
    moveBy(kSelectNone, dx, 0);
    growBy(kShowGroup, dx, 0);
    moveBy(kShowGroup, 0, dy);
    for (const int id : kKindBoxes)
      moveBy(id, 0, dy);
    // Must follow the change of width above, which a negative `dx` may have taken too far.
    KeepKindBoxesFramed();
  }

  // The list fills the group below its top controls.
  const wxRect group = FindWindow(kFilesGroup)->GetRect();
  // These insets are in pixels. For a group at y 10 with height 500, the file arrangement puts the
  // list from 65 to 445, leaving the "Show" group room below; the camera arrangement puts it from
  // 459 to 500. In a group too short for them the list's height becomes 0.
  const int top = group.y + (camera ? 449 : 55);
  const int bottom = group.GetBottom() + 1 - (camera ? 10 : 65);
  const wxRect list(group.x + 10, top, std::max(group.width - 20, 0), std::max(bottom - top, 0));
  if (m_list->GetRect() != list)
    m_list->SetSize(list);
  // Taken over only once the controls have moved, as the next call measures from here.
  m_lastClient = client;
  if (m_list->GetItemCount() > 0)
    m_list->Arrange();
}

void CDlgAttachmentsAdd::KeepKindBoxesFramed()
{
  // A dialog smaller than its design narrows the group with it, but never past the boxes it frames:
  // the last box keeps the room the first has on the left.
  wxWindow* group = FindWindow(kShowGroup);
  const wxRect frame = group->GetRect();
  const int width = FramingWidth();
  // Only widens; a group with room to spare keeps its width.
  if (frame.width < width)
    group->SetSize(frame.x, frame.y, width, frame.height);
}

void CDlgAttachmentsAdd::OnMessage(MessageEvent& event)
{
  // Other posted messages are skipped so that further handlers can still receive them.
  if (event.Message() != Messages::kFolderShown) {
    event.Skip();
    return;
  }
  // The controller has already filled the list; a new layout is needed only when the arrangement
  // switched.
  if (m_controller->OnFolderShown(IsChecked(kThumbnailView)))
    LayOut(GetClientSize());
}

void CDlgAttachmentsAdd::OnKindChanged(wxCommandEvent& event)
{
  // The binding names no id, so the kind boxes and the thumbnail switch all arrive here and
  // refresh the list. Only the switch is stored; the kinds start unticked in each new dialog.
  const bool thumbnails = IsChecked(kThumbnailView);
  m_controller->Refresh(CheckedKinds(), thumbnails);
  if (event.GetId() == kThumbnailView)
    AttachmentsAddController::StoreThumbnailSetting(thumbnails);
}

void CDlgAttachmentsAdd::OnSelectAll(bool select)
{
  // The last argument limits the change to the selected state, so an item's other states, such as
  // focus, stay as they are.
  for (long item = 0; item < m_list->GetItemCount(); ++item)
    m_list->SetItemState(item, select ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  // The click moved the focus to the button; giving it back lets the keyboard act on the list at
  // once.
  m_list->SetFocus();
}

void CDlgAttachmentsAdd::OnColumnClick(wxListEvent& event)
{
  m_controller->OnColumnClick(event.GetColumn());
}

// Reached from OK and from activating an item. The controller's result is not used: with nothing
// selected the dialog still closes with wxID_OK, so that code alone does not mean files were
// attached.
void CDlgAttachmentsAdd::Accept()
{
  m_controller->Accept(m_target);
  EndModal(wxID_OK);
}
