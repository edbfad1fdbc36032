/*
 * Carries out the script's operations on COM objects held by variable name, printing results and
 * failures to one stream. Call, Get and Set go through Invoke, which finds the object, turns the
 * tokens into variants, resolves the member and reports the outcome. Objects and printing targets
 * live in two separate maps, so one name may be used in both. The object records hold raw
 * interface pointers that are released by hand, so pages and event connections must be taken down
 * before the object's own reference goes. Printing works through functions that are looked up in
 * the module serving an object's class.
 */
#include "HostSession.h"

#include "CEventSink.h"
#include "HostArgument.h"
#include "PaperSize.h"
#include "ValueText.h"
#include "com/interfaces/HResult.h"
#include "com/interfaces/ITypeInfo.h"
#include "com/modules/ComClient.h"
#include "com/modules/ServerModule.h"
#include "com/propertybags/CPropertyBag.h"
#include "com/propertybags/PropertyBagText.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"
#include "registry/RegError.h"
#include "registry/RegistryStore.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// The text's UTF-8 bytes.
std::vector<BYTE> TextBytes(BSTR text)
{
  const std::string utf8 = Utf8FromBstr(text);
  return std::vector<BYTE>(utf8.begin(), utf8.end());
}

// The type information of the class's default event interface, or null.
ITypeInfo* DefaultEvents(IDispatch* dispatch)
{
  // Class information is optional for an object, so a failure on the way gives null rather than an
  // error. A non-null result is a reference that the caller releases.
  IProvideClassInfo* provider = nullptr;
  if (FAILED(QueryInterfaceOf(dispatch, &provider)))
    return nullptr;
  ITypeInfo* classInfo = nullptr;
  const HRESULT hr = provider->GetClassInfo(&classInfo);
  provider->Release();
  if (FAILED(hr))
    return nullptr;
  ITypeInfo* events = nullptr;
  const TYPEATTR* attr = nullptr;
  if (SUCCEEDED(classInfo->GetTypeAttr(&attr)))
    for (UINT i = 0; i < attr->cImplTypes && !events; ++i) {
      INT flags = 0;
      // Source marks an interface the object calls out on, default marks the main one; both bits
      // must be set, so a secondary event interface is passed over.
      const INT wanted = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
      if (SUCCEEDED(classInfo->GetImplTypeFlags(i, &flags)) && (flags & wanted) == wanted)
        classInfo->GetRefTypeInfoOfImplType(i, &events);
    }
  classInfo->Release();
  return events;
}

// Why the registry file cannot be read, as its reader reports it.
std::string RegistryProblem()
{
  // Reads the registry again just to obtain the exception's text, since the HRESULT that led here
  // carries none. The last line serves when this second read succeeds.
  try {
    RegistryStore(RegistryStore::DefaultPath()).Read();
  } catch (const RegistryError& e) {
    return e.what();
  }
  return "the registry cannot be read";
}

// Property-bag files hold a control's design-time settings: a few hundred bytes. Anything much
// larger is no such file and is not read.
constexpr std::uintmax_t kMaxPropertyFileBytes = 1 << 20;

}  // namespace

HostSession::~HostSession()
{
  // CloseTarget erases the entry before it closes the target, so this loop ends even when a close
  // fails.
  while (!targets_.empty())
    CloseTarget(targets_.begin()->first);
  for (auto& [name, object] : objects_) {
    ClosePages(object);
    Disconnect(object);
    object.dispatch->Release();
  }
  objects_.clear();
  // Comes last because a module can be unloaded only once the references into it are gone.
  CoFreeUnusedLibraries();
}

bool HostSession::Fail(HRESULT hr, const std::string& what)
{
  // The constant false lets a caller report and leave in one statement.
  out_ << "error " << HResultText(hr) << ": " << what << std::endl;
  return false;
}

HostSession::Object* HostSession::Find(const std::string& variable)
{
  // The pointer returned stays valid while other variables are added, as map entries do not move,
  // but not past a Release of this variable. On null the failure has already been printed.
  const auto it = objects_.find(variable);
  if (it == objects_.end()) {
    Fail(E_INVALIDARG, "no object named " + variable);
    return nullptr;
  }
  return &it->second;
}

