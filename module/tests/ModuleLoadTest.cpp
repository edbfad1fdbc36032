// Loads the control module the way a host does: unloads it and loads it again, and creates a class of
// each subsystem library it links, in a child process so that the test program's own state is never at
// stake; and has hosts that return from main with the module loaded exit cleanly. What start-up
// installed is asked of the tests' build of the module, libQuendaProbed.so, through its probes; the
// shipped libQuenda.so exports none.

#include "com/interfaces/HResult.h"
#include "com/interfaces/IClassFactory.h"
#include "com/interfaces/IDispatch.h"
#include "com/modules/ServerModule.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The current Standard control of the module.
constexpr CLSID kStandardControl{0x80D168B6, 0x1975, 0x4BF7, {0xB7, 0x3D, 0x85, 0x4B, 0x71, 0x8C, 0xE5, 0x00}};
// Its automation object.
constexpr CLSID kAutomationObject{0xDA06523A, 0xFF68, 0x4451, {0xB6, 0xD8, 0xF5, 0x8B, 0x23, 0xA2, 0x60, 0x04}};

std::string ModuleFile(const char* name)
{
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  return build ? (fs::path(build) / "module" / name).string() : std::string();
}

// The shipped module.
std::string ModulePath()
{
  return ModuleFile("libQuenda.so");
}

// The same module with the probe unit, through which a test looks at what start-up installed.
std::string ProbedModulePath()
{
  return ModuleFile("libQuendaProbed.so");
}

std::size_t Count(const std::string& text, const std::string& part)
{
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

// The child's steps; its exit status names the first that failed.
int LoadUnloadLoad(const std::string& path)
{
  for (int round = 0; round < 2; ++round) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
      return 10 + round;
    auto instanceCount = reinterpret_cast<int (*)()>(dlsym(module, "QuendaModuleInstanceCount"));
    if (!instanceCount || instanceCount() != 0)
      return 20 + round;
    if (dlclose(module) != 0)
      return 30 + round;
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD))
      return 40 + round;  // still mapped: the unload hook never ran
    // Cairo, which this program does not link, stays with its process-wide caches.
    if (!dlopen("libcairo.so.2", RTLD_NOW | RTLD_NOLOAD))
      return 50 + round;
  }
  return 0;
}

// A serial class of each subsystem library the module links, by the name archives store.
struct SubsystemClass {
  const char* library;
  const char* name;
};
constexpr SubsystemClass kSubsystemClasses[] = {
    {"quenda_core", "viColor"},
    {"quenda_geometry", "kRect"},
    {"quenda_figures", "cfPolyg"},
    {"quenda_shapes", "ksFill"},
    {"quenda_drawing", "kCmd"},
    {"quenda_drawing", "kWrkBk"},
    {"quenda_casebook", "CCasebookDoc"},
    {"quenda_control", "ZQT6CtlStd"},
    {"quenda_shapes_symbols", "kCustomListColl"},
    {"quenda_structures", "scStructure"},
    {"quenda_structures", "kCircuit"},
    {"quenda_structures", "kCtrSeg"},
    {"quenda_structures", "kCtrTop"},
    {"quenda_spell", "CSpellDictionaryUser"},
    {"quenda_spell", "CSpellDictionaryCustom"},
};

// The child's steps; its exit status is 1 + the index of the first class the module cannot create,
// 50 when it creates a class that does not exist, 60 + a load failure.
int CreateEachSubsystemClass(const std::string& path)
{
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return 60;
  auto creates = reinterpret_cast<int (*)(const char*)>(dlsym(module, "QuendaCreatesClass"));
  if (!creates)
    return 61;
  int failed = 0;
  for (std::size_t i = 0; i < std::size(kSubsystemClasses) && !failed; ++i)
    if (creates(kSubsystemClasses[i].name) != 1)
      failed = 1 + static_cast<int>(i);
  if (!failed && (creates("NoSuchClass") != 0 || creates(nullptr) != 0))
    failed = 50;
  return dlclose(module) == 0 ? failed : 62;
}

