/*
 * Turns script source, given as text or read from a file, into stored text with uniform line ends,
 * and keeps the reason when a step fails. The path constructor drops the load's result, so its
 * caller learns of a failure from the error fields. ExecuteScript checks the language and runs
 * nothing.
 */
#include "forms/scripts/CEmbeddedScript.h"

#include "afx/Codepage.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {
// The longest system reason an open failure keeps.
constexpr std::size_t kMaxOpenErrorText = 255;
}  // namespace

CEmbeddedScript::CEmbeddedScript(std::int32_t language, std::string name, std::string text)
    : m_language(language), m_name(std::move(name)), m_text(std::move(text))
{}

CEmbeddedScript::CEmbeddedScript(const std::string& path) : m_name(FileUtil::GetFileStem(path)), m_path(path)
{
  LoadFromFilepath(path);
}

void CEmbeddedScript::Fail(const std::string& text)
{
  m_errorCode = -1;
  m_errorText = text;
  QLOG(kLogError) << text;
}

bool CEmbeddedScript::LoadFromFilepath(const std::string& path)
{
  if (path.empty()) {
    Fail("Unable to load script from empty filepath");
    return false;
  }
  if (!FileUtil::IsFile(path)) {
    Fail("Unable to load script - File not found: " + path);
    return false;
  }
  // Cleared so that a value left by an earlier call is not reported as the reason; when the open
  // sets none, EIO stands in.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    m_errorText = std::string(std::strerror(errno != 0 ? errno : EIO)).substr(0, kMaxOpenErrorText);
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::string text = IsValidUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes);
  // Each line without its end ("\n", or "\r\n" as Windows writes it), then one line feed.
  std::string_view rest = text;
  // For "a\r\nb" this appends "a\n" and then "b\n": without a line feed, end is npos and substr
  // takes the whole remainder. Empty input appends nothing.
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    m_text.append(line);
    m_text += '\n';
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return true;
}

std::int32_t CEmbeddedScript::ExecuteScript()
{
  if (m_language == kScriptLangLua)
    return 0;
  m_errorText = "Unrecognized/unsupported script language: " + std::to_string(m_language);
  QLOG(kLogError) << m_errorText;
  return -1;
}
