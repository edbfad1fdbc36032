// Casebook XML imported into a new casebook with the parts the module installs: the drawing model's
// workbook, attachment collection and custom lists, and globals whose forms folder holds a zeruriz of
// two form groups. The bytes are checked as the opener checks casebook XML (metadata, zeruriz and
// version, mobile viewports converted); then, as an XML file, they become a new casebook of that
// zeruriz (its form pages, attachments with their names, Base64 bits and annotation drawings), which is
// saved with its zeruriz master, opened again, written out as workbook XML, given new attachment GUIDs
// and its embedded zeruriz master read. The same bytes are also read as the drawing XML of a whole
// document. The last byte chooses whether the XML counts as the mobile application's.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"
#include "profile/ProfileFile.h"
#include "shapes-symbols/lists/CustomListsStartup.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<kDrawing> Page(const char* name, const char* group)
{
  auto page = std::make_unique<kDrawing>(name, kDgmScale());
  page->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
  page->SetProperty(kPropFormGroupName, group);
  page->Exec_AddLayer("Form Entry");
  return page;
}

// The folder of the zeruriz, the built casebooks, the profile and the work folder of the working files,
// set up at the first input.
struct Setup {
  FuzzScratchFile xml{"casebook.xml"};
  std::filesystem::path folder = xml.Path().parent_path();
  std::string casebook = (folder / "built.zqt").string();
  kGlobals globals;
  std::string zeruriz;

  Setup()
  {
    profile::SetApplicationProfile(folder / "app.ini");
    IniWriteString("Folders", "AppData", (folder / "work").string());
    // Globals of install folders inside the scratch folder: the forms folder holds the zeruriz.
    const std::filesystem::path program = folder / "program";
    std::filesystem::create_directories(program);
    if (globals.InitProgramResourcePaths({(program / "libQuenda.so").string(), program.string(), folder / "roaming",
                                          folder / "local", folder / "common"}) != 1)
    {
      std::fprintf(stderr, "quenda-fuzz: cannot set up the install folders\n");
      std::abort();
    }
    SetCurrentGlobals(&globals);
    std::filesystem::create_directories(globals.GetSysFldr(3));
    zeruriz = globals.GetSysFldr(3) + "/Units.brfs";
    SetZerurizListSource([this] { return &globals.GetZerurizCache(); });
    InstallZerurizFileLoader(globals);
    InstallAttachColl();
    InstallCustomLists();
    auto workbook = std::make_unique<kWrkBk>();
    workbook->Exec_AppendDrawing(Page("Page One", "Vehicle Group"));
    workbook->Exec_AppendDrawing(Page("Page Two", "Vehicle Group"));
    workbook->Exec_AppendDrawing(Page("Person", "People"));
    CCasebookDoc master(std::move(workbook));
    master.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    master.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Units.brfs");
    master.SetDocProperty(CCasebookDoc::kPropFsVersion, "2.1");
    master.SetDocProperty(5, "UnitCase");
    std::string error;
    if (!master.SaveFlatToPath(zeruriz, error)) {
      std::fprintf(stderr, "quenda-fuzz: cannot write the zeruriz: %s\n", error.c_str());
      std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Setup setup;
  XmlCursor drawingXml;
  if (drawingXml.Parse(std::string(reinterpret_cast<const char*>(data), size))) {
    CCasebookDoc document;
    document.XmlWrite(drawingXml, false);
  }

  std::string text(reinterpret_cast<const char*>(data), size);
  std::string zerurizPath;
  std::string checkError;
  int mobile = 0;
  CCasebookDoc::IsCasebookXmlReadyToImport(text, zerurizPath, mobile, checkError);

  setup.xml.Write(data, size);
  std::error_code ignored;
  std::filesystem::remove(setup.casebook, ignored);
  std::string error;
  const bool fromMobile = size > 0 && (data[size - 1] & 1) != 0;
  if (CCasebookDoc::CasebookLoadFromImplicitXml(setup.xml.Path().string(), setup.casebook, setup.zeruriz, error, false,
                                                fromMobile) != 1)
    return 0;
  std::unique_ptr<CCasebookDoc> built = CCasebookDoc::CreateFromPath(setup.casebook, error);
  if (!built)
    return 0;
  built->WorkbookStoreToXml((setup.folder / "workbook.xml").string(), {});
  std::map<std::string, std::string> replaced;
  built->Exec_ReplaceAttachmentGuids(replaced, error);
  built->LoadEmbeddedZerurizMaster(error);
  return 0;
}
