/*
 * Writes log records to a file through the Boost.Log core. Init settles the application name and
 * calls OpenFile, which registers the attributes, the filter and the sink and then writes the
 * banner; until that has succeeded, WriteRecord drops what it gets. A LogStatement opens a scope,
 * collects text and hands it to WriteRecord in its destructor, while Write tests the gates first.
 * The sink is synchronous, so FormatRecord runs on the writing thread. The scope list is kept per
 * thread, whereas the Log object is shared and its pointer is guarded by a mutex.
 */
#include "core/base/Log.h"

#include "core/app/ModuleAppName.h"
#include "core/base/GlobalUtil.h"
#include "core/files/FileUtil.h"

#include <algorithm>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/log/attributes/clock.hpp>
#include <boost/log/attributes/counter.hpp>
#include <boost/log/attributes/current_process_id.hpp>
#include <boost/log/attributes/current_thread_id.hpp>
#include <boost/log/attributes/function.hpp>
#include <boost/log/attributes/timer.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/expressions.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_ostream_backend.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_logger.hpp>
#include <boost/log/support/date_time.hpp>
#include <boost/smart_ptr/make_shared_object.hpp>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace logging = boost::log;
namespace attrs = boost::log::attributes;
namespace expr = boost::log::expressions;
namespace sinks = boost::log::sinks;

namespace {

// Holds bare pointers, so the strings must outlive the scope; the log macros pass
// __PRETTY_FUNCTION__ and __FILE__, which have static storage.
struct ScopeEntry {
  const char* function;
  const char* file;
  int line;
};

// Each thread's open scopes. Plain data, so that no thread-exit destructor pins the module in memory
// after the host unloads it; scopes nested deeper than the array holds are counted but not shown.
constexpr int kMaxScopes = 32;
thread_local ScopeEntry t_scopes[kMaxScopes];
thread_local int t_scopeDepth = 0;

std::string_view ShortFileName(std::string_view path)
{
  // Accepts both separators, so "a\b/c.cpp" gives "c.cpp". The result is a view into the caller's
  // characters.
  const auto cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// What the source gate compares: the file name without its folder, lower-cased.
std::string SourceKey(std::string_view sourceFile)
{
  return GlobalUtil::ToLowerCopy(ShortFileName(sourceFile));
}

// The "Scope" attribute's value: the writing thread's open scopes, each "<name> (<file>:<line>)".
std::string CurrentScopes()
{
  std::string text;
  // The depth may exceed the array size, so it is clamped before indexing. Two open scopes read "f
  // (a.cpp:3)->g (b.cpp:9)".
  for (int i = 0; i < std::min(t_scopeDepth, kMaxScopes); ++i) {
    const ScopeEntry& scope = t_scopes[i];
    if (!text.empty())
      text += "->";
    text += scope.function;
    text += " (";
    text += ShortFileName(scope.file);
    text += ':';
    text += std::to_string(scope.line);
    text += ')';
  }
  return text;
}

const std::string kDashes79(79, '-');

// Held while the instance is created, looked up or detached; the Log's own members are not covered
// by it.
std::mutex g_instanceMutex;
std::unique_ptr<Log> g_instance;

long long LocalTimeOfDayMicros()
{
  return boost::posix_time::microsec_clock::local_time().time_of_day().total_microseconds();
}

void FormatRecord(const logging::record_view& record, logging::formatting_ostream& out)
{
  // The two formatters are built once, on the first record; initialisation of function statics is
  // thread-safe.
  static const logging::formatter timeStamp =
      expr::stream << expr::format_date_time<boost::posix_time::ptime>("TimeStamp", "%Y-%m-%d, %H:%M:%S.%f");
  static const logging::formatter timer = expr::stream
                                          << expr::format_date_time<attrs::timer::value_type>("Timer", "%O:%M:%S");

  // A record without an int "Severity" is shown with the tag of severity 0.
  const auto severity = logging::extract<int>("Severity", record);
  out << '[' << LogSeverityTag(severity ? *severity : 0) << "] [";
  timeStamp(record, out);
  out << "] [";
  timer(record, out);
  out << "] [";
  if (const auto scopes = logging::extract<std::string>("Scope", record))
    out << *scopes;
  out << "] " << record[expr::smessage];
}

}  // namespace

std::string LogSeverityTag(int severity)
{
  // Indexed by severity, so the order must match LogSeverity. Negative values fall through to
  // their digits as well: -1 gives "-1".
  static const char* const kTags[] = {"TMG",  "DBG5", "DBG4", "DBG3", "DBG2", "DBG1", "DBG ", "MBX ",
                                      "TRC ", "MET ", "INF ", "WRN ", "EXC ", "ERR ", "FTL ", "LASTVAL"};
  if (severity >= 0 && severity < static_cast<int>(std::size(kTags)))
    return kTags[severity];
  return std::to_string(severity);
}

struct Log::Impl {
  using TextSink = sinks::synchronous_sink<sinks::text_ostream_backend>;

