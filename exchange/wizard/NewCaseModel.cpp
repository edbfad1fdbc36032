/*
 * Carries the page from a picked zeruriz to a composed case. Populate fills the sorted entries,
 * SelectZeruriz shows what one of them offers, and Next loads its form groups into `lists`, from
 * which the buttons, the counts and the OK state are derived. `lists` holds plain pointers to
 * groups that m_groups owns, so the two have to be emptied or refilled together. The wizard's
 * choice is written only by OnSetActive and OnOK, and OnOK acts only when OnSetActive has put this
 * page's id there.
 */
#include "exchange/wizard/NewCaseModel.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kFormGroup.h"
#include "exchange/wizard/FormPreview.h"

#include <algorithm>

namespace case_wizard {
namespace {

constexpr unsigned kStrContents = 2655;
constexpr unsigned kStrSelectZeruriz = 5826;
constexpr unsigned kStrFormsHelp = 5827;
constexpr unsigned kStrActiveZeruriz = 5828;
constexpr unsigned kStrContentsOf = 5829;

}  // namespace

std::vector<std::unique_ptr<kFormGroup>> NewCaseModel::ReadFormGroups(ICasebookDocument& zeruriz)
{
  std::vector<std::unique_ptr<kFormGroup>> groups;
  auto* document = dynamic_cast<CCasebookDoc*>(&zeruriz);
  if (document == nullptr)
    return groups;
  std::vector<std::unique_ptr<IFormGroup>> read;
  document->GetActiveFormGroups(read);
  for (auto& group : read)
    if (auto* kind = dynamic_cast<kFormGroup*>(group.get())) {
      // Ownership moves to the typed pointer. A group of another kind stays in `read` and is
      // destroyed on return.
      group.release();
      groups.emplace_back(kind);
    }
  return groups;
}

NewCaseModel::NewCaseModel(CaseWizardResult& choice, GroupReader readGroups, DrawingLoader loadPreview)
    : m_choice(choice), m_readGroups(std::move(readGroups)), m_loadPreview(std::move(loadPreview))
{
  if (!m_loadPreview)
    m_loadPreview = [](const kFormGroup& group) { return case_forms::LoadPreviewForm(group, nullptr); };
}

// Defined here because the header only forward-declares kFormGroup and kDrawing, and destroying
// the unique_ptr members needs the complete types.
NewCaseModel::~NewCaseModel() = default;

// The pointers keep the order of m_groups and are valid only until m_groups is next replaced or
// cleared.
std::vector<kFormGroup*> NewCaseModel::Groups() const
{
  std::vector<kFormGroup*> groups;
  for (const auto& group : m_groups)
    groups.push_back(group.get());
  return groups;
}

void NewCaseModel::Populate(ZerurizCache* cache, const std::string& hiddenList)
{
  zerurizs.clear();
  // An index into the old list means nothing in the new one, so the selection goes with the
  // entries.
  zerurizSelection = -1;
  // GetZerurizCount loads the forms folder's zerurizs when none is loaded yet.
  if (cache == nullptr || cache->GetZerurizCount() == 0)
    return;
  PopulateZerurizList(cache->FolderZerurizs(), hiddenList, [this](const ZerurizEntry& entry) {
    zerurizs.insert(zerurizs.begin() + SortedPosition(zerurizs, entry.text), entry);
    return true;
  });
}

void NewCaseModel::Initialize(ZerurizCache* cache, const std::string& hiddenList)
{
  Populate(cache, hiddenList);
  // Counts every loaded zeruriz, hidden ones too: with two loaded and one of them hidden, the
  // library is offered although a single entry may be listed.
  libraryShown = cache != nullptr && cache->GetZerurizCount() > 1;
  OpenSingleEntry();
}

void NewCaseModel::Refresh(ZerurizCache* cache, const std::string& hiddenList)
{
  offeredLabels.clear();
  contentsCaption = LoadResString(kStrContents);
  Populate(cache, hiddenList);
  if (zerurizs.size() == 1) {
    OpenSingleEntry();
  } else {
    // Populate has dropped the selection, so Next stays disabled until an entry is selected again.
    nextEnabled = false;
  }
}

// Selects before calling Next, which works on the selection. With no entry, several entries or a
// failed Next, the page falls back to the zeruriz step.
void NewCaseModel::OpenSingleEntry()
{
  if (zerurizs.size() == 1) {
    SelectZeruriz(0);
    if (Next())
      return;
  }
  ShowZerurizStep();
}

// The window is cleared before the drawing is destroyed, so that it is not left showing a freed
// drawing.
void NewCaseModel::DiscardPreview()
{
  if (m_previewDrawing && m_preview != nullptr)
    case_forms::ClearFormPreview(*m_preview);
  m_previewDrawing.reset();
}

void NewCaseModel::ShowZerurizStep()
{
  // Emptied before m_groups is cleared, because its entries point at those groups. The zeruriz
  // selection is kept, so Next can open the same entry again.
  lists = {};
  rewrittenForms.clear();
  DiscardPreview();
  m_groups.clear();
  m_active.reset();
  stepText = LoadResString(kStrSelectZeruriz);
  step = NewCaseStep::kZeruriz;
  okEnabled = false;
}

void NewCaseModel::SelectZeruriz(int index)
{
  if (index < 0 || index >= static_cast<int>(zerurizs.size()))
    return;
  zerurizSelection = index;
  nextEnabled = true;
  ICasebookDocument& zeruriz = *zerurizs[static_cast<std::size_t>(index)].zeruriz;
  offeredLabels.clear();
  // These groups live only for this loop; just the labels are kept, and Next reads the groups
  // anew.
  for (const auto& group : m_readGroups(zeruriz))
    if (group->showInManager != 0)
      offeredLabels.push_back(group->groupLabel);
  contentsCaption = FormatNumberedMessage(kStrContentsOf, {zeruriz.GetDocProperty(CCasebookDoc::kPropFsDescription)});
}

bool NewCaseModel::Next()
{
  if (zerurizSelection < 0 || zerurizSelection >= static_cast<int>(zerurizs.size()))
    return false;
  // The entry holds its own zeruriz, so of two zerurizs with one description each is reachable.
  m_active = zerurizs[static_cast<std::size_t>(zerurizSelection)].zeruriz;
  // m_active shares ownership, so the zeruriz in use stays alive when a later Populate clears the
  // entries.
  if (!m_active)
    return false;
  step = NewCaseStep::kForms;
  stepText = FormatNumberedMessage(kStrActiveZeruriz, {m_active->GetDocProperty(CCasebookDoc::kPropFsDescription),
                                                       m_active->GetDocProperty(CCasebookDoc::kPropFsVersion)});
  instruction = m_active->GetDocProperty(CCasebookDoc::kPropFsCaseWizardHelp);
  if (instruction.empty())
    instruction = LoadResString(kStrFormsHelp);
  changeZerurizShown = zerurizs.size() >= 2;
  LoadFormGroups();
  UpdateButtons();
  return true;
}

void NewCaseModel::LoadFormGroups()
{
  DiscardPreview();
  // Replacing m_groups frees the old groups while `lists` still points at them, so both fills must
  // follow before anything reads `lists`.
  m_groups = m_readGroups(*m_active);
  const std::vector<kFormGroup*> groups = Groups();
  case_forms::FillFormGroupList(lists, groups);
  case_forms::FillDefaultContents(lists, groups);
  UpdateCounts();
}

void NewCaseModel::UpdateCounts()
{
  rewrittenForms = case_forms::UpdateFormCounts(lists);
}

void NewCaseModel::UpdateButtons()
{
  buttons = case_forms::UpdateFormButtons(lists);
  okEnabled = !lists.contents.empty();
}

void NewCaseModel::SelectGroup(int index)
{
  // An index outside the list becomes -1, meaning no selection; the preview then stays as it was.
  lists.formsSelection = index >= 0 && index < static_cast<int>(lists.forms.size()) ? index : -1;
  if (const kFormGroup* group = lists.SelectedGroup(); group != nullptr && m_preview != nullptr) {
    std::unique_ptr<kDrawing> shown = m_loadPreview(*group);
    if (shown)
      case_forms::ShowLoadedPreview(*m_preview, *group, *shown);
    else
      case_forms::ClearFormPreview(*m_preview);
    // The window shows the new drawing (or none) before the one it showed goes.
    m_previewDrawing = std::move(shown);
  }
  UpdateButtons();
}

void NewCaseModel::SelectContent(int index)
{
  lists.contentsSelection = index >= 0 && index < static_cast<int>(lists.contents.size()) ? index : -1;
  UpdateButtons();
}

bool NewCaseModel::Add()
{
  // The state is worked out afresh from `lists`, not taken from `buttons`, so a call made while
  // the button is disabled changes nothing. A negative index from AddSelectedForm means nothing
  // was added.
  if (!case_forms::UpdateFormButtons(lists).add || case_forms::AddSelectedForm(lists) < 0)
    return false;
  UpdateCounts();
  UpdateButtons();
  return true;
}

bool NewCaseModel::MoveUp()
{
  // The move runs only if its button would be enabled. A move changes no group's count, so the
  // counts are not updated here.
  const bool moved = case_forms::UpdateFormButtons(lists).moveUp && case_forms::MoveSelectedForm(lists, -1);
  UpdateButtons();
  return moved;
}

bool NewCaseModel::MoveDown()
{
  const bool moved = case_forms::UpdateFormButtons(lists).moveDown && case_forms::MoveSelectedForm(lists, 1);
  UpdateButtons();
  return moved;
}

bool NewCaseModel::Delete()
{
  if (!case_forms::UpdateFormButtons(lists).remove || !case_forms::DeleteSelectedForm(lists))
    return false;
  UpdateCounts();
  UpdateButtons();
  return true;
}

void NewCaseModel::OnSetActive()
{
  UpdateButtons();
  m_choice.pageId = kNewCasePageId;
  m_choice.flag = 0;
}

void NewCaseModel::OnOK()
{
  // Another page that became active later has put its own id there, and its choice must not be
  // overwritten.
  if (m_choice.pageId != kNewCasePageId || lists.contents.empty())
    return;
  m_choice.action = kNewCaseAction;
  m_choice.paths.clear();
  // A group composed twice is written twice, in contents order: two entries of "Witness" give two
  // equal "/forms/Traffic.brfs|Witness" paths.
  for (const kFormGroup* group : lists.contents)
    m_choice.paths.push_back(group->zerurizMasterPath + "|" + group->groupName);
}

// For example, (0, 1) gives {0, 2}, and (1, 0) gives no page at all.
std::vector<int> CaseWizardStartPages(int hideZerurizsSelection, int explorer)
{
  std::vector<int> pages;
  if (hideZerurizsSelection == 0)
    pages.push_back(0);
  if (explorer != 0)
    pages.push_back(2);
  return pages;
}

}  // namespace case_wizard