// The child's steps; its exit status is 0 when the module counts one control while a Standard control
// made through its class factory lives and none after its release, 80 + the step that failed.
int CountControlsThroughTheFactory(const std::string& path)
{
  std::string error;
  const std::shared_ptr<ServerModule> module = ServerModule::Load(path, error);
  if (!module)
    return 80;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  auto instanceCount = handle ? reinterpret_cast<int (*)()>(dlsym(handle, "QuendaModuleInstanceCount")) : nullptr;
  if (!instanceCount)
    return 81;
  IClassFactory* factory = nullptr;
  if (module->GetClassObject(kStandardControl, IClassFactory::iid, reinterpret_cast<void**>(&factory)) != S_OK)
    return 82;
  IUnknown* control = nullptr;
  const HRESULT created = factory->CreateInstance(nullptr, IDispatch::iid, reinterpret_cast<void**>(&control));
  factory->Release();
  if (created != S_OK)
    return 83;
  const int whileAlive = instanceCount();
  control->Release();
  const int afterRelease = instanceCount();
  dlclose(handle);
  return whileAlive != 1 ? 84 : afterRelease != 0 ? 85 : 0;
}

// The child's steps; its exit status is 0 when the module may not be unloaded while an automation
// object made through its class factory lives and may be after its release, 90 + the step that failed.
int HoldTheModuleWithTheAutomationObject(const std::string& path)
{
  std::string error;
  const std::shared_ptr<ServerModule> module = ServerModule::Load(path, error);
  if (!module)
    return 90;
  IClassFactory* factory = nullptr;
  if (module->GetClassObject(kAutomationObject, IClassFactory::iid, reinterpret_cast<void**>(&factory)) != S_OK)
    return 91;
  IUnknown* object = nullptr;
  const HRESULT created = factory->CreateInstance(nullptr, IDispatch::iid, reinterpret_cast<void**>(&object));
  factory->Release();
  if (created != S_OK)
    return 92;
  const HRESULT whileAlive = module->CanUnloadNow();
  object->Release();
  const HRESULT afterRelease = module->CanUnloadNow();
  return whileAlive != S_FALSE ? 93 : afterRelease != S_OK ? 94 : 0;
}

// The child's steps; its exit status is 0 when the first control's start-up made the document manager,
// whose closing of all documents leaves the module held while the control lives and free after its
// release; 100 + the step that failed.
int CloseAllDocumentsWithALiveControl(const std::string& path)
{
  std::string error;
  const std::shared_ptr<ServerModule> module = ServerModule::Load(path, error);
  if (!module)
    return 100;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  auto probe = handle ? reinterpret_cast<int (*)(const char*)>(dlsym(handle, "QuendaProbe")) : nullptr;
  if (!probe)
    return 101;
  const auto installed = [probe] { return probe("document manager"); };
  const auto closeAll = [probe] { return probe("close all documents"); };
  if (installed() != 0)
    return 102;
  IClassFactory* factory = nullptr;
  if (module->GetClassObject(kStandardControl, IClassFactory::iid, reinterpret_cast<void**>(&factory)) != S_OK)
    return 103;
  IUnknown* control = nullptr;
  const HRESULT created = factory->CreateInstance(nullptr, IDispatch::iid, reinterpret_cast<void**>(&control));
  factory->Release();
  if (created != S_OK)
    return 104;
  const int made = installed();
  const int closed = closeAll();
  const HRESULT whileAlive = module->CanUnloadNow();
  control->Release();
  const HRESULT afterRelease = module->CanUnloadNow();
  dlclose(handle);
  return made != 1 ? 105 : closed != 1 ? 106 : whileAlive != S_FALSE ? 107 : afterRelease != S_OK ? 108 : 0;
}

// The child's steps; its exit status is 0 when load made the spelling library's spell manager, which
// checks no word until the first control starts it and then finds a misspelling with the program's
// dictionary; 120 + the step that failed.
int StartSpellCheckingWithTheFirstControl(const std::string& path)
{
  std::string error;
  const std::shared_ptr<ServerModule> module = ServerModule::Load(path, error);
  if (!module)
    return 120;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  auto probe = handle ? reinterpret_cast<int (*)(const char*)>(dlsym(handle, "QuendaProbe")) : nullptr;
  if (!probe)
    return 121;
  if (probe("spell manager") != 1)
    return 122;
  if (probe("spell checking") != 0)
    return 123;
  IClassFactory* factory = nullptr;
  if (module->GetClassObject(kStandardControl, IClassFactory::iid, reinterpret_cast<void**>(&factory)) != S_OK)
    return 124;
  IUnknown* control = nullptr;
  const HRESULT created = factory->CreateInstance(nullptr, IDispatch::iid, reinterpret_cast<void**>(&control));
  factory->Release();
  if (created != S_OK)
    return 125;
  const int checking = probe("spell checking");
  control->Release();
  dlclose(handle);
  return checking == 1 ? 0 : 126;
}

