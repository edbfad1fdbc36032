// The script text a casebook's script manager loads, its debug copy and the constant tables the
// scripts read.

#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/PropertyTables.h"
#include "drawing/drawings/TempWorkFile.h"
#include "forms/scripts/CDocScriptMgr.h"
#include "forms/scripts/CEmbeddedScript.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// kGlobals::GetSysFldr: the program's system script folder.
constexpr unsigned kSystemScriptFolder = 11;
// Matched character by character in the debug copy; a declaration with other spacing or quotes
// stays as it is.
constexpr std::string_view kClassDeclaration = "class 'CasebookLuaScript' (CasebookScript)";
// A plain table, so this line of the copy needs neither the class function nor CasebookScript to
// run.
constexpr std::string_view kPlainDeclaration = "CasebookLuaScript = {}";

using Entries = std::vector<std::pair<const char*, const char*>>;

// Name and value pairs in the order SetTable adds them. The values are texts, as they go into XML
// elements.
const Entries kEvents = {{"ready", "0"},     {"focusin", "1"},       {"focusout", "2"},    {"validate", "3"},
                         {"selchange", "4"}, {"click", "5"},         {"doubleclick", "6"}, {"change", "7"},
                         {"gettable", "8"},  {"rowmanagement", "9"}, {"cbready", "100"},   {"cbmanagement", "101"}};
const Entries kLogSeverities = {{"FTL", "14"}, {"ERR", "13"}, {"EXC", "12"}, {"WRN", "11"}, {"INF", "10"},
                                {"MET", "9"},  {"TRC", "8"},  {"MBX", "7"},  {"DBG", "6"},  {"DBG1", "5"},
                                {"DBG2", "4"}, {"DBG3", "3"}, {"DBG4", "2"}, {"DBG5", "1"}, {"TMG", "0"}};
const Entries kValidation = {{"undefined", "0"}, {"valid", "1"}, {"warning", "2"}, {"error", "3"}};

bool IsLowerName(const std::string& left, const std::string& right)
{
  // std::tolower is undefined for negative values, which a plain char above 127 may have, hence
  // the casts.
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) < std::tolower(static_cast<unsigned char>(b));
  });
}

// The folder's entries whose names do not begin with "_", by name without regard to case (the order
// of the file system the scripts were written on), a name that differs in case only after its twin.
std::vector<fs::path> ScriptEntries(const std::string& folder)
{
  std::vector<fs::path> entries;
  // With the error code nothing is thrown: a missing or unreadable folder yields no entries, and a
  // failure during the walk keeps those found so far.
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (!it->path().filename().string().starts_with('_'))
      entries.push_back(it->path());
  std::sort(entries.begin(), entries.end(), [](const fs::path& left, const fs::path& right) {
    const std::string a = left.filename().string();
    const std::string b = right.filename().string();
    // The second part settles names equal but for case, "Utility.lua" before "utility.lua";
    // std::sort is not stable and could otherwise leave them in either order.
    return IsLowerName(a, b) || (!IsLowerName(b, a) && a < b);
  });
  return entries;
}

void AppendScript(std::string& text, const fs::path& path)
{
  text += CEmbeddedScript(path.string()).GetText();
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void SetTable(CDocScriptMgr& manager, const Entries& entries, const char* name)
{
  XmlCursor fragment;
  for (const auto& [key, value] : entries)
    fragment.AddElement(key, value);
  manager.Exec_SetXmlTable(fragment, name);
}
}  // namespace

std::string CDocScriptMgr::Qry_ScriptText(const std::string& scriptFolder) const
{
  std::string text;
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals the folder counts as empty and the shared scripts are left out.
  const std::string system = globals != nullptr ? globals->GetSysFldr(kSystemScriptFolder) : std::string();
  // The order matters, as the scripts form one text that runs from top to bottom: utility.lua,
  // framework.lua, then the casebook's own, which can use what the first two define.
  if (!system.empty())
    for (const char* shared : {"utility.lua", "framework.lua"})
      AppendScript(text, fs::path(system) / shared);
  if (!scriptFolder.empty())
    for (const fs::path& entry : ScriptEntries(scriptFolder))
      AppendScript(text, entry);
  return text;
}

void CDocScriptMgr::Exec_WriteDebugCopy(const std::string& text)
{
  std::string error;
  // On failure the path is cleared, so that m_debugCopyPath names no file that was not written;
  // the error text is dropped and the caller is not told.
  if (!MakeTempWorkFileName("debug.lua", m_debugCopyPath, error)) {
    m_debugCopyPath.clear();
    return;
  }
  // Only this copy is changed; the caller's text keeps the class declaration.
  std::string copy = text;
  ReplaceAll(copy, kClassDeclaration, kPlainDeclaration);
  WriteNewFile(m_debugCopyPath, copy);
}

// Hands the manager five tables, "prop", "flag", "event", "log" and "val". Each is built in a
// cursor of its own, so no entries of one end up in another.
void CDocScriptMgr::Exec_RegisterConstants()
{
  XmlCursor properties;
  WritePropertyIdList(properties);
  Exec_SetXmlTable(properties, "prop");
  XmlCursor flags;
  WriteShapeFlagList(flags);
  Exec_SetXmlTable(flags, "flag");
  SetTable(*this, kEvents, "event");
  SetTable(*this, kLogSeverities, "log");
  SetTable(*this, kValidation, "val");
}
