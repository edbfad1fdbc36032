// The word-processor generator program. Nothing in the system starts it: its command line is typed or
// scripted, so the arguments are joined with single blanks into the one text the run reads, which
// keeps a blank inside an option's value ("--n my doc.docx").

#include "generators/runs/ProgramIdentity.h"
#include "generators/runs/WDMainModules.h"
#include "generators/ui/SlateworkWindows.h"
#include "storage/SizeLimitSignalBlock.h"

#include <string>

int main(int argc, char** argv)
{
  // Past a file-size limit a save fails with an error the run reports, removing its temporary file.
  storage::IgnoreSizeLimitSignal();
  generators::MainModule::SlateworkHost host;
  host.programName = "Quillwork";
  host.programFolder = generators::ProgramFolder();
  host.version = generators::ProgramVersion();
  UseProgramOutlets(host);
  std::string argument;
  for (int index = 1; index < argc; ++index)
    argument += (index > 1 ? " " : "") + std::string(argv[index]);
  return generators::WDMainModules::Main(argument, host);
}