// The child's steps: loads the module and asks its probe `name`, whose answer `judge` turns into a
// status (0 when as expected); 72 + a load failure, 73 when the module has no probes.
template <class Judge>
int JudgeProbeAfterLoad(const std::string& path, const char* name, Judge judge)
{
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return 72;
  auto probe = reinterpret_cast<int (*)(const char*)>(dlsym(module, "QuendaProbe"));
  if (!probe)
    return 73;
  const int status = judge(probe(name));
  return dlclose(module) == 0 ? status : 74;
}

// 0 when the loaded module's probe `name` finds what start-up installed acting as it should, 70 when
// not (module/probes/ProbeTable.cpp says what each probe looks at).
int ProbeAfterLoad(const std::string& path, const char* name)
{
  return JudgeProbeAfterLoad(path, name, [](int installed) { return installed == 1 ? 0 : 70; });
}

// 0 when the loaded module counts no open casebook (it has no document template), 70 when it has no
// count installed, 71 for any other count.
int CountOpenDocumentsAfterLoad(const std::string& path)
{
  return JudgeProbeAfterLoad(path, "open documents", [](int open) { return open == 0 ? 0 : open == -1 ? 70 : 71; });
}

// A .bmp file of a 4 by 2 24-bit bitmap, its rows zero.
void WriteBmpFile(const fs::path& path)
{
  constexpr std::uint32_t kRowBytes = 12;  // 4 pixels of 3 bytes
  std::vector<unsigned char> file(14 + 40 + 2 * kRowBytes, 0);
  const auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      file[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(0, 0x4D42, 2);  // "BM"
  put(2, static_cast<std::uint32_t>(file.size()), 4);
  put(10, 54, 4);  // the rows follow the headers
  put(14, 40, 4);
  put(18, 4, 4);
  put(22, 2, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
}

// The child's steps; its exit status is 0 when the loaded module's bitmap-shape loader makes a shape of
// a .bmp file and none of a missing file, 70 when it makes no shape of the file, 71 when it makes one of
// the missing file, 75 when no loader is registered; 72 + a load failure.
int LoadBitmapShapesAfterLoad(const std::string& path, const fs::path& folder)
{
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return 72;
  auto loads = reinterpret_cast<int (*)(const char*, int, int)>(dlsym(module, "QuendaLoadsBitmapShape"));
  if (!loads)
    return 73;
  WriteBmpFile(folder / "chk1sm.bmp");
  const int file = loads((folder / "chk1sm.bmp").c_str(), 4, 2);
  const int missing = loads((folder / "chk2sm.bmp").c_str(), 4, 2);
  const int status = file == -1 ? 75 : file != 1 ? 70 : missing != 0 ? 71 : 0;
  return dlclose(module) == 0 ? status : 74;
}

// 0 when the loaded module's exported C function converts an MGRS reference (to radians near
// 38.889463 and -77.035242 degrees), 70 when it does not; 72 + a load failure.
int ConvertMgrsAfterLoad(const std::string& path)
{
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return 72;
  auto convert = reinterpret_cast<long (*)(const char*, double*, double*)>(dlsym(module, "Convert_MGRS_To_Geodetic"));
  if (!convert)
    return 73;
  double latitude = 0;
  double longitude = 0;
  const bool converted = convert("18SUJ2348306479", &latitude, &longitude) == 0 && latitude > 0.67874 &&
                         latitude < 0.67876 && longitude > -1.34453 && longitude < -1.34451;
  return dlclose(module) == 0 ? (converted ? 0 : 70) : 74;
}

// 0 when the loaded module exports all eight MGRS functions and converts a position to a reference and
// back, and to UTM and back; 70 when one is missing, 71 when a conversion fails, 72 + a load failure.
int ConvertMgrsBothWaysAfterLoad(const std::string& path)
{
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return 72;
  for (const char* name :
       {"Convert_Geodetic_To_MGRS", "Convert_MGRS_To_Geodetic", "Convert_MGRS_To_UPS", "Convert_MGRS_To_UTM",
        "Convert_UPS_To_MGRS", "Convert_UTM_To_MGRS", "Get_MGRS_Parameters", "Set_MGRS_Parameters"})
    if (!dlsym(module, name)) {
      dlclose(module);
      return 70;
    }
  auto toMgrs = reinterpret_cast<long (*)(double, double, long, char*)>(dlsym(module, "Convert_Geodetic_To_MGRS"));
  auto toGeodetic =
      reinterpret_cast<long (*)(const char*, double*, double*)>(dlsym(module, "Convert_MGRS_To_Geodetic"));
  auto toUtm =
      reinterpret_cast<long (*)(const char*, long*, char*, double*, double*)>(dlsym(module, "Convert_MGRS_To_UTM"));
  auto fromUtm =
      reinterpret_cast<long (*)(long, char, double, double, long, char*)>(dlsym(module, "Convert_UTM_To_MGRS"));
  char reference[16] = "";
  char again[16] = "";
  double latitude = 0;
  double longitude = 0;
  long zone = 0;
  char hemisphere = 0;
  double easting = 0;
  double northing = 0;
  // 38.8895 N, 77.0352 W in radians.
  const bool converted =
      toMgrs(0.678755, -1.344518, 5, reference) == 0 && toGeodetic(reference, &latitude, &longitude) == 0 &&
      std::fabs(latitude - 0.678755) < 1e-6 && std::fabs(longitude + 1.344518) < 1e-6 &&
      toUtm(reference, &zone, &hemisphere, &easting, &northing) == 0 && zone == 18 && hemisphere == 'N' &&
      fromUtm(zone, hemisphere, easting, northing, 5, again) == 0 && std::string(again) == reference;
  return dlclose(module) == 0 ? (converted ? 0 : 71) : 74;
}

// 0 when the window toolkit stays loaded after the module that brought it is unloaded; 70 when it
// went with the module, 72 + a load failure.
int ToolkitStaysAfterUnload(const std::string& path)
{
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return 72;
  if (dlclose(module) != 0)
    return 74;
  return dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD) ? 0 : 70;
}

// The child's steps; its exit status is 0 when the shipped module exports the functions hosts call and
// no probe, 60 + the index of a missing host function, 80 + the index of a probe it exports, 98 + a
// load failure.
int ExportsNoProbe(const std::string& path)
{
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module)
    return 98;
  const char* const hostFunctions[] = {"QuendaModuleInstanceCount", "QuendaOpenPdfPageTarget", "QuendaAddFilePrinter",
                                       "QuendaClosePrinterContext"};
  const char* const probes[] = {"QuendaProbe", "QuendaCreatesClass", "QuendaLoadsBitmapShape"};
  int status = 0;
  for (std::size_t i = 0; i < std::size(hostFunctions) && status == 0; ++i)
    if (!dlsym(module, hostFunctions[i]))
      status = 60 + static_cast<int>(i);
  for (std::size_t i = 0; i < std::size(probes) && status == 0; ++i)
    if (dlsym(module, probes[i]))
      status = 80 + static_cast<int>(i);
  return dlclose(module) == 0 ? status : 99;
}

