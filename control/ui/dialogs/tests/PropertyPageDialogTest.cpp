/*
 * Drives the property page dialogs through their COM methods against an object whose properties
 * live in a map. The general page test fills the fields, tries a bad value and then confirms a
 * good one; the print page test shows a page without any object. The fake object records each
 * property put, which lets the first test tell what Apply wrote.
 */
#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "control/properties/ControlPropertyPages.h"
#include "control/ui/dialogs/CPropertyPageDialog.h"
#include "core/app/ModuleClasses.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace property_page_dialog_test {
namespace {

// An object with named properties, read and set through IDispatch.
class FakeObject : public IDispatch {
public:
  // Hands out the object for the two interfaces it has; the pointer carries no counted reference,
  // since AddRef and Release count nothing.
  HRESULT QueryInterface(REFIID riid, void** object) override
  {
    if (riid != IUnknown::iid && riid != IDispatch::iid)
      return E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  // The object lives on the test's stack, so the counts are constant and Release must not delete
  // it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT* count) override
  {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* dispids) override
  {
    // Looks up the first name alone. The identifier is its place in `order` plus one, so
    // "EditorWindowTop" gives 2 and Invoke takes one off again to find it.
    const std::string name = Utf8FromUtf16(names[0]);
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i] == name) {
        *dispids = static_cast<DISPID>(i + 1);
        return S_OK;
      }
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override
  {
    const std::string& name = order[static_cast<std::size_t>(dispid - 1)];
    if (flags == DISPATCH_PROPERTYPUT) {
      // A put stores the first argument and notes the name; a call with other flags is answered as
      // a read of the stored value.
      values[name] = COleVariant(params->rgvarg[0]);
      puts.push_back(name);
      return S_OK;
    }
    return VariantCopy(result, &values[name]);
  }

  // The position here fixes each property's dispatch identifier, so each name needs an entry in
  // `values` too.
  std::vector<std::string> order{"EditorWindowLeft", "EditorWindowTop", "EditorWindowRight", "EditorWindowBottom",
                                 "MaximizeEditorWindow"};
  std::map<std::string, COleVariant> values{{"EditorWindowLeft", COleVariant(SHORT{10})},
                                            {"EditorWindowTop", COleVariant(SHORT{20})},
                                            {"EditorWindowRight", COleVariant(SHORT{620})},
                                            {"EditorWindowBottom", COleVariant(SHORT{460})},
                                            {"MaximizeEditorWindow", COleVariant(true)}};
  // Names of the properties set, in the order of the puts.
  std::vector<std::string> puts;
};

// The class identifier of the module class of that name.
CLSID ClassId(const char* progId)
{
  // Searches the module's registered classes; a name that none of them has gives a zeroed
  // identifier.
  for (const ModuleClass& moduleClass : GetModuleClasses())
    if (std::string(moduleClass.progId) == progId)
      return moduleClass.clsid;
  return {};
}

// The id must be that of a text control in the dialog, as the cast's result is used at once.
wxTextCtrl& Field(wxDialog& dialog, int id)
{
  return *dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

TEST(PropertyPageDialog, ShowsTheGeneralPageFilledAndAppliesItsFieldsOnOk)
{
  FakeObject object;
  auto* page = new CPropertyPageDialog(CreateControlPropertyPage(ClassId("ZQT6X.CtlZQT6StdPropPage.1")));
  IUnknown* objects[] = {&object};
  // The objects are set before Activate, which fills the fields from them.
  ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  ASSERT_EQ(page->Activate(nullptr), S_OK);
  wxDialog* dialog = page->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->GetTitle().utf8_string(), "General");
  EXPECT_EQ(Field(*dialog, 4862).GetValue(), "10");
  EXPECT_EQ(Field(*dialog, 4863).GetValue(), "20");
  EXPECT_EQ(Field(*dialog, 4864).GetValue(), "620");
  EXPECT_EQ(Field(*dialog, 4865).GetValue(), "460");
  EXPECT_TRUE(dynamic_cast<wxCheckBox*>(dialog->FindWindow(4861))->GetValue());

  // A field that is no number keeps the page open and sets nothing.
  Field(*dialog, 4862).SetValue("left");
  EXPECT_EQ(page->Apply(), E_INVALIDARG);
  EXPECT_TRUE(object.puts.empty());

  Field(*dialog, 4862).SetValue("15");
  // Sends the OK button's own event, so the dialog's handler runs as on a click, without a modal
  // loop or real input.
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(dialog->FindWindow(wxID_OK));
  dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
  EXPECT_EQ(page->GetDialog(), nullptr);
  // Of the five properties only the edited one, 10 changed to 15, is put back; the untouched
  // fields cause no put.
  EXPECT_EQ(object.puts, std::vector<std::string>{"EditorWindowLeft"});
  EXPECT_EQ(object.values["EditorWindowLeft"].iVal, 15);
  std::string title;
  EXPECT_EQ(page->GetTitle(&title), S_OK);
  EXPECT_EQ(title, "General");
  // The page's destructor is private, so the test lets go of it through Release instead of delete.
  page->Release();
}

TEST(PropertyPageDialog, ThePrintPageHasItsCaptionAndNoCheckBox)
{
  auto* page = new CPropertyPageDialog(CreateControlPropertyPage(ClassId("ZQTX.XI4PropPagePrint")));
  // No SetObjects call comes first: the page opens without objects, and its number fields then
  // show 0.
  ASSERT_EQ(page->Activate(nullptr), S_OK);
  wxDialog* dialog = page->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle().utf8_string(), "Print");
  EXPECT_EQ(dialog->FindWindow(4861), nullptr);
  EXPECT_EQ(Field(*dialog, 4865).GetValue(), "0");
  EXPECT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(page->GetDialog(), nullptr);
  page->Release();
}

}  // namespace
}  // namespace property_page_dialog_test
