#pragma once
// A module loaded into this process by path, with its four exported entry points.

#include "com/interfaces/IUnknown.h"

#include <filesystem>
#include <memory>
#include <string>

class ServerModule {
public:
  // Loads the module at an absolute path (a relative one is taken from the current folder, never
  // searched for). Null with the reason in error when it cannot be loaded, is cut short (checked
  // before the loader maps it) or lacks an entry point.
  static std::shared_ptr<ServerModule> Load(const std::filesystem::path& path, std::string& error);
  ~ServerModule();
  ServerModule(const ServerModule&) = delete;
  ServerModule& operator=(const ServerModule&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object) const
  {
    return getClassObject_(clsid, riid, object);
  }
  HRESULT CanUnloadNow() const { return canUnloadNow_(); }
  HRESULT RegisterServer() const { return registerServer_(); }
  HRESULT UnregisterServer() const { return unregisterServer_(); }
  // Why the module's last RegisterServer or UnregisterServer on this thread failed, when the module
  // tells (its optional DllRegistrationError export); else empty.
  std::string RegistrationError() const;
  // Another function the module exports by that name; null when it exports none.
  void* Symbol(const char* name) const;

private:
  ServerModule() = default;

  std::filesystem::path path_;
  void* handle_ = nullptr;
  HRESULT (*getClassObject_)(REFCLSID, REFIID, void**) = nullptr;
  HRESULT (*canUnloadNow_)() = nullptr;
  HRESULT (*registerServer_)() = nullptr;
  HRESULT (*unregisterServer_)() = nullptr;
  const char* (*registrationError_)() = nullptr;
};
