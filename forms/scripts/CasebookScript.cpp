/*
 * Carries a casebook's events to the script callbacks. The Exec_ methods take a form, look up its
 * page's names and, where needed, its handler, and pass the call to InCallback, which marks the
 * form and item as current while GuardScriptCall runs it. The two deliveries to the whole casebook
 * need the document from SetOwners and do nothing without it. The callbacks defined here have
 * empty bodies.
 */
#include "forms/scripts/CasebookScript.h"

#include "casebook/document/CCasebookDoc.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/scripts/ScriptCalls.h"
#include "forms/scripts/ScriptTexts.h"
#include "geometry/figures/input/kParentResources.h"

#include <utility>

namespace {
// The two names of the form's page as the callbacks pass them.
struct FormNames {
  std::string inZeruriz;
  std::string name;
};

FormNames NamesOf(const kParentResources& form)
{
  // A form without a drawing gets two empty names, and its callback still runs.
  if (form.drawing == nullptr)
    return {};
  return {ScriptTexts::SanitizeFormName(form.drawing->Qry_Property(CasebookScript::kPropNameInZeruriz)),
          ScriptTexts::SanitizeFormName(form.drawing->Qry_Property(CasebookScript::kPropName))};
}

// The handler the form's page names for the event; empty when it has none.
std::string PageHandler(const kParentResources& form, int event)
{
  // The cast gives null both for a missing drawing and for one that is no kDrawing, so either
  // counts as having no handler.
  const auto* page = dynamic_cast<const kDrawing*>(form.drawing);
  if (page == nullptr)
    return {};
  const auto found = page->Qry_ScriptHandlers().find(event);
  return found != page->Qry_ScriptHandlers().end() ? found->second : std::string();
}
}  // namespace

CasebookScript::CasebookScript(const std::string&) {}

void CasebookScript::CasebookReady(const std::string&, const std::string&) {}

void CasebookScript::CasebookEventDispatch(int, const std::string&, const std::string&, const std::string&) {}

void CasebookScript::FormReady(const std::string&, const std::string&) {}

void CasebookScript::FormPrint(const std::string&, const std::string&) {}

// The empty answer is one that the validate event of CDocScriptMgr takes as result 0.
std::string CasebookScript::EventHandler(int, const std::string&, const std::string&, const std::string&,
                                         const std::string&)
{
  return {};
}

// Plain pointers are kept and nothing here frees them, so both objects must stay valid while
// deliveries use them.
void CasebookScript::SetOwners(CCasebookDoc* document, CDocScriptMgr* manager)
{
  m_document = document;
  m_manager = manager;
}

template <class Call>
void CasebookScript::InCallback(const std::shared_ptr<kParentResources>& form, DWORD itemId, Call&& call)
{
  // Puts the previous form and item back on leaving the scope, by an exception too. A delivery for
  // item 0 nested in one for item 7 therefore ends with 7 current again. The saved pointer also
  // keeps the outer form alive meanwhile.
  struct Restore {
    CasebookScript& script;
    std::shared_ptr<kParentResources> form;
    DWORD itemId;
    ~Restore()
    {
      script.m_currentForm = std::move(form);
      script.m_currentItemId = itemId;
    }
  } restore{*this, m_currentForm, m_currentItemId};
  m_currentForm = form;
  m_currentItemId = itemId;
  GuardScriptCall(call);
}

void CasebookScript::Exec_CasebookReadyAll()
{
  if (m_document == nullptr)
    return;
  // The forms are collected in a local list first, so the loop does not walk the document's own
  // container while callbacks run.
  FormList forms;
  m_document->Qry_FormResources({}, forms);
  for (const auto& form : forms) {
    const FormNames names = NamesOf(*form);
    InCallback(form, 0, [&] { CasebookReady(names.inZeruriz, names.name); });
  }
}

void CasebookScript::Exec_CasebookManagementAll()
{
  if (m_document == nullptr)
    return;
  FormList forms;
  m_document->Qry_FormResources({}, forms);
  for (const auto& form : forms) {
    const std::string name = PageHandler(*form, kEventCbManagement);
    if (name.empty())
      continue;
    const FormNames names = NamesOf(*form);
    InCallback(form, 0, [&] { CasebookEventDispatch(kEventCbManagement, names.inZeruriz, names.name, name); });
  }
}

void CasebookScript::Exec_FormReady(const std::shared_ptr<kParentResources>& form)
{
  // The form is dereferenced before the guard is entered, so it must not be null.
  const FormNames names = NamesOf(*form);
  InCallback(form, 0, [&] { FormReady(names.inZeruriz, names.name); });
}

void CasebookScript::Exec_FormPrint(const std::shared_ptr<kParentResources>& form)
{
  const FormNames names = NamesOf(*form);
  InCallback(form, 0, [&] { FormPrint(names.inZeruriz, names.name); });
}

std::string CasebookScript::Exec_DispatchEvent(int event, const std::shared_ptr<kParentResources>& form, DWORD itemId,
                                               const std::string& itemName, const std::string& handler)
{
  const FormNames names = NamesOf(*form);
  std::string reply;
  InCallback(form, itemId, [&] {
    // The reply is set only once the handler has returned, so a call that ends early leaves it
    // empty.
    std::string answer = EventHandler(event, names.inZeruriz, names.name, itemName, handler);
    reply = std::move(answer);
  });
  return reply;
}