bool HostSession::Create(const std::string& variable, const std::string& progId)
{
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(progId, &clsid);
  // An unreadable registry is told apart from a missing class, so that the message names the real
  // obstacle.
  if (hr == REGDB_E_READREGDB)
    return Fail(hr, RegistryProblem());
  if (FAILED(hr))
    return Fail(hr, progId + " is not registered");
  Object object;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid,
                        reinterpret_cast<void**>(&object.dispatch));
  if (hr == REGDB_E_READREGDB)
    return Fail(hr, RegistryProblem());
  if (FAILED(hr)) {
    const std::string reason = CoLastLoadError();
    return Fail(hr, "cannot create " + progId + (reason.empty() ? "" : " (" + reason + ")"));
  }
  // The old object under this name goes only now that the new one exists, so a failed create
  // leaves it in place. For a new name Release finds nothing, and its false is ignored.
  Release(variable);
  object.clsid = clsid;
  Connect(object);
  // The copy in the map takes over the raw references; the local record has no destructor that
  // would release them.
  objects_[variable] = object;
  return true;
}

void HostSession::Connect(Object& object)
{
  // Events are optional: when a step here fails, the object remains usable without a sink.
  ITypeInfo* events = DefaultEvents(object.dispatch);
  if (!events)
    return;
  const TYPEATTR* attr = nullptr;
  IConnectionPointContainer* container = nullptr;
  if (SUCCEEDED(events->GetTypeAttr(&attr)) && SUCCEEDED(QueryInterfaceOf(object.dispatch, &container))) {
    if (SUCCEEDED(container->FindConnectionPoint(attr->guid, &object.events))) {
      auto* sink = new CEventSink(out_, events);
      // The cookie identifies this connection to Disconnect. When Advise fails, events goes back
      // to null, which Disconnect reads as not connected.
      if (FAILED(object.events->Advise(sink, &object.cookie))) {
        object.events->Release();
        object.events = nullptr;
      }
      // Drops this function's own reference; after a successful Advise the connection point holds
      // one of its own.
      sink->Release();
    }
    container->Release();
  }
  events->Release();
}

void HostSession::Disconnect(Object& object)
{
  if (!object.events)
    return;
  // The cookie has meaning only to this connection point, so the connection ends before the
  // pointer is released.
  object.events->Unadvise(object.cookie);
  object.events->Release();
  object.events = nullptr;
}

bool HostSession::Release(const std::string& variable)
{
  const auto it = objects_.find(variable);
  if (it == objects_.end())
    return false;
  // Pages and the event connection are tied to the object, so they are undone while it is still
  // held. Erasing the entry comes last because the iterator is used until then.
  ClosePages(it->second);
  Disconnect(it->second);
  it->second.dispatch->Release();
  objects_.erase(it);
  return true;
}

bool HostSession::Resolve(Object& object, const std::string& member, DISPID& dispid)
{
  if (member.starts_with('#')) {
    const char* end = member.data() + member.size();
    // The whole rest must be a number: "#-4" gives -4, while "#" and "#12x" are refused. Whether
    // the object knows the identifier shows only when it is invoked.
    const auto [last, ec] = std::from_chars(member.data() + 1, end, dispid);
    if (ec != std::errc{} || last != end || member.size() == 1)
      return Fail(E_INVALIDARG, "malformed dispatch identifier " + member);
    return true;
  }
  // GetIDsOfNames takes pointers to mutable UTF-16 text, so the converted name is kept in a local
  // that outlives the call.
  std::u16string name = Utf16FromUtf8(member);
  LPOLESTR names[] = {name.data()};
  const HRESULT hr = object.dispatch->GetIDsOfNames(IUnknown::iid, names, 1, 0, &dispid);
  if (FAILED(hr))
    return Fail(hr, member);
  return true;
}

