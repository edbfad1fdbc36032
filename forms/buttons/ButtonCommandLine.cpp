/*
 * Turns a button's text into a program start or an opened document. Split cuts the text into a
 * program part and a parameter part; Run takes that pair, strips the quotes through ProgramPath
 * and judges the file by its name and first bytes. A file that would not launch goes to the user's
 * own program at once. One that would launch has to pass LiesInside or the user's answer before
 * Arguments breaks up its parameters for the start. Nothing is kept between calls.
 */
#include "forms/buttons/ButtonCommandLine.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/documents/ConfirmedOpen.h"
#include "core/language/MessageTexts.h"
#include "shell/LaunchableFile.h"
#include "shell/OpenWithUserProgram.h"
#include "shell/StartProgram.h"

#include <algorithm>
#include <boost/algorithm/string/replace.hpp>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace button_command {
namespace {
// "Running %1 starts a program from outside the program folder. ... Run it anyway?"
constexpr UINT kOutsideQuestion = 8505;

std::string WithoutLeadingBlanks(const std::string& text)
{
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

void ReplaceMacros(std::string& text, const std::string& programFolder, const std::string& appData)
{
  boost::algorithm::replace_all(text, "&PgmFldr", programFolder);
  // Without a work folder the macro stays in the text as written instead of shrinking to nothing,
  // which would leave a different path.
  if (!appData.empty())
    boost::algorithm::replace_all(text, "&AppDataPath", appData);
}

bool Confirmed(const std::string& command)
{
  CAppCommon* app = GetAppCommon();
  const std::string question = FormatNumberedMessage(kOutsideQuestion, {command});
  // No is the default button, so pressing Enter does not start the program, and a missing
  // application object counts as a refusal.
  return app != nullptr && app->AskMessage(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
}  // namespace

CommandLine Split(const std::string& text, const std::string& programFolder, const std::string& appData)
{
  CommandLine command;
  std::size_t end = std::string::npos;
  if (!text.empty() && text.front() == '"') {
    // The search starts at 1 to step over the opening quote. For "a b" -x the closing quote is at
    // 4, so the program is the first 5 characters with both quotes and the parameters are -x.
    const std::size_t close = text.find('"', 1);
    end = close == std::string::npos ? std::string::npos : close + 1;
  } else {
    end = text.find(' ');
  }
  command.program = text.substr(0, end);
  if (end != std::string::npos)
    command.parameters = WithoutLeadingBlanks(text.substr(end));
  // Macros are replaced after the cut, so a program folder with blanks in its name stays whole in
  // the program part: &PgmFldr/tool.exe -x still splits before -x.
  ReplaceMacros(command.program, programFolder, appData);
  ReplaceMacros(command.parameters, programFolder, appData);
  return command;
}

std::vector<std::string> Arguments(const std::string& parameters)
{
  std::vector<std::string> arguments;
  std::string current;
  bool inQuotes = false;
  bool started = false;
  for (const char c : parameters) {
    if (c == '"') {
      inQuotes = !inQuotes;
      // A quote alone starts an argument, so an empty pair yields an empty argument instead of
      // vanishing. Quotes may also sit inside a word: "b c"d gives the single argument b cd.
      started = true;
    } else if (!inQuotes && (c == ' ' || c == '\t')) {
      if (started)
        arguments.push_back(current);
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  // The last argument has no blank after it to close it; an unclosed quote ends here too, holding
  // the rest of the text.
  if (started)
    arguments.push_back(current);
  return arguments;
}

std::string ProgramPath(const std::string& program)
{
  std::string path;
  std::copy_if(program.begin(), program.end(), std::back_inserter(path), [](char c) { return c != '"'; });
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool LiesInside(const std::string& path, const std::string& folder)
{
  if (path.empty() || folder.empty())
    return false;
  std::error_code error;
  // Resolves links and dot segments as far as the path exists, so a file not there yet is no
  // error. Any failure to resolve counts as outside.
  const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
  if (error)
    return false;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  if (error)
    return false;
  // Relative to the folder a file inside it starts with neither ".." nor is the folder itself.
  const std::filesystem::path relative = file.lexically_relative(root);
  // Comparing whole path elements matters: for the folder /app, /app/bin/x gives bin/x and is
  // inside, while /app2/x gives ../app2/x and is not, though the text starts alike.
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

RunResult Run(const CommandLine& command, const std::string& programFolder)
{
  const std::string path = ProgramPath(command.program);
  // This joined text serves the question and the log; what starts is the unquoted path with its
  // separate arguments.
  const std::string whole = command.parameters.empty() ? command.program : command.program + " " + command.parameters;
  if (path.empty())
    return RunResult::kFailed;
  if (!IsLaunchableFile(std::filesystem::path(path).filename().string(), LeadingFileBytes(path))) {
    // A document: the user's program shows it; the parameters have no place there.
    if (OpenWithUserProgram(path)) {
      QLOG(kLogInfo) << "Button command line opened " << path;
      return RunResult::kOpened;
    }
    QLOG(kLogWarning) << "Button command line could not open " << path;
    return RunResult::kFailed;
  }
  // The question comes up just for a path outside the folder, and it must precede the start below.
  if (!LiesInside(path, programFolder) && !Confirmed(whole)) {
    QLOG(kLogWarning) << "Button command line not run (outside the program folder, not confirmed): " << whole;
    return RunResult::kDeclined;
  }
  const int error = shell::StartProgram(path, Arguments(command.parameters));
  if (error != 0) {
    QLOG(kLogWarning) << "Button command line could not start " << whole << ": " << std::strerror(error);
    return RunResult::kFailed;
  }
  QLOG(kLogInfo) << "Button command line started " << whole;
  return RunResult::kStarted;
}

}  // namespace button_command
