// The presentation generator's run on any data file: the counts, form items, table cells,
// highlights, photographs, diagrams, custom images and logo are read into the collector and the run
// goes on to the recording model and builder, ending in its records or its failure exit. The output
// is never written: the recording model keeps what it would save.

#include "fuzz/FuzzScratchFile.h"
#include "generators/runs/MainModule.h"
#include "tests/support/FakePresentationModel.h"
#include "tests/support/FakeSlideBuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("case.ini");
  static FakePresentationModel* model = new FakePresentationModel;
  static FakeSlideBuilder* builder = new FakeSlideBuilder;
  // The profile reader keeps a parsed copy while size and time are unchanged; a read of the missing
  // file drops it.
  file.Remove();
  generators::MainModule::SlateworkHost host;
  const std::filesystem::path folder = file.Path().parent_path();
  host.programFolder = folder.string();
  host.messages = generators::RunMessages::Outlet::kLogOnly;
  host.makeProgressForm = [](generators::ErrorClass& log) {
    return std::make_unique<generators::HeadlessProgressForm>(log, "Slatework", [](int) {});
  };
  std::filesystem::remove(folder / "tmp_case.log");
  model->calls.clear();
  builder->calls.clear();
  file.Write(data, size);

  const std::string output = (folder / "out.pptx").string();
  generators::MainModule::Main(output + "|" + file.Path().string() + "|" + folder.string(), host);
  if (std::filesystem::exists(output)) {
    std::fputs("the run wrote its output past the model\n", stderr);
    std::abort();
  }
  return 0;
}