bool HostSession::Invoke(const std::string& variable, const std::string& member, WORD flags,
                         const std::vector<std::string>& tokens)
{
  Object* object = Find(variable);
  if (!object)
    return false;
  HostArguments arguments;
  std::string error;
  // Handles are put in before parsing, so "$t" with handle 7 is read as the integer 7. Bad
  // arguments end the operation before the object is asked anything.
  if (!ParseHostArguments(WithTargets(tokens), arguments, error))
    return Fail(E_INVALIDARG, error);
  DISPID dispid = 0;
  if (!Resolve(*object, member, dispid))
    return false;

  // DISPPARAMS expects the last argument first: 1, 2, 3 is passed as 3, 2, 1. This vector must
  // live until Invoke returns, since params only points into it.
  std::vector<COleVariant> reversed(arguments.values.rbegin(), arguments.values.rend());
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // A property put must mark its new value with the named argument DISPID_PROPERTYPUT. Set passes
  // a single token, so that value is the first entry of the array.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  COleVariant result;
  EXCEPINFO excep;
  UINT argErr = 0;
  const HRESULT hr = object->dispatch->Invoke(dispid, IUnknown::iid, 0, flags, &params,
                                              (flags & DISPATCH_PROPERTYPUT) ? nullptr : &result, &excep, &argErr);
  if (hr == DISP_E_EXCEPTION) {
    // A server may postpone filling in the details, so this must run before the code and
    // description are read.
    if (excep.pfnDeferredFillIn)
      excep.pfnDeferredFillIn(&excep);
    // A server sets either wCode or scode; a zero wCode means that the error is in scode.
    out_ << "exception " << (excep.wCode ? std::to_string(excep.wCode) : HResultText(excep.scode)) << ": "
         << Utf8FromBstr(excep.bstrDescription) << std::endl;
    ClearExcepInfo(excep);
    return false;
  }
  if (FAILED(hr)) {
    // For these codes argErr is an index into the reversed array. With three arguments, index 0 is
    // reported as argument 3 and index 2 as argument 1; an index outside the array is left out of
    // the message.
    const bool atArgument = hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW || hr == DISP_E_PARAMNOTFOUND;
    return Fail(
        hr, member + (atArgument && argErr < params.cArgs ? " (argument " + std::to_string(params.cArgs - argErr) + ")"
                                                          : ""));
  }
  if (arguments.output) {
    // A text result is written as UTF-8.
    const auto bytes =
        result.vt == VT_BSTR ? std::optional<std::vector<BYTE>>(TextBytes(result.bstrVal)) : BytesFromVariant(result);
    // Checked before the file is opened, because opening truncates it: a failed call or an
    // unsuitable result leaves an existing file as it was.
    if (!bytes)
      return Fail(DISP_E_TYPEMISMATCH, "the result of " + member + " is neither a byte array nor a text");
    std::ofstream file(*arguments.output, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // A failed open, write or flush all show in the stream's state here, so one test covers them.
    if (!file.flush())
      return Fail(E_ACCESSDENIED, "cannot write " + arguments.output->string());
    out_ << "wrote " << bytes->size() << " bytes to " << arguments.output->string() << std::endl;
    return true;
  }
  // A method without a result prints nothing, but Get prints even an empty value. Call passes two
  // flags, so it does not equal DISPATCH_PROPERTYGET here.
  if (result.vt != VT_EMPTY || flags == DISPATCH_PROPERTYGET)
    out_ << ValueText(result) << std::endl;
  return true;
}

bool HostSession::Call(const std::string& variable, const std::string& member,
                       const std::vector<std::string>& arguments)
{
  // Both flags are given because a property with arguments looks like a method call to a script;
  // the object picks the kind that the member is.
  return Invoke(variable, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments);
}

bool HostSession::Get(const std::string& variable, const std::string& member, const std::vector<std::string>& arguments)
{
  return Invoke(variable, member, DISPATCH_PROPERTYGET, arguments);
}

bool HostSession::Set(const std::string& variable, const std::string& member, const std::string& value)
{
  return Invoke(variable, member, DISPATCH_PROPERTYPUT, {value});
}

bool HostSession::OpenTarget(const std::string& variable, const std::string& objectVariable, const std::string& path)
{
  Object* object = Find(objectVariable);
  if (!object)
    return false;
  Target target;
  void* open = nullptr;
  HRESULT hr = CoGetModuleFunction(object->clsid, "QuendaOpenPdfPageTarget", target.module, &open);
  void* close = nullptr;
  // Both functions are looked up before a target is opened, so none is opened that could not be
  // closed again. The module reference is kept in the target, as its close function lives in that
  // module.
  if (SUCCEEDED(hr))
    hr = CoGetModuleFunction(object->clsid, "QuendaClosePrinterContext", target.module, &close);
  if (FAILED(hr))
    return Fail(hr, "the module of " + objectVariable + " opens no printing target");
  target.close = reinterpret_cast<int (*)(long)>(close);
  // Letter paper at 600 dpi: the sizes and resolution left to the module.
  target.handle = reinterpret_cast<long (*)(const char*, double, double, int)>(open)(path.c_str(), 0, 0, 0);
  if (target.handle == 0)
    return Fail(E_FAIL, "cannot open a printing target on " + path);
  // A target already held under this name is finished only after the new one has opened, so a
  // failed open leaves it usable.
  CloseTarget(variable);
  targets_[variable] = std::move(target);
  out_ << "target " << variable << " " << targets_[variable].handle << std::endl;
  return true;
}

bool HostSession::AddFilePrinter(const std::string& objectVariable, const std::string& name, const std::string& paper)
{
  // The paper is settled first, so an unknown one is reported even when the object is missing too.
  const std::optional<PaperSize> size = FindPaperSize(paper);
  if (!size)
    return Fail(E_INVALIDARG, "no paper size " + paper + " (letter, a4 or legal)");
  Object* object = Find(objectVariable);
  if (!object)
    return false;
  std::shared_ptr<ServerModule> module;
  void* add = nullptr;
  const HRESULT hr = CoGetModuleFunction(object->clsid, "QuendaAddFilePrinter", module, &add);
  if (FAILED(hr))
    return Fail(hr, "the module of " + objectVariable + " adds no file printer");
  // The folder is the current one at this moment, handed over as a full path.
  const std::string folder = std::filesystem::current_path().string();
  // 600 dpi: the resolution left to the module.
  if (reinterpret_cast<int (*)(const char*, const char*, double, double, int)>(add)(
          folder.c_str(), name.c_str(), size->widthInches, size->heightInches, 0) == 0)
    return Fail(E_FAIL, "cannot add the file printer " + name);
  out_ << "printer " << name << std::endl;
  return true;
}

bool HostSession::CloseTarget(const std::string& variable)
{
  const auto it = targets_.find(variable);
  if (it == targets_.end())
    return false;
  // Taken out of the map before closing, so a target whose close fails is gone and cannot be
  // closed twice. The local keeps the module reference until the call has returned.
  const Target target = std::move(it->second);
  targets_.erase(it);
  if (target.close(target.handle) == 0)
    return Fail(E_FAIL, "the printing target " + variable + " was not written");
  out_ << "closed " << variable << std::endl;
  return true;
}

std::vector<std::string> HostSession::WithTargets(const std::vector<std::string>& tokens) const
{
  std::vector<std::string> expanded;
  expanded.reserve(tokens.size());
  for (const std::string& token : tokens) {
    // An unknown name leaves the token as written, so "$x" then passes as plain text. A quoted
    // "$x" begins with the quote and is not replaced.
    const auto target = token.starts_with('$') ? targets_.find(token.substr(1)) : targets_.end();
    expanded.push_back(target == targets_.end() ? token : std::to_string(target->second.handle));
  }
  return expanded;
}

IPersistPropertyBag* HostSession::PersistenceOf(const std::string& variable)
{
  Object* object = Find(variable);
  if (!object)
    return nullptr;
  IPersistPropertyBag* persist = nullptr;
  const HRESULT hr = QueryInterfaceOf(object->dispatch, &persist);
  if (FAILED(hr))
    Fail(hr, variable + " keeps no properties");
  return persist;
}

bool HostSession::SaveProperties(const std::string& variable, const std::string& path)
{
  IPersistPropertyBag* persist = PersistenceOf(variable);
  if (!persist)
    return false;
  const PropertyBagPtr bag = NewPropertyBag();
  // The two ones ask the object to clear its dirty state and to write all its properties,
  // including those still at their defaults.
  const HRESULT hr = persist->Save(bag.get(), 1, 1);
  persist->Release();
  if (FAILED(hr))
    return Fail(hr, "cannot save the properties of " + variable);
  // The text is built whole before the file is opened, so a property without a text form does not
  // cost an existing file its contents.
  std::string text;
  if (!PropertyBagToText(*bag, text))
    return Fail(DISP_E_TYPEMISMATCH, "a property of " + variable + " has no text form");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file.flush())
    return Fail(E_ACCESSDENIED, "cannot write " + path);
  out_ << "saved " << bag->Values().size() << " properties to " << path << std::endl;
  return true;
}

