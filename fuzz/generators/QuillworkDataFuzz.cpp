// The word-processor generator's run on any data file: the counts, form items with their selectors,
// table cells, photographs with their meta items, diagrams with their links and custom images are read
// into the collector, ending in a message, the failure path's one record, or the building, which finds
// no template in the harness's empty template folder. No document may appear.

#include "fuzz/FuzzScratchFile.h"
#include "generators/runs/WDMainModules.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("case.ini");
  // The profile reader keeps a parsed copy while size and time are unchanged; a read of the missing
  // file drops it.
  file.Remove();
  const std::filesystem::path folder = file.Path().parent_path();
  const std::filesystem::path templates = folder / "templates";
  std::filesystem::create_directories(templates);
  generators::MainModule::SlateworkHost host;
  host.programName = "Quillwork";
  host.programFolder = templates.string();
  host.messages = generators::RunMessages::Outlet::kLogOnly;
  host.makeProgressForm = [](generators::ErrorClass& log) {
    return std::make_unique<generators::HeadlessProgressForm>(log, "Quillwork", [](int) {});
  };
  std::filesystem::remove(folder / "tmp_case.log");
  file.Write(data, size);

  const std::filesystem::path output = folder / "out.docx";
  const generators::WDMainModules::RunExit exit =
      generators::WDMainModules::Main(output.string() + "|" + file.Path().string(), host);
  if (exit != generators::WDMainModules::kRunEnded || std::filesystem::exists(output)) {
    std::fputs("the run built a document without templates\n", stderr);
    std::abort();
  }
  return 0;
}
