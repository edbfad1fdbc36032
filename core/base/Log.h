#pragma once
// The one process-wide log of the module. Records go through Boost.Log into one text file per run,
// each line tagged with its severity, a time stamp, the time since the log opened and the scopes of the
// statements that are writing. Two gates decide whether a statement writes at all: the enabled
// severities, and for the debug severities (0 to 5) the enabled source files. Both are tested before
// any text is formatted.

#include <bitset>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/types.h>

enum LogSeverity : int {
  kLogTiming = 0,  // "TMG"
  kLogDebug5 = 1,  // "DBG5"
  kLogDebug4 = 2,
  kLogDebug3 = 3,
  kLogDebug2 = 4,
  kLogDebug1 = 5,  // "DBG1", the last severity of the source gate
  kLogDebug = 6,   // "DBG "
  kLogMessageBox = 7,
  kLogTrace = 8,
  kLogMetric = 9,
  kLogInfo = 10,
  kLogWarning = 11,
  kLogException = 12,
  kLogError = 13,
  kLogFatal = 14,
  kLogLastValue = 15,  // marks the end of the list; printed "LASTVAL", never written by the module
};

// The tag a record line shows for a severity: four characters ("INF ", "DBG3") except "TMG" and
// "LASTVAL"; a value above 15 shows its decimal digits.
std::string LogSeverityTag(int severity);

class Log {
public:
  // The one log of the module, constructed on first use (safe when several threads ask at once).
  static Log& Instance();
  // Destroys the log at module unload: its sink and attributes leave the logging core, so no record
  // reaches the file afterwards. The next Instance() builds a fresh, uninitialised log.
  static void DestroyInstance();

  // Enables severities 6 to 14 and starts the clock of the banner's start time.
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Enables severities 6 to 14; enabled severities stay enabled.
  void SetDefaultLevels();
  void EnableLevel(int severity, bool enable);  // severity 0 to 14, else std::out_of_range
  // Source names are compared lower-cased and without their folder.
  void EnableSource(std::string_view sourceFile);
  // The source gate's answer while no source is enabled.
  void SetDebugAll(bool all) { m_debugAll = all; }

  // Throws std::out_of_range for a severity outside 0 to 14.
  bool IsLevelEnabled(int severity) const { return m_levels.test(static_cast<std::size_t>(severity)); }
  // True above the debug severities; for 0 to 5 the enabled sources decide (the debug-all switch
  // while none is enabled). The file name is cut after its last '\' or '/' and lower-cased.
  bool IsSourceEnabled(int severity, std::string_view sourceFile) const;
  bool ShouldLog(int severity, std::string_view sourceFile) const
  {
    return IsLevelEnabled(severity) && IsSourceEnabled(severity, sourceFile);
  }

  // The ten record flags, numbered 0 to 9; a new log has flags 1, 4 and 7 on. Code that writes a
  // listing of its own switches some off around it and puts the saved set back afterwards.
  static constexpr std::size_t kRecordFlagCount = 10;
  using RecordFlags = std::bitset<kRecordFlagCount>;
  const RecordFlags& GetRecordFlags() const { return m_recordFlags; }
  void SetRecordFlags(const RecordFlags& flags) { m_recordFlags = flags; }
  // Throws std::out_of_range for a flag outside 0 to 9.
  void SetRecordFlag(std::size_t flag, bool on) { m_recordFlags.set(flag, on); }

  // Opens the log file once per process and writes the start banner; later calls do nothing. An empty
  // folder means <user application data>/Log/<application>. Returns true in every case: a folder or
  // file that cannot be made leaves the log without a file (reported on standard error) and start-up
  // goes on.
  bool Init(const std::string& folder);
  bool IsInitialized() const { return m_initialized; }
  // The folder before Init, the log file's full path after it.
  const std::string& GetFilePath() const { return m_filePath; }
  const std::string& GetApplicationName() const { return m_appName; }

  // Writes one record without a scope when the severity and the source pass both gates.
  void Write(int severity, std::string_view sourceFile, const std::string& text);

  // Writes one record without consulting the gates (the statement that calls it has done that). The
  // record shows the scopes this thread has open, outermost first, joined by "->".
  void WriteRecord(int severity, const std::string& text);

  // The calling thread's scope list: a statement opens its scope (the function's full signature, its
  // source file and line) while its text is streamed and its record written.
  static void PushScope(const char* function, const char* file, int line);
  static void PopScope();

private:
  struct Impl;
  void OpenFile(const std::string& folder);
  void WriteBanner();

  std::string m_filePath;
  std::string m_appName;
  std::bitset<15> m_levels;
  RecordFlags m_recordFlags{0b0010010010};
  std::set<std::string, std::less<>> m_sources;
  long long m_startTimeOfDayMicros;
  bool m_initialized = false;
  pid_t m_processId;
  bool m_debugAll = false;
  std::unique_ptr<Impl> m_impl;
};

// One log statement: holds the statement's scope while its text is streamed and writes the record when
// the statement ends. Use it through QLOG or QLOG_SRC, which test the gates first.
class LogStatement {
public:
  LogStatement(int severity, const char* function, const char* file, int line);
  ~LogStatement();
  LogStatement(const LogStatement&) = delete;
  LogStatement& operator=(const LogStatement&) = delete;

  std::ostream& Stream() { return m_text; }

private:
  int m_severity;
  std::ostringstream m_text;
};

// QLOG(kLogError) << "Unable to open " << path;
// Nothing after the macro is evaluated when the severity is disabled.
// (A one-pass loop rather than an if, so that the macro can stand between an if and its else.)
#define QLOG(severity)                                                                                        \
  for (bool quendaLogOpen = ::Log::Instance().IsLevelEnabled(severity); quendaLogOpen; quendaLogOpen = false) \
  ::LogStatement((severity), __PRETTY_FUNCTION__, __FILE__, __LINE__).Stream()

// As QLOG, also testing the source gate with the caller's own source name ("FileUtil.cpp").
#define QLOG_SRC(severity, sourceFile)                                                            \
  for (bool quendaLogOpen = ::Log::Instance().ShouldLog((severity), (sourceFile)); quendaLogOpen; \
       quendaLogOpen = false)                                                                     \
  ::LogStatement((severity), __PRETTY_FUNCTION__, __FILE__, __LINE__).Stream()
