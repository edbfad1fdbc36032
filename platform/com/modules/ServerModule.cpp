#include "com/modules/ServerModule.h"

#include "reslib/SharedLibraryFile.h"

#include <dlfcn.h>

std::shared_ptr<ServerModule> ServerModule::Load(const std::filesystem::path& path, std::string& error)
{
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    return nullptr;
  }
  error = SharedLibraryFileProblem(absolute);
  if (!error.empty())
    return nullptr;
  // The module stays mapped after its last release: its thread-local records (registration errors,
  // log scopes) must outlive the handle, for the sanitizers' exit scan reads every thread's dynamic
  // thread-local blocks, and an unmapped module's block is garbage to it.
  void* handle = ::dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* reason = ::dlerror();
    error = reason ? reason : absolute.string() + ": cannot be loaded";
    return nullptr;
  }
  std::shared_ptr<ServerModule> module(new ServerModule);
  module->path_ = absolute;
  module->handle_ = handle;
  auto bind = [&](const char* name, auto& function) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
    if (!function && error.empty())
      error = absolute.string() + " does not export " + name;
  };
  error.clear();
  bind("DllGetClassObject", module->getClassObject_);
  bind("DllCanUnloadNow", module->canUnloadNow_);
  bind("DllRegisterServer", module->registerServer_);
  bind("DllUnregisterServer", module->unregisterServer_);
  module->registrationError_ = reinterpret_cast<const char* (*)()>(::dlsym(handle, "DllRegistrationError"));
  return error.empty() ? module : nullptr;
}

std::string ServerModule::RegistrationError() const
{
  const char* text = registrationError_ ? registrationError_() : nullptr;
  return text ? text : "";
}

void* ServerModule::Symbol(const char* name) const
{
  return handle_ ? ::dlsym(handle_, name) : nullptr;
}

ServerModule::~ServerModule()
{
  if (handle_)
    ::dlclose(handle_);
}
