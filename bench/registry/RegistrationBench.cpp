// Registering and unregistering the control module in a registry that already holds 10,000 keys, as a
// user's registry grows: the module is loaded once and each round starts from the same registry file.
// $QUENDA_BENCH_MODULE names another build of the module to compare with.

#include "com/interfaces/HResult.h"
#include "registry/RegistryStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 10000;

// The folders, the seed registry and the loaded module, made once; null entry points when the module
// cannot be loaded.
class Fixture {
public:
  Fixture()
  {
    folder = fs::temp_directory_path() / ("quenda-registration-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    registry = folder / "registry.reg";
    seed = folder / "seed.reg";
    RegistryStore(seed).Update([](RegTree& tree) {
      for (int i = 0; i < kKeys; ++i)
        tree.SetValue(HKEY_CURRENT_USER, "Software\\Bench\\Key" + std::to_string(i), "Value",
                      RegValue::String("entry " + std::to_string(i)));
      return true;
    });
    for (const char* name : {"QUENDA_USER_APPDATA", "QUENDA_LOCAL_APPDATA", "QUENDA_COMMON_APPDATA"})
      ::setenv(name, folder.c_str(), 1);
    ::setenv("QUENDA_REGISTRY_FILE", registry.c_str(), 1);
    ::setenv("QUENDA_PROGRAM_DIR", QUENDA_PROGRAM_FOLDER, 1);
    const char* other = std::getenv("QUENDA_BENCH_MODULE");
    const std::string module = other ? other : QUENDA_PROGRAM_FOLDER "/libQuenda.so";
    if (void* library = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      registerServer = reinterpret_cast<HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
      unregisterServer = reinterpret_cast<HRESULT (*)()>(::dlsym(library, "DllUnregisterServer"));
    }
  }
  ~Fixture()
  {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  fs::path folder;
  fs::path registry;
  fs::path seed;  // the 10,000-key registry every round starts from
  HRESULT (*registerServer)() = nullptr;
  HRESULT (*unregisterServer)() = nullptr;
};

const Fixture& TheFixture()
{
  static const Fixture fixture;
  return fixture;
}

// One round: registering into the seed registry, or unregistering from it once registered.
void UpdateRegistry(benchmark::State& state, bool install)
{
  const Fixture& f = TheFixture();
  if (!f.registerServer || !f.unregisterServer) {
    state.SkipWithError("the module cannot be loaded");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(f.seed, f.registry, fs::copy_options::overwrite_existing);
    const bool ready = install || f.registerServer() == S_OK;
    state.ResumeTiming();
    if (!ready || (install ? f.registerServer() : f.unregisterServer()) != S_OK)
      state.SkipWithError("the registry was not updated");
  }
}

}  // namespace

BENCHMARK_CAPTURE(UpdateRegistry, Register, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(UpdateRegistry, Unregister, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
