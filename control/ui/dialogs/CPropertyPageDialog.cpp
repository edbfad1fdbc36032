/*
 * Shows property pages as modeless toolkit dialogs and registers their creators in the module's
 * class table. A host passes objects to SetObjects and calls Activate, which loads the dialog and
 * fills its fields from the page. OK applies the fields and closes on success; Cancel and the
 * close box discard them. All of these ways out meet in Deactivate, and m_dialog is null whenever
 * no dialog is open.
 */
#include "control/ui/dialogs/CPropertyPageDialog.h"

#include "control/properties/ControlPropertyPages.h"
#include "core/app/ModuleClasses.h"
#include "core/language/LoadResString.h"
#include "wx/ToolkitResidency.h"
#include "wx/WxResources.h"

#include <array>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace {

// The fields of a shown page dialog by their identifiers.
class WxDialogFields : public IDialogFields {
public:
  explicit WxDialogFields(wxDialog& dialog) : m_dialog(dialog) {}
  std::string GetFieldText(UINT id) const override
  {
    // A missing control or one of another type gives a null cast, so it reads as empty text here
    // and as unchecked in GetCheck, and the setters leave it alone.
    const auto* field = dynamic_cast<wxTextCtrl*>(m_dialog.FindWindow(static_cast<int>(id)));
    return field ? field->GetValue().utf8_string() : std::string();
  }
  void SetFieldText(UINT id, const std::string& text) override
  {
    // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look like
    // typing by the user.
    if (auto* field = dynamic_cast<wxTextCtrl*>(m_dialog.FindWindow(static_cast<int>(id))))
      field->ChangeValue(wxString::FromUTF8(text));
  }
  bool GetCheck(UINT id) const override
  {
    const auto* box = dynamic_cast<wxCheckBox*>(m_dialog.FindWindow(static_cast<int>(id)));
    return box && box->GetValue();
  }
  void SetCheck(UINT id, bool checked) override
  {
    if (auto* box = dynamic_cast<wxCheckBox*>(m_dialog.FindWindow(static_cast<int>(id))))
      box->SetValue(checked);
  }

private:
  wxDialog& m_dialog;
};

// The page of class row `Row` of the module's class table.
template <std::size_t Row>
IUnknown* CreatePageOfRow()
{
  std::unique_ptr<COlePropertyPage> page = CreateControlPropertyPage(GetModuleClasses()[Row].clsid);
  return page ? static_cast<IPropertyPage*>(new CPropertyPageDialog(std::move(page))) : nullptr;
}

// A creator is a plain function pointer without arguments, so the row has to be part of its type:
// entry 3 is CreatePageOfRow<3>, which looks up the class id of row 3 when called.
template <std::size_t... Rows>
constexpr std::array<IUnknown* (*)(), sizeof...(Rows)> RowCreators(std::index_sequence<Rows...>)
{
  return {CreatePageOfRow<Rows>...};
}

}  // namespace

CPropertyPageDialog::CPropertyPageDialog(std::unique_ptr<COlePropertyPage> page) : m_page(std::move(page)) {}

CPropertyPageDialog::~CPropertyPageDialog()
{
  Deactivate();
}

HRESULT CPropertyPageDialog::SetObjects(ULONG count, IUnknown** objects)
{
  if (count > 0 && !objects)
    return E_POINTER;
  std::vector<IDispatch*> dispatches;
  for (ULONG i = 0; i < count; ++i) {
    IDispatch* dispatch = nullptr;
    // Null entries and objects without IDispatch are left out, so the page may get fewer objects
    // than count, or none.
    if (objects[i] && SUCCEEDED(QueryInterfaceOf(objects[i], &dispatch)))
      dispatches.push_back(dispatch);
  }
  m_page->SetObjects(dispatches);
  // Gives back the references that the interface queries took, once the page has been handed the
  // list.
  for (IDispatch* dispatch : dispatches)
    dispatch->Release();
  return S_OK;
}

HRESULT CPropertyPageDialog::Activate(void* parent)
{
  if (m_dialog)
    return S_OK;
  if (!wxTheApp)
    return E_FAIL;
  m_dialog = LoadDialog(static_cast<wxWindow*>(parent), m_page->GetDialogId());
  if (!m_dialog)
    return E_FAIL;
  m_dialog->SetTitle(wxString::FromUTF8(LoadResString(m_page->GetCaptionId())));
  WxDialogFields fields(*m_dialog);
  m_page->UpdateData(fields, false);
  m_dialog->Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // A rejected value keeps the dialog open, with the focus on the field that failed.
        if (SUCCEEDED(Apply()))
          Deactivate();
      },
      wxID_OK);
  m_dialog->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Deactivate(); }, wxID_CANCEL);
  m_dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Deactivate(); });
  m_dialog->Show();
  // The toolkit deletes a closed page later, through the handlers above: their code stays loaded
  // even when the host lets the module go first.
  KeepLibraryLoaded(reinterpret_cast<const void*>(&RegisterPropertyPageClasses));
  return S_OK;
}

HRESULT CPropertyPageDialog::Deactivate()
{
  if (m_dialog) {
    // Destroy defers the deletion of a top-level window, which lets a handler of this same dialog
    // call it. Clearing the pointer makes a second call, such as the one from the destructor, do
    // nothing.
    m_dialog->Destroy();
    m_dialog = nullptr;
  }
  return S_OK;
}

HRESULT CPropertyPageDialog::Apply()
{
  if (!m_dialog)
    return S_OK;
  WxDialogFields fields(*m_dialog);
  if (!m_page->UpdateData(fields, true)) {
    if (wxWindow* field = m_dialog->FindWindow(static_cast<int>(m_page->GetFailedField())))
      field->SetFocus();
    return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT CPropertyPageDialog::GetTitle(std::string* title)
{
  if (!title)
    return E_POINTER;
  *title = LoadResString(m_page->GetCaptionId());
  return S_OK;
}

void RegisterPropertyPageClasses()
{
  static constexpr std::size_t kRows = 10;
  static constexpr auto kCreators = RowCreators(std::make_index_sequence<kRows>());
  const std::span<const ModuleClass> classes = GetModuleClasses();
  // Stops at the shorter of the class table and the creators; rows of other kinds are passed over,
  // so their unused creators never run.
  for (std::size_t row = 0; row < classes.size() && row < kRows; ++row)
    if (classes[row].kind == ModuleClassKind::PropertyPage)
      SetModuleClassCreator(classes[row].clsid, kCreators[row]);
}