// Runs `step` in a child process with its per-user folder in `folder` and the build's program folder,
// where a control's start-up finds its profile and language library; the child's exit status, or
// -1 when it died by a signal.
template <class Step>
int InChild(const fs::path& folder, Step step)
{
  const pid_t child = fork();
  if (child == 0) {
    for (const char* name : {"QUENDA_USER_APPDATA", "QUENDA_LOCAL_APPDATA", "QUENDA_COMMON_APPDATA"})
      setenv(name, folder.c_str(), 1);
    setenv("QUENDA_PROGRAM_DIR", (fs::path(ModulePath()).parent_path().parent_path() / "program").c_str(), 1);
    _exit(step());
  }
  int status = 0;
  if (child == -1 || waitpid(child, &status, 0) != child)
    return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ModuleLoadTest, CreatesAClassOfEachSubsystemByName)
{
  const std::string path = ProbedModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  const int status = InChild(folder.Path(), [&] { return CreateEachSubsystemClass(path); });
  if (status >= 1 && status <= static_cast<int>(std::size(kSubsystemClasses))) {
    FAIL() << "no " << kSubsystemClasses[status - 1].name << " of " << kSubsystemClasses[status - 1].library;
  }
  EXPECT_EQ(status, 0);
}

// The generators are programs of their own: none of their classes is linked into the module.
TEST(ModuleLoadTest, TheModuleHoldsNoGeneratorClass)
{
  const ProgramRun symbols = RunProgram({"nm", "-C", ModulePath()}, std::chrono::seconds(120));
  ASSERT_EQ(symbols.status, 0);
  ASSERT_NE(symbols.output.find("Quenda"), std::string::npos) << "nm listed the module's symbols";
  EXPECT_EQ(symbols.output.find("FormItemInfoCls"), std::string::npos);
  EXPECT_EQ(symbols.output.find("generators::"), std::string::npos);
}