  logging::sources::severity_logger_mt<int> logger;
  boost::shared_ptr<TextSink> sink;
  // The core's handles to the attributes this object added, kept so that the destructor can remove
  // exactly those.
  std::vector<logging::attribute_set::iterator> globals;

  // The sink leaves the core first, so no new record can reach it while it is flushed. The filter
  // is reset when attributes were added, because OpenFile sets it right after adding them.
  ~Impl()
  {
    const auto core = logging::core::get();
    if (sink) {
      core->remove_sink(sink);
      sink->flush();
    }
    for (const auto& attribute : globals)
      core->remove_global_attribute(attribute);
    if (!globals.empty())
      core->reset_filter();
  }

  void AddGlobal(const char* name, const logging::attribute& attribute)
  {
    // The insertion fails when the name is already registered; that attribute belongs to someone
    // else and must not be removed here.
    const auto added = logging::core::get()->add_global_attribute(name, attribute);
    if (added.second)
      globals.push_back(added.first);
  }
};

Log& Log::Instance()
{
  std::lock_guard lock(g_instanceMutex);
  if (!g_instance)
    g_instance = std::make_unique<Log>();
  return *g_instance;
}

void Log::DestroyInstance()
{
  // Declared outside the locked block so that the Log is destroyed after the mutex is released.
  // References obtained from Instance() earlier are dangling from then on.
  std::unique_ptr<Log> doomed;
  {
    std::lock_guard lock(g_instanceMutex);
    doomed = std::move(g_instance);
  }
}

Log::Log() : m_startTimeOfDayMicros(LocalTimeOfDayMicros()), m_processId(getpid()), m_impl(std::make_unique<Impl>())
{
  SetDefaultLevels();
}

// Defined here, where Impl is a complete type, as the unique_ptr to it requires.
Log::~Log() = default;

void Log::SetDefaultLevels()
{
  // Bits 0 to 5 are not touched; a new bitset is all zero, so the debug severities start disabled.
  for (int severity = kLogDebug; severity <= kLogFatal; ++severity)
    m_levels.set(static_cast<std::size_t>(severity));
}

void Log::EnableLevel(int severity, bool enable)
{
  // The set has 15 bits, so kLogLastValue (15) is rejected too.
  if (severity < 0 || severity >= static_cast<int>(m_levels.size()))
    throw std::out_of_range("invalid log severity " + std::to_string(severity));
  m_levels.set(static_cast<std::size_t>(severity), enable);
}

void Log::EnableSource(std::string_view sourceFile)
{
  m_sources.insert(SourceKey(sourceFile));
}

bool Log::IsSourceEnabled(int severity, std::string_view sourceFile) const
{
  if (severity > kLogDebug1)
    return true;
  // The first EnableSource call ends the effect of the debug-all switch: from then on the set
  // alone decides. "src/FileUtil.cpp" is looked up as "fileutil.cpp".
  if (m_sources.empty())
    return m_debugAll;
  return m_sources.contains(SourceKey(sourceFile));
}

bool Log::Init(const std::string& folder)
{
  if (m_initialized)
    return true;
  // The name must be settled before OpenFile, which uses it in both the default folder and the
  // file name.
  if (m_appName.empty())
    m_appName = GetModuleAppName();
  if (m_appName.empty())
    m_appName = "Default";
  // Set before the file is opened, so a failed attempt is not repeated by later calls.
  m_initialized = true;
  OpenFile(folder);
  return true;
}

void Log::OpenFile(const std::string& folder)
{
  std::filesystem::path directory;
  if (!folder.empty()) {
    directory = folder;
  } else {
    const std::string base = FileUtil::GetUserAppDataFolder();
    // Never into the temporary folder, where another user could have laid the folder out beforehand.
    if (base.empty()) {
      std::cerr << "Log: no per-user folder (no home folder): the log has no file\n";
      return;
    }
    directory = std::filesystem::path(base) / "Log" / m_appName;
  }
  // Holds the folder until the file name is known, so after a failure to create the folder
  // GetFilePath() still tells where the log was meant to go.
  m_filePath = directory.string();

  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error || !std::filesystem::is_directory(directory)) {
    std::cerr << "Log: unable to create the log folder " << directory << ": " << error.message() << '\n';
    return;
  }

  std::string stamp = GlobalUtil::CurrentUtcTimeText();
  // A time such as 12:30:05 enters the file name as 12.30.05. The process id added below keeps
  // apart two processes started in the same second.
  std::replace(stamp.begin(), stamp.end(), ':', '.');
  const std::filesystem::path file =
      directory / ("tmp-" + m_appName + " " + stamp + " " + std::to_string(m_processId) + ".log");
  m_filePath = file.string();

  // Appending keeps an earlier run's records should the module be loaded twice within one second.
  auto stream = boost::make_shared<std::ofstream>(file, std::ios::out | std::ios::app);
  if (!*stream) {
    std::cerr << "Log: unable to open the log file " << file << '\n';
    return;
  }

