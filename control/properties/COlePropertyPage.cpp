/*
 * Keeps the members of a property page in step with the dispatch objects it edits. A fill reads
 * each bound property from the first object into its member and records the value. A save parses
 * the dialog into the members, compares each with its recorded value and writes those that differ
 * to every object. The bindings hold raw pointers to the members and last from one fill to the
 * next, so a save without an earlier fill sets nothing.
 */
#include "control/properties/COlePropertyPage.h"

#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"

#include <algorithm>

namespace {

bool Dispid(IDispatch& object, const std::string& name, DISPID& dispid)
{
  // GetIDsOfNames takes pointers to writable text, so the name needs a local copy of its own.
  std::u16string text = Utf16FromUtf8(name);
  LPOLESTR names[] = {text.data()};
  return SUCCEEDED(object.GetIDsOfNames(IUnknown::iid, names, 1, 0, &dispid));
}

// The property's value converted to vt; false when it cannot be read or converted.
bool GetProperty(IDispatch& object, const std::string& name, VARTYPE vt, COleVariant& value)
{
  DISPID dispid = 0;
  if (!Dispid(object, name, dispid))
    return false;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  COleVariant result;
  if (FAILED(object.Invoke(dispid, IUnknown::iid, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)) ||
      FAILED(result.ChangeType(vt)))
    return false;
  // Assigned only after both the read and the conversion worked, so a failure leaves the caller's
  // value alone.
  value = std::move(result);
  return true;
}

void PutProperty(IDispatch& object, const std::string& name, const COleVariant& value)
{
  DISPID dispid = 0;
  if (!Dispid(object, name, dispid))
    return;
  // The argument array is not const, so the call gets a copy. A property put must also name its
  // one argument DISPID_PROPERTYPUT, which the params below do.
  COleVariant argument(value);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &named, 1, 1};
  object.Invoke(dispid, IUnknown::iid, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

bool SameValue(const VARIANT& a, const VARIANT& b)
{
  if (a.vt != b.vt)
    return false;
  switch (a.vt) {
  case VT_I2:
    return a.iVal == b.iVal;
  case VT_R4:
    return a.fltVal == b.fltVal;
  default:
    return a.boolVal == b.boolVal;
  }
}

}  // namespace

COlePropertyPage::~COlePropertyPage()
{
  SetObjects({});
}

void COlePropertyPage::SetObjects(const std::vector<IDispatch*>& objects)
{
  // The new references are taken before the old ones are released, so an object in both lists
  // cannot drop to a count of zero in between. The pointers must not be null.
  for (IDispatch* object : objects)
    object->AddRef();
  for (IDispatch* object : m_objects)
    object->Release();
  m_objects = objects;
}

bool COlePropertyPage::UpdateData(IDialogFields& dialog, bool save)
{
  CDataExchange dx(dialog, save);
  // A fill records the bindings afresh, and without this they would pile up with each one. A save
  // keeps them, because they hold the values to compare with.
  if (!save)
    m_bindings.clear();
  DoDataExchange(dx);
  m_failedField = dx.FailedId();
  return !dx.Failed();
}

COleVariant COlePropertyPage::MemberValue(const Binding& binding)
{
  switch (binding.vt) {
  case VT_I2:
    return COleVariant(*static_cast<SHORT*>(binding.member));
  case VT_R4:
    return COleVariant(*static_cast<float*>(binding.member));
  default:
    return COleVariant(*static_cast<BOOL*>(binding.member) != 0);
  }
}

void COlePropertyPage::Bind(CDataExchange& dx, const char* property, VARTYPE vt, void* member)
{
  // The bindings are recorded while filling, so a save leaves them and the member as they are.
  if (dx.m_bSaveAndValidate)
    return;
  Binding binding{property, vt, member, {}};
  COleVariant value;
  if (!m_objects.empty() && GetProperty(*m_objects.front(), property, vt, value)) {
    switch (vt) {
    case VT_I2:
      *static_cast<SHORT*>(member) = value.iVal;
      break;
    case VT_R4:
      *static_cast<float*>(member) = value.fltVal;
      break;
    default:
      *static_cast<BOOL*>(member) = value.boolVal != VARIANT_FALSE ? 1 : 0;
    }
  }
  // Taken from the member rather than from the property, so there is a value to compare with even
  // when there is no object or the read failed. If EditorWindowLeft reads 10 and the user enters
  // 21, the save finds 21 against 10 and puts 21 on every object.
  binding.filled = MemberValue(binding);
  m_bindings.push_back(std::move(binding));
}

void COlePropertyPage::DDP_Text(CDataExchange& dx, UINT, SHORT& member, const char* property)
{
  Bind(dx, property, VT_I2, &member);
}

void COlePropertyPage::DDP_Text(CDataExchange& dx, UINT, float& member, const char* property)
{
  Bind(dx, property, VT_R4, &member);
}

void COlePropertyPage::DDP_Check(CDataExchange& dx, UINT, BOOL& member, const char* property)
{
  Bind(dx, property, VT_BOOL, &member);
}

void COlePropertyPage::DDP_PostProcessing(CDataExchange& dx)
{
  // Has to come after the last field of the exchange, since only then is it known that none
  // failed. Members parsed before a failed field keep their new values and still differ from the
  // recorded ones, so the next good save writes them.
  if (!dx.m_bSaveAndValidate || dx.Failed())
    return;
  for (Binding& binding : m_bindings) {
    COleVariant value = MemberValue(binding);
    if (SameValue(value, binding.filled))
      continue;
    for (IDispatch* object : m_objects)
      PutProperty(*object, binding.property, value);
    // Makes the written value the new base, so a second save without a fill writes only later
    // changes.
    binding.filled = std::move(value);
  }
}
