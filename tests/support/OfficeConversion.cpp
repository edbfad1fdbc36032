/*
 * Runs one soffice process over all the files, then works out where each result should be from the
 * input's name, without looking at the disk.
 */
#include "tests/support/OfficeConversion.h"

#include "tests/support/RunProgram.h"

std::vector<std::filesystem::path> ConvertWithOffice(const std::vector<std::filesystem::path>& files,
                                                     const std::string& format, const std::filesystem::path& folder,
                                                     std::chrono::seconds deadline)
{
  // Absolute paths are needed because RunProgram changes into the folder before it starts the
  // program, where relative ones would point elsewhere.
  const auto profile = std::filesystem::absolute(folder / "office-profile");
  const auto converted = std::filesystem::absolute(folder / "converted");
  std::filesystem::create_directories(converted);
  std::vector<std::string> arguments{
      "soffice",      "--headless", "--norestore", "-env:UserInstallation=file://" + profile.string(),
      "--convert-to", format,       "--outdir",    converted.string()};
  for (const auto& file : files)
    arguments.push_back(std::filesystem::absolute(file).string());
  RunProgram(arguments, deadline, folder);

  // A format may carry a filter after a colon ("csv:Text - txt - csv (StarCalc):44,34,76").
  const auto extension = "." + format.substr(0, format.find(':'));
  // "in/report.xlsx" as "pdf" becomes converted/report.pdf, so files of one call need names that
  // differ before the extension.
  std::vector<std::filesystem::path> outputs;
  for (const auto& file : files)
    outputs.push_back(converted / file.filename().replace_extension(extension));
  return outputs;
}
