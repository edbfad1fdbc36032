/*
 * Makes temporary report files in two layers: one picks a name and opens the file, the other fills
 * it with text and closes it. Failures of either step come back as false.
 */
#include "casebook/reports/ReportFiles.h"

#include "afx/CFile.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/kAppdataPath.h"

#include <cstdint>
#include <exception>

namespace report_files {
namespace {

// A report file is looked at and thrown away: it lives as long as a working file.
constexpr std::int64_t kDefaultReportLifetime = 14400;

std::int64_t ReportLifetime()
{
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals there is no setting to read, so the fixed 14400 applies.
  return globals ? globals->GetTempFileLifetime(kLifetimeHours) : kDefaultReportLifetime;
}

}  // namespace
}  // namespace report_files

bool CreateReportFile(const std::string& extension, CFile& file, std::string& path)
{
  std::string error;
  if (!kAppdataPath().CreateTempFileName(path, extension, report_files::ReportLifetime(), error))
    return false;
  // The exclusive share mode holds until the caller closes the file, so another program can open
  // it only after that.
  return file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
}

bool WriteReportFile(const std::string& extension, const std::string& text, std::string& path)
{
  CFile file;
  if (!CreateReportFile(extension, file, path))
    return false;
  try {
    // Closing inside the try block means that an exception from the close also counts as a failed
    // write.
    file.Write(text.data(), static_cast<UINT>(text.size()));
    file.Close();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}