TEST(ModuleLoadTest, AStandardControlCountsWhileItLives)
{
  const std::string path = ModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return CountControlsThroughTheFactory(path); }), 0);
}

TEST(ModuleLoadTest, TheAutomationObjectKeepsTheModuleLoaded)
{
  const std::string path = ModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return HoldTheModuleWithTheAutomationObject(path); }), 0);
}

TEST(ModuleLoadTest, TheFirstControlMakesTheDocumentManagerWhoseCloseKeepsLiveControlsLoaded)
{
  const std::string path = ProbedModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return CloseAllDocumentsWithALiveControl(path); }), 0);
}

TEST(ModuleLoadTest, TheFirstControlStartsTheSpellingLibrarysManager)
{
  const std::string path = ProbedModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return StartSpellCheckingWithTheFirstControl(path); }), 0);
}

TEST(ModuleLoadTest, StartUpInstallsTheOpenDocumentCount)
{
  const std::string path = ProbedModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return CountOpenDocumentsAfterLoad(path); }), 0);
}

// One start-up install: the probe that finds it acting as it should, and the case's name.
struct StartUpCase {
  const char* name;
  const char* probe;
};

void PrintTo(const StartUpCase& startUp, std::ostream* out)
{
  *out << '"' << startUp.probe << '"';
}

