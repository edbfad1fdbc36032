// Casebook XML imported into a new casebook with the parts the module installs: the drawing model's
// workbook, attachment collection and custom lists. The bytes are an XML file; a new casebook is
// built from it and a zeruriz of two form groups (its form pages, attachments with their names,
// Base64 bits and annotation drawings), saved, opened again, written out as workbook XML and given new
// attachment GUIDs. The same bytes are also read as the drawing XML of a whole document. The last
// byte chooses whether the XML counts as the mobile application's.

#include "casebook/document/CCasebookDoc.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/CustomListsStartup.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr WORD kPropGroupName = 77;
constexpr WORD kPropSceneType = 82;

std::unique_ptr<kDrawing> Page(const char* name, const char* group)
{
  auto page = std::make_unique<kDrawing>(name, kDgmScale());
  page->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
  page->SetProperty(kPropGroupName, group);
  page->Exec_AddLayer("Form Entry");
  return page;
}

// The folder of the zeruriz, the built casebooks and the working files, set up at the first input.
struct Setup {
  FuzzScratchFile xml{"casebook.xml"};
  std::filesystem::path folder = xml.Path().parent_path();
  std::string zeruriz = (folder / "Units.brfs").string();
  std::string casebook = (folder / "built.zqt").string();

  Setup()
  {
    setenv("QUENDA_USER_APPDATA", (folder / "appdata").c_str(), 1);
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
  return 0;
}
