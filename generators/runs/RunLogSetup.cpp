#include "generators/runs/RunLogSetup.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/IniValues.h"

namespace generators {

void SetUpRunLog(ErrorClass& log, const std::string& dataFile, const std::string& version)
{
  log.AppVersion(version);
  // A data file named without a folder has its log in the current folder, beside it.
  const std::string folder = GetFolderPart(dataFile);
  log.LogFilePath(folder == dataFile ? std::string() : folder);
  log.LogFileName("tmp_" + GetBaseName(dataFile) + ".log");
  log.CurrentIniFile(dataFile);
  log.CreateHeader();
}

}  // namespace generators