bool HostSession::LoadProperties(const std::string& variable, const std::string& progId, const std::string& path)
{
  std::error_code ec;
  // The error code form reports a missing file without throwing, and the size is checked before
  // anything is read into memory.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPropertyFileBytes)
    return Fail(E_INVALIDARG, "cannot read " + path + (ec ? "" : " (too large)"));
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file && !file.eof())
    return Fail(E_INVALIDARG, "cannot read " + path);
  const PropertyBagPtr bag = NewPropertyBag();
  std::string error;
  // Parsed before Create runs, because Create replaces the object under this name: a malformed
  // file leaves the earlier object untouched.
  if (!PropertyBagFromText(text, *bag, error))
    return Fail(E_INVALIDARG, path + ": " + error);
  if (!Create(variable, progId))
    return false;
  IPersistPropertyBag* persist = PersistenceOf(variable);
  if (!persist)
    return false;
  // The new object is already in the map here, so it stays under its name even when this load
  // fails.
  const HRESULT hr = persist->Load(bag.get());
  persist->Release();
  if (FAILED(hr))
    return Fail(hr, "cannot load the properties of " + variable);
  return true;
}

void HostSession::ClosePages(Object& object)
{
  // Undoes ShowPropertyPage in reverse: the page is deactivated, then lets go of the object, then
  // is released. The list is emptied afterwards, so a second call does nothing.
  for (IPropertyPage* page : object.pages) {
    page->Deactivate();
    page->SetObjects(0, nullptr);
    page->Release();
  }
  object.pages.clear();
}