  // Added before the sink, so that the banner, the first record, already carries them.
  // FormatRecord looks up "TimeStamp", "Timer" and "Scope" by name, so a renaming must be made in
  // both places. "Timer" counts from this point.
  m_impl->AddGlobal("LineID", attrs::counter<unsigned int>(1));
  m_impl->AddGlobal("TimeStamp", attrs::local_clock());
  m_impl->AddGlobal("ProcessID", attrs::current_process_id());
  m_impl->AddGlobal("ThreadID", attrs::current_thread_id());
  m_impl->AddGlobal("Scope", attrs::make_function(&CurrentScopes));
  m_impl->AddGlobal("Timer", attrs::timer());

  const auto core = logging::core::get();
  // The filter belongs to the core, not to this sink: records without an int severity, or with a
  // negative one, are refused for every sink on it.
  core->set_filter(expr::has_attr<int>("Severity") && expr::attr<int>("Severity") >= 0);

  auto backend = boost::make_shared<sinks::text_ostream_backend>();
  backend->add_stream(stream);
  // Flushing after each record keeps the lines already written if the process crashes.
  backend->auto_flush(true);
  m_impl->sink = boost::make_shared<Impl::TextSink>(backend);
  m_impl->sink->set_formatter(&FormatRecord);
  // Attached last, once the stream and the formatter are in place, since records can arrive from
  // other threads immediately.
  core->add_sink(m_impl->sink);

  WriteBanner();
}

void Log::WriteBanner()
{
  // The time of day was taken in the constructor, which can run well before Init.
  const boost::posix_time::time_duration startTime = boost::posix_time::microseconds(m_startTimeOfDayMicros);
  std::ostringstream text;
  // The leading line break moves the dashes off the line that holds the record's prefix.
  text << '\n' << kDashes79 << '\n';
  text << "Log initialized at   : " << boost::gregorian::to_simple_string(boost::gregorian::day_clock::local_day())
       << ' ' << boost::posix_time::to_simple_string(startTime) << '\n';
  if (!m_appName.empty())
    text << "Application          : " << m_appName << '\n';
  text << "Compiled             : " << __DATE__ << ' ' << __TIME__ << '\n';
  // The width applies to the thread id alone: 57 is printed as 0057.
  text << "Running under thread : " << std::setw(4) << std::setfill('0') << syscall(SYS_gettid) << '\n';
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  text << "Execution folder     : " << (error ? std::string() : executable.parent_path().string()) << '\n';
  std::string user = GlobalUtil::GetCurrentUserName();
  if (user.empty())
    user = "(uid " + std::to_string(geteuid()) + ")";
  text << "User name            : " << user.substr(0, 100) << '\n';
  text << kDashes79 << '\n';
  // Bypasses the gates, so the banner appears even when kLogInfo is disabled.
  WriteRecord(kLogInfo, text.str());
}

void Log::Write(int severity, std::string_view sourceFile, const std::string& text)
{
  if (ShouldLog(severity, sourceFile))
    WriteRecord(severity, text);
}

void Log::WriteRecord(int severity, const std::string& text)
{
  // Without a file (before Init, or when it could not be opened) a record goes nowhere; the logging
  // core would otherwise print it on the console.
  if (!m_impl->sink)
    return;
  // Runs the filter and reads the attributes, including the calling thread's scopes; the record is
  // empty when the filter refuses it.
  logging::record record = m_impl->logger.open_record(logging::keywords::severity = severity);
  if (!record)
    return;
  logging::record_ostream stream(record);
  stream << text;
  // Moves the buffered text into the record, which must be complete before it is pushed.
  stream.flush();
  m_impl->logger.push_record(std::move(record));
}

void Log::PushScope(const char* function, const char* file, int line)
{
  // At depth 32 nothing is stored but the depth still becomes 33, so the matching pop returns to
  // 32 and the outer entries stay correct.
  if (t_scopeDepth < kMaxScopes)
    t_scopes[t_scopeDepth] = {function, file, line};
  ++t_scopeDepth;
}

void Log::PopScope()
{
  // An unmatched pop leaves the depth at 0, since a negative depth would make the next push index
  // before the array.
  if (t_scopeDepth > 0)
    --t_scopeDepth;
}

LogStatement::LogStatement(int severity, const char* function, const char* file, int line) : m_severity(severity)
{
  // Opened before the operands are streamed, so a statement run inside one of them shows this
  // scope ahead of its own, and its record is written first.
  Log::PushScope(function, file, line);
}

// The scope is closed after the record is written, because the "Scope" attribute is read during
// the write.
LogStatement::~LogStatement()
{
  try {
    Log::Instance().WriteRecord(m_severity, m_text.str());
  } catch (...) {
    // A record that cannot be written is dropped; a log statement never throws.
  }
  Log::PopScope();
}
