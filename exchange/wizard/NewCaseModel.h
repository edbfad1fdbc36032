#pragma once
// What the new case page decides, without its window: its two steps (pick a zeruriz, then compose the
// case from the zeruriz's form groups), the texts and states of its controls, the forms and contents
// lists, the preview and what OK writes into the wizard's choice. The page's window shows these
// members after every call.

#include "exchange/wizard/CaseFormLists.h"
#include "exchange/wizard/ZerurizList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class kDrawing;
class kFormGroup;
class ZerurizCache;
struct CaseWizardResult;

namespace case_forms {
class IFormPreviewWindow;
}

namespace case_wizard {

// The page's layout number, which it writes into the choice when it becomes active.
inline constexpr int kNewCasePageId = 2434;
inline constexpr const char* kNewCaseAction = "NewCase";

enum class NewCaseStep {
  kZeruriz,  // the zeruriz list, the offered groups of the selected one
  kForms,    // the forms and contents lists, the preview
};

class NewCaseModel {
public:
  using GroupReader = std::function<std::vector<std::unique_ptr<kFormGroup>>(ICasebookDocument&)>;
  using DrawingLoader = std::function<std::unique_ptr<kDrawing>(const kFormGroup&)>;

  // The groups of a zeruriz as the casebook document reads them; none for another kind of document.
  static std::vector<std::unique_ptr<kFormGroup>> ReadFormGroups(ICasebookDocument& zeruriz);

  // The choice outlives the model. The groups come from `readGroups`, the previewed forms from
  // `loadPreview` (the zeruriz file of the group when empty).
  NewCaseModel(CaseWizardResult& choice, GroupReader readGroups = &ReadFormGroups, DrawingLoader loadPreview = {});
  ~NewCaseModel();
  NewCaseModel(const NewCaseModel&) = delete;
  NewCaseModel& operator=(const NewCaseModel&) = delete;

  // The preview and its caption; null while the page has no window.
  void SetPreviewWindow(case_forms::IFormPreviewWindow* window) { m_preview = window; }

  // The page's first showing: lists the zerurizs of the cache (null for none) not in the hidden list,
  // offers the library only with more than one zeruriz loaded, and opens in the forms step when one
  // entry is listed.
  void Initialize(ZerurizCache* zerurizs, const std::string& hiddenList);
  // Lists the zerurizs again (after the library dialog) and opens the forms step for a single entry.
  void Refresh(ZerurizCache* zerurizs, const std::string& hiddenList);

  // A zeruriz entry chosen: its offered groups and the contents caption; Next enabled.
  void SelectZeruriz(int index);
  // Next or a double click: the forms step for the selected entry's own zeruriz; false without one.
  bool Next();
  // Back to the zeruriz step: the contents and the preview are discarded.
  void ShowZerurizStep();

  // The forms list's selection: previews that group.
  void SelectGroup(int index);
  void SelectContent(int index);
  // The buttons; each does nothing (false) while its button is disabled.
  bool Add();
  bool MoveUp();
  bool MoveDown();
  bool Delete();

  // The page became active: the buttons, and the page's id and a cleared flag in the choice.
  void OnSetActive();
  // OK: with this page active last and a case composed, the choice reads "NewCase" and one
  // "<zeruriz path>|<group name>" per entry; otherwise the choice is left alone.
  void OnOK();

  // What the window shows.
  NewCaseStep step = NewCaseStep::kZeruriz;
  std::vector<ZerurizEntry> zerurizs;
  int zerurizSelection = -1;
  bool nextEnabled = false;
  std::vector<std::string> offeredLabels;
  std::string contentsCaption;
  std::string stepText;
  std::string instruction;
  bool changeZerurizShown = false;
  bool libraryShown = false;
  bool okEnabled = false;
  case_forms::CaseFormLists lists;
  case_forms::FormButtons buttons;
  // The indices of the forms entries whose text the last count update changed.
  std::vector<int> rewrittenForms;
  const ICasebookDocument* ActiveZeruriz() const { return m_active.get(); }
  const kDrawing* PreviewDrawing() const { return m_previewDrawing.get(); }

private:
  void Populate(ZerurizCache* zerurizs, const std::string& hiddenList);
  void OpenSingleEntry();
  void LoadFormGroups();
  void UpdateButtons();
  void UpdateCounts();
  void DiscardPreview();
  std::vector<kFormGroup*> Groups() const;

  CaseWizardResult& m_choice;
  GroupReader m_readGroups;
  DrawingLoader m_loadPreview;
  case_forms::IFormPreviewWindow* m_preview = nullptr;
  std::shared_ptr<ICasebookDocument> m_active;
  std::vector<std::unique_ptr<kFormGroup>> m_groups;
  std::unique_ptr<kDrawing> m_previewDrawing;
};

// The pages the sheet activates after it is made, in that order: the first page when the zeruriz
// selection is not hidden, then the server page (index 2) when the explorer is on.
std::vector<int> CaseWizardStartPages(int hideZerurizsSelection, int explorer);

}  // namespace case_wizard