constexpr StartUpCase kStartUpCases[] = {
    {"InstallsThePointDialogAsThePointEditor", "point editor"},
    {"MakesClosedFiguresIntoClosedFigureShapes", "closed shapes"},
    {"MakesLineShapes", "line shapes"},
    {"MakesCallouts", "callouts"},
    {"InstallsTheFillXml", "fill xml"},
    {"InstallsTheOpenFilePrompt", "open file prompt"},
    {"InstallsTheLinkedItems", "linked items"},
    {"MakesCraters", "craters"},
    {"MakesLinearSymbols", "linear symbols"},
    {"MakesStripeFigures", "streets"},
    {"MakesTheStreetLayerWithItsServices", "street layer"},
    {"MakesSymbolShapes", "symbol shapes"},
    {"InstallsTheImageServices", "image services"},
    {"GivesFileTypesTheDesktopsNamesAndIcons", "file types"},
    {"MakesIconsNavigationItemsAndLinkSymbols", "symbol kinds"},
    {"InstallsTheSymbolLibrary", "symbol library"},
    {"GivesTheMapLayerTheAttachmentToolsHost", "attachment tools host"},
    {"MakesTheCameraManager", "camera manager"},
    {"CountsCamerasThroughTheManagerAndStopsItsThreadAtUnload", "camera count"},
    {"MakesThePictureToolPanelsTheAttachmentToolsPages", "attachment tool pages"},
    {"InstallsTheTemplateLibrary", "template library"},
    {"InstallsTheRibbonSettings", "ribbon settings"},
    {"InstallsTheBackstagePages", "backstage pages"},
    {"BuildsAFrameWhoseBackstageCarriesTheFourPages", "backstage frame pages"},
    {"MakesArticulatedSymbols", "articulated symbols"},
    {"MakesWallsAndStructures", "structures"},
    {"MakesTheDoorsAndWindowsOfTheStructuresDrops", "openings"},
    {"MakesFormLayoutLinesAndTagsAndTheirRecalculation", "form layouts"},
    {"RegistersTheShapeCommandKinds", "shape commands"},
    {"InstallsTheWindowProvidersThatAnswerHeadlessWithoutTheToolkit", "window providers"},
    {"MakesTheZerurizCacheTheSourceOfNewFormRows", "zeruriz row source"},
    {"InstallsThePrintToScaleEngine", "print to scale engine"},
    {"InstallsTheFieldMeasurementShapes", "field measurement"},
    {"InstallsTheStationLineSheet", "station line sheet"},
    {"InstallsTheTriangulationPointsDialog", "triangulation points"},
    {"GivesTheDiagramEditorItsPrintToScaleDialog", "print to scale dialog"},
    {"InstallsTheTemplateSelectionDialog", "template select dialog"},
    {"InstallsTheTemplatePropertiesDialogAndTheStartPanel", "template windows"},
    {"InstallsTheWorkbookImportZerurizAndTheCaseDataOfConversions", "workbook import"},
    {"HandsTheMaintenanceConsoleItsBatchJobs", "maintenance batches"},
    {"GivesCasebooksTheGlobalsZerurizList", "zeruriz list"},
    {"InstallsTheFormServices", "form services"},
    {"InstallsTheFormEditorDialogs", "form editor dialogs"},
    {"MakesTheLuaEngineWithoutAState", "lua engine"},
    {"InstallsTheSecretStore", "secret store"},
    {"InstallsTheSvgWritersAndTheLibraryExports", "svg writers"},
    {"GivesTheMapLayerPageItsGeocodersAndUrlParser", "map page geocoding"},
    {"GivesTheSpellManagerItsOptionsSheet", "spell windows"},
    {"GivesTheSpellCheckingEditsTheirSpellingDialog", "spell check dialog"},
    {"InstallsThePatternNamesAndTheStreetPanelsSpinner", "shell controls"},
    {"GivesTheFrameThePropertiesBarShowingAnIntersectionsPanel", "properties bar"},
    {"InstallsTheImageShape", "image shape"},
    {"GivesTheFrameTheWebDiagramEditorView", "web editor view"},
    {"GivesTheFrameTheMapView", "map view"},
    {"GivesTheFrameTheFormEntryView", "form entry view"},
    {"GivesTheFrameTheRichTextView", "rich text view"},
    {"GivesTheFrameTheEvidenceView", "evidence view"},
    {"InstallsThePdfOutput", "pdf output"},
    {"GivesEveryProgressCallerTheProgressDialog", "progress dialog"},
    {"InstallsTheGeneralDialogsInTheirOpenersSeams", "general dialogs"},
    {"OpensTheAboutBoxAndTheSplashScreen", "about box and splash screen"},
    {"GivesTheCasebookViewsPrintTheirPrintDialog", "print dialog"},
    {"InstallsTheCasebookPrintLayout", "print layout"},
    {"InstallsThePrintSettingsText", "print settings text"},
    {"InstallsTheOptionsSheetAndTheClipboardFlush", "options sheet"},
    {"InstallsTheOptionPages", "option pages"},
    {"InstallsTheShapePropertySheet", "shape property sheet"},
    {"InstallsTheThumbnailsAndConversionSettings", "thumbnail services"},
    {"LetsNoThreadDieOfTheFileSizeLimit", "size limit in every thread"},
    {"InstallsTheDxfImporter", "dxf importer"},
    {"InstallsTheMobileArchiveImporter", "mobile archive importer"},
    {"MakesTheCasebookServerClientAndRunsTheTlsStep", "casebook cloud"},
    {"InstallsTheCaseWizard", "case wizard"},
    {"GivesTheFrameTheAddAttachmentsDialog", "attachments add dialog"},
    {"GivesTheFrameTheCaseManager", "case manager"},
};

class StartUpProbeTest : public testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpProbeTest, TheProbedModuleFindsItInstalled)
{
  const std::string path = ProbedModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return ProbeAfterLoad(path, GetParam().probe); }), 0);
}

INSTANTIATE_TEST_SUITE_P(ModuleLoadTest, StartUpProbeTest, testing::ValuesIn(kStartUpCases),
                         [](const testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.name); });