bool HostSession::ShowPropertyPage(const std::string& variable, int index)
{
  Object* object = Find(variable);
  if (!object)
    return false;
  ISpecifyPropertyPages* specify = nullptr;
  HRESULT hr = QueryInterfaceOf(object->dispatch, &specify);
  if (FAILED(hr))
    return Fail(hr, variable + " has no property pages");
  std::vector<CLSID> pages;
  hr = specify->GetPages(&pages);
  specify->Release();
  if (FAILED(hr))
    return Fail(hr, "the property pages of " + variable);
  // The list has just been fetched from the object, so the index is checked against its present
  // pages; with two pages, 0 and 1 pass.
  if (index < 0 || static_cast<std::size_t>(index) >= pages.size())
    return Fail(E_INVALIDARG, variable + " has no property page " + std::to_string(index));
  IPropertyPage* page = nullptr;
  hr = CoCreateInstance(pages[static_cast<std::size_t>(index)], nullptr, CLSCTX_INPROC_SERVER, IPropertyPage::iid,
                        reinterpret_cast<void**>(&page));
  if (FAILED(hr))
    return Fail(hr, "cannot create property page " + std::to_string(index) + " of " + variable);
  IUnknown* objects[] = {object->dispatch};
  std::string title;
  // The page gets its object before it is activated, so that it has values to show. Each later
  // step runs only if the one before succeeded, and one test below handles a failure of any of
  // them.
  hr = page->SetObjects(1, objects);
  if (SUCCEEDED(hr))
    hr = page->Activate(nullptr);
  if (SUCCEEDED(hr))
    hr = page->GetTitle(&title);
  if (FAILED(hr)) {
    // The page is told to drop the object first, so that it does not keep a reference to it after
    // this failure.
    page->SetObjects(0, nullptr);
    page->Release();
    return Fail(hr, "cannot show property page " + std::to_string(index) + " of " + variable);
  }
  // The page's reference passes to the object's list, and ClosePages releases it when the object
  // is let go.
  object->pages.push_back(page);
  out_ << "page " << title << std::endl;
  return true;
}
