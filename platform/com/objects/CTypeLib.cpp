/*
 * Answers type information queries from a parsed library definition. CTypeLib owns the definition
 * and builds one CTypeInfo for each interface and class in it; these keep pointers into the
 * definition instead of copying it. Lookups by GUID or name return borrowed pointers, and methods
 * that hand one to a caller add a reference first. Such a reference locks the module but does not
 * control the life of the object.
 */
#include "afx/TextUtil.h"
#include "com/interfaces/GuidText.h"
#include "com/interfaces/HResult.h"
#include "com/interfaces/IDispatch.h"
#include "com/modules/ModuleLock.h"
#include "com/objects/TypeLibrary.h"
#include "com/variants/Bstr.h"

#include <algorithm>

namespace {

std::string NameText(LPOLESTR name)
{
  return name ? Utf8FromUtf16(name) : std::string();
}

}  // namespace

// Type information of one interface or class. Its references count as module locks; the object itself
// belongs to its CTypeLib.
class CTypeInfo final : public ITypeInfo {
public:
  CTypeInfo(const CTypeLib& library, const TypeInterface& iface) : library_(library), interface_(&iface)
  {
    // The member count goes into the fourth field here, while the class constructor leaves that at
    // 0 and puts its interface count into the fifth.
    attr_ = {iface.iid,
             0,
             TKIND_DISPATCH,
             static_cast<WORD>(iface.members.size()),
             0,
             library.Definition().major,
             library.Definition().minor};
    for (const TypeMember& member : iface.members) {
      Func func;
      for (const TypeParam& param : member.params) {
        func.types.push_back(param.vt);
        func.flags.push_back(param.optional ? PARAMFLAG_FOPT : 0);
      }
      const auto optional =
          std::count_if(member.params.begin(), member.params.end(), [](const auto& p) { return p.optional; });
      // A member with three parameters, one of them optional, gets the counts 3 and 1. The two
      // null pointers are filled in by the loop below.
      func.desc = {member.dispid,
                   member.kind,
                   static_cast<SHORT>(member.params.size()),
                   static_cast<SHORT>(optional),
                   member.result,
                   nullptr,
                   nullptr};
      funcs_.push_back(std::move(func));
    }
    // The pointers are set once funcs_ is complete, so they refer to the arrays of the stored
    // entries. funcs_ must not be changed afterwards.
    for (Func& func : funcs_) {
      func.desc.paramTypes = func.types.data();
      func.desc.paramFlags = func.flags.data();
    }
  }

  CTypeInfo(const CTypeLib& library, const TypeCoclass& coclass) : library_(library), coclass_(&coclass)
  {
    attr_ = {coclass.clsid,
             0,
             TKIND_COCLASS,
             0,
             static_cast<WORD>(coclass.interfaces.size()),
             library.Definition().major,
             library.Definition().minor};
  }

  HRESULT QueryInterface(REFIID riid, void** object) override
  {
    if (!object)
      return E_POINTER;
    if (riid == IUnknown::iid || riid == ITypeInfo::iid) {
      *object = static_cast<ITypeInfo*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override
  {
    // No count is kept: 2 here and 1 in Release are fixed answers, so callers can't learn from
    // them how many references exist. Each AddRef still needs its Release, or the module stays
    // locked.
    ModuleLock();
    return 2;
  }
  ULONG Release() override
  {
    ModuleUnlock();
    return 1;
  }

  HRESULT GetTypeAttr(const TYPEATTR** attr) override
  {
    // The caller gets a pointer to the member itself, which is valid as long as the library and is
    // not to be freed.
    if (!attr)
      return E_POINTER;
    *attr = &attr_;
    return S_OK;
  }

  HRESULT GetFuncDesc(UINT index, const FUNCDESC** desc) override
  {
    if (!desc)
      return E_POINTER;
    // A class has no entries in funcs_, so every index fails for it.
    if (index >= funcs_.size())
      return TYPE_E_ELEMENTNOTFOUND;
    *desc = &funcs_[index].desc;
    return S_OK;
  }

  HRESULT GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) override
  {
    if (!names || !count)
      return E_POINTER;
    *count = 0;
    const TypeMember* member = MemberOf(memid);
    if (!member)
      return TYPE_E_ELEMENTNOTFOUND;
    std::vector<std::string> all{member->name};
    // The value parameter of a property put is not listed. MemberOf returns a put only if no
    // method or get shares its dispid.
    if (member->kind != INVOKE_PROPERTYPUT)
      for (const TypeParam& param : member->params)
        all.push_back(param.name);
    for (const std::string& name : all) {
      // A short array is not an error. With maxNames 2, a member with two parameters yields its
      // own name and the first parameter, and count is 2.
      if (*count >= maxNames)
        break;
      names[(*count)++] = BstrFromUtf8(name);
    }
    return S_OK;
  }

  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* memids) override
  {
    if (!names || !memids)
      return E_POINTER;
    if (count == 0)
      return E_INVALIDARG;
    // Names that are not found keep this value. DispatchMap::GetIDsOfNames reads the first element
    // to tell an unknown member from an unknown parameter.
    std::fill(memids, memids + count, DISPID_UNKNOWN);
    const TypeMember* member = nullptr;
    const std::string wanted = NameText(names[0]);
    // A class has no members of its own, so its lookups end in DISP_E_UNKNOWNNAME.
    if (interface_)
      for (const TypeMember& m : interface_->members)
        if (TextUtil::EqualsNoCase(m.name, wanted)) {
          member = &m;
          break;
        }
    if (!member)
      return DISP_E_UNKNOWNNAME;
    memids[0] = member->dispid;
    HRESULT hr = S_OK;
    // A parameter's identifier is its position from 0, so the second parameter gets 1. The loop
    // goes on after an unknown name, which lets the remaining ones still be resolved.
    for (UINT i = 1; i < count; ++i) {
      const std::string param = NameText(names[i]);
      const auto it = std::find_if(member->params.begin(), member->params.end(),
                                   [&](const TypeParam& p) { return TextUtil::EqualsNoCase(p.name, param); });
      if (it == member->params.end() || member->kind == INVOKE_PROPERTYPUT)
        hr = DISP_E_UNKNOWNNAME;
      else
        memids[i] = static_cast<MEMBERID>(it - member->params.begin());
    }
    return hr;
  }

  HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override
  {
    std::string nameText, help;
    // DISPID_UNKNOWN asks about the interface or class itself rather than one of its members.
    if (memid == DISPID_UNKNOWN) {
      nameText = interface_ ? interface_->name : coclass_->name;
      help = interface_ ? interface_->help : coclass_->help;
    } else {
      const TypeMember* member = MemberOf(memid);
      if (!member)
        return TYPE_E_ELEMENTNOTFOUND;
      nameText = member->name;
      help = member->help;
    }
    // Each output may be null, and strings are created just for those the caller wants, who then
    // owns them.
    if (name)
      *name = BstrFromUtf8(nameText);
    if (docString)
      *docString = BstrFromUtf8(help);
    if (helpContext)
      *helpContext = 0;
    if (helpFile)
      *helpFile = nullptr;
    return S_OK;
  }

  HRESULT GetRefTypeInfoOfImplType(UINT index, ITypeInfo** info) override
  {
    if (!info)
      return E_POINTER;
    *info = nullptr;
    // Only a class lists implemented interfaces, so type information of an interface is turned
    // away at any index.
    if (!coclass_ || index >= coclass_->interfaces.size())
      return TYPE_E_ELEMENTNOTFOUND;
    *info = library_.TypeInfoOfName(coclass_->interfaces[index].interfaceName);
    (*info)->AddRef();
    return S_OK;
  }

  HRESULT GetImplTypeFlags(UINT index, INT* flags) override
  {
    if (!flags)
      return E_POINTER;
    if (!coclass_ || index >= coclass_->interfaces.size())
      return TYPE_E_ELEMENTNOTFOUND;
    *flags = coclass_->interfaces[index].flags;
    return S_OK;
  }

  const std::string& Name() const { return interface_ ? interface_->name : coclass_->name; }

private:
  // Holds a description together with the arrays that its paramTypes and paramFlags point to.
  struct Func {
    FUNCDESC desc;
    std::vector<VARTYPE> types;
    std::vector<USHORT> flags;
  };

  // The member with memid, a method or property get before a property put.
  const TypeMember* MemberOf(MEMBERID memid) const
  {
    if (!interface_)
      return nullptr;
    const TypeMember* found = nullptr;
    // If a put comes first and a get with the same dispid follows, the get replaces it. Once a
    // method or get is found, nothing replaces it.
    for (const TypeMember& m : interface_->members)
      if (m.dispid == memid && (!found || found->kind == INVOKE_PROPERTYPUT))
        found = &m;
    return found;
  }

  const CTypeLib& library_;
  // Each constructor sets one of these two pointers, and the other stays null. Code that finds
  // interface_ null may therefore use coclass_.
  const TypeInterface* interface_ = nullptr;
  const TypeCoclass* coclass_ = nullptr;
  TYPEATTR attr_{};
  std::vector<Func> funcs_;
};

// The definition is moved into its member before the loops run, because each CTypeInfo keeps a
// pointer to an element of it and reads its version. Changing those lists later would leave the
// pointers dangling.
CTypeLib::CTypeLib(TypeLibraryDefinition definition) : definition_(std::move(definition))
{
  for (const TypeInterface& iface : definition_.interfaces)
    infos_.push_back(std::make_unique<CTypeInfo>(*this, iface));
  for (const TypeCoclass& coclass : definition_.coclasses)
    infos_.push_back(std::make_unique<CTypeInfo>(*this, coclass));
}

// Defined here because destroying the owned objects needs the complete CTypeInfo, which only this
// source defines.
CTypeLib::~CTypeLib() = default;

// The result is borrowed: no reference is added, and null means no match.
ITypeInfo* CTypeLib::TypeInfoOfGuid(const GUID& guid) const
{
  for (const auto& info : infos_) {
    const TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    if (attr->guid == guid)
      return info.get();
  }
  return nullptr;
}

// Unlike member names, type names must match in case. Interfaces are searched before classes.
ITypeInfo* CTypeLib::TypeInfoOfName(std::string_view name) const
{
  for (const auto& info : infos_)
    if (info->Name() == name)
      return info.get();
  return nullptr;
}
