/*
 * Writes the run's log: CreateHeader and LogProcessError build their lines from the stored
 * settings and the clock and hand them to Append, which opens, writes and closes the file in one
 * call. A changed setting therefore shows from the next line on.
 */
#include "generators/base/ErrorClass.h"

#include "generators/base/GeneratorError.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace generators {

std::tm ErrorClass::LocalNow()
{
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

ErrorClass::ErrorClass(Clock clock) : m_clock(std::move(clock)) {}

std::string ErrorClass::Stamp() const
{
  // "/" and ":" whatever the locale, the hours from 0 to 23.
  const std::tm time = m_clock();
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", time.tm_mon + 1, time.tm_mday, time.tm_year + 1900,
                time.tm_hour, time.tm_min);
  return text;
}

bool ErrorClass::Append(const std::vector<std::string>& lines) const
{
  // Binary mode keeps the CR LF written below unchanged on every platform.
  std::ofstream out(m_logFilePath + m_logFileName, std::ios::binary | std::ios::app);
  for (const std::string& line : lines)
    out << line << "\r\n";
  // Closing flushes the buffer, so a write that fails only then still makes the result false.
  out.close();
  return static_cast<bool>(out);
}

void ErrorClass::CreateHeader()
{
  const std::string lines[] = {" ", "Starting Date: " + Stamp() + "\t", "Current Version: [" + m_appVersion + "]",
                               "Current Ini File: " + m_currentIniFile, " "};
  // One Append a line ties a failure to its line: a version line that fails is logged as step 3.
  for (std::size_t step = 0; step < std::size(lines); ++step)
    if (!Append({lines[step]}))
      LogProcessError("Error::CreateHeader - " +
                      ErrorRecord(GeneratorError(kPathNotFound, "Path not found", "ErrorClass", errno),
                                  static_cast<int>(step + 1)));
}

void ErrorClass::LogProcessError(std::string_view text)
{
  // Nowhere to report a record that cannot be written: it is lost, never logged again.
  Append({Stamp() + "\t[" + m_currentTemplate + "] " + std::string(text)});
}

void ErrorClass::DeleteLogFile()
{
  // For a file that does not exist, remove returns false with no error set; ENOENT is recorded
  // then.
  std::error_code error;
  if (!std::filesystem::remove(m_logFileName, error))
    LogProcessError(
        "ErrorClass::DeleteLogFile - " +
        ErrorRecord(GeneratorError(kFileNotFound, "File not found", "ErrorClass", error ? error.value() : ENOENT), 1));
}

}  // namespace generators
