#pragma once
// The run's log: a header when the run starts and one time-stamped record a line after it, in the file
// `LogFilePath` + `LogFileName`. Each write opens the file for appending (making it when missing),
// writes its lines ended by CR LF in UTF-8 and closes it, so the file is whole after every record and
// never truncated. A record that cannot be written is lost: the log is the generator's only outlet.

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace generators {

class ErrorClass {
public:
  // The local time now; tests give a clock of their own.
  using Clock = std::function<std::tm()>;
  static std::tm LocalNow();

  explicit ErrorClass(Clock clock = LocalNow);

  void AppVersion(std::string version) { m_appVersion = std::move(version); }
  void LogFileName(std::string name) { m_logFileName = std::move(name); }
  const std::string& LogFileName() const { return m_logFileName; }
  // The log's folder with its trailing separator.
  void LogFilePath(std::string folder) { m_logFilePath = std::move(folder); }
  void CurrentIniFile(std::string path) { m_currentIniFile = std::move(path); }
  // The template of the slide being built, written into every record.
  void CurrentTemplate(std::string name) { m_currentTemplate = std::move(name); }
  const std::string& CurrentTemplate() const { return m_currentTemplate; }

  // " ", "Starting Date: mm/dd/yyyy hh:nn" and a tab, "Current Version: [version]", "Current Ini File:
  // path", " ". A header that cannot be written is reported as a record, with the lines after it still
  // tried.
  void CreateHeader();
  // "mm/dd/yyyy hh:nn", a tab, "[template] ", the text.
  void LogProcessError(std::string_view text);
  // Deletes the file `LogFileName` names, relative to the current folder; a failure is logged.
  void DeleteLogFile();

private:
  std::string Stamp() const;
  // Appends the lines; false when the file cannot be opened or written.
  bool Append(const std::vector<std::string>& lines) const;

  Clock m_clock;
  std::string m_appVersion;
  std::string m_logFileName;
  std::string m_logFilePath;
  std::string m_currentIniFile;
  std::string m_currentTemplate;
};

}  // namespace generators