TEST(ModuleLoadTest, StartUpRegistersTheBitmapShapeLoaderOfTheCheckBoxes)
{
  const std::string path = ProbedModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return LoadBitmapShapesAfterLoad(path, folder.Path()); }), 0);
}

TEST(ModuleLoadTest, TheModuleExportsTheMgrsConversion)
{
  const std::string path = ModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return ConvertMgrsAfterLoad(path); }), 0);
}

TEST(ModuleLoadTest, TheModuleExportsTheEightMgrsFunctions)
{
  const std::string path = ModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return ConvertMgrsBothWaysAfterLoad(path); }), 0);
}

TEST(ModuleLoadTest, TheWindowToolkitStaysLoadedAfterTheModuleIsUnloaded)
{
  const std::string path = ModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return ToolkitStaysAfterUnload(path); }), 0);
}

TEST(ModuleLoadTest, TheShippedModuleExportsTheHostFunctionsAndNoProbe)
{
  const std::string path = ModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return ExportsNoProbe(path); }), 0);
}

TEST(ModuleLoadTest, AProbeOfNoSuchNameAnswersNothing)
{
  const std::string path = ProbedModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  for (const char* name : {"no such probe", "Streets", ""})
    EXPECT_EQ(
        InChild(folder.Path(),
                [&] { return JudgeProbeAfterLoad(path, name, [](int answer) { return answer == -1 ? 0 : 70; }); }),
        0)
        << name;
}

TEST(ModuleLoadTest, LoadUnloadAndLoadAgain)
{
  const std::string path = ModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  const TempFolder folder("quenda-module");
  EXPECT_EQ(InChild(folder.Path(), [&] { return LoadUnloadLoad(path); }), 0);

  std::string logs;
  const fs::path logFolder = folder / "Hembrix" / "Moravel 6" / "ActiveX" / "logs";
  for (const auto& entry : fs::directory_iterator(logFolder)) {
    std::ifstream in(entry.path());
    logs.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(Count(logs, "Log initialized at   : "), 2u) << logs;
  EXPECT_EQ(Count(logs, "] InitInstance complete\n"), 2u) << logs;
  EXPECT_EQ(Count(logs, "Application          : Quenda\n"), 2u) << logs;
  const std::string dashes(80, '-');
  EXPECT_EQ(Count(logs, "] VersionInfo: \n" + dashes + "\nCompanyName = Hembrix\nFileDescription = "), 2u)
      << "the module's own version record, between the dash lines";
  EXPECT_EQ(Count(logs, "\nOriginalFilename = libQuenda.so\nProductName = Moravel\nProductVersion = "), 2u) << logs;
}

// A host that returns from main (the module's teardown then runs at exit, after the host's own
// objects), with and without a window opened in the process, and with the module unloaded first.
TEST(ModuleExitTest, HostsReturningFromMainExitCleanly)
{
  const std::string build = std::getenv("QUENDA_BUILD_DIR") ? std::getenv("QUENDA_BUILD_DIR") : "";
  ASSERT_TRUE(fs::exists(ModulePath())) << ModulePath();
  const bool display = std::getenv("DISPLAY") != nullptr;
  struct Case {
    const char* name;
    std::vector<std::string> options;
    bool window;
  };
  const Case cases[] = {
      {"module still loaded", {}, false},
      {"module unloaded first", {"--unload"}, false},
      {"window opened, module still loaded", {"--window", QUENDA_WX_PROBE}, true},
      {"window opened, module unloaded first", {"--window", QUENDA_WX_PROBE, "--unload"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.window && !display) {
      ADD_FAILURE() << "no display: run the tests under xvfb-run";
      continue;
    }
    const TempFolder temp("quenda-exit");
    const std::string folder = temp.Path().string();
    std::vector<std::string> args{QUENDA_MODULE_EXIT_HOST, ModulePath()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      for (const char* name : {"QUENDA_USER_APPDATA", "QUENDA_LOCAL_APPDATA", "QUENDA_COMMON_APPDATA"})
        setenv(name, folder.c_str(), 1);
      setenv("QUENDA_REGISTRY_FILE", (fs::path(folder) / "registry.reg").c_str(), 1);
      setenv("QUENDA_PROGRAM_DIR", (fs::path(build) / "program").c_str(), 1);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the host died by signal " << WTERMSIG(status);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }
}

}  // namespace
