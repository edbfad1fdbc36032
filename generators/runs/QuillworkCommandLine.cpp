#include "generators/runs/QuillworkCommandLine.h"

#include "generators/base/RunMessages.h"
#include "generators/collector/DisplayPattern.h"

#include <boost/algorithm/string/trim.hpp>

namespace generators {
namespace {

constexpr char kUnsupported[] = "Command is not supported.  Please check your Zeruriz Custom Settings.";
constexpr char kNoName[] = "The document could not be created. It needs a name.";
constexpr char kNoDataFile[] = "The document could not be created. No control (ini) file assigned.";

// The setting an option's prefix selects; nothing for an unsupported one.
std::string* Setting(QuillworkCommandLine& line, const std::string& option, std::size_t& prefix)
{
  // Three characters first, compared exactly, then four.
  const std::string three = option.substr(0, 3);
  prefix = 3;
  if (three == "--n")
    return &line.documentName;
  if (three == "--i")
    return &line.dataFile;
  if (three == "--t")
    return &line.templateFolder;
  if (three == "--d")
    return &line.displayPattern;
  if (three == "--m")
    return &line.itemClassMarking;
  const std::string four = option.substr(0, 4);
  prefix = 4;
  if (four == "--cu")
    return &line.unclassColor;
  if (four == "--cc")
    return &line.confidentialColor;
  if (four == "--cs")
    return &line.secretColor;
  return nullptr;
}

std::optional<QuillworkCommandLine> ReadOptions(const std::string& text, const std::string& programFolder,
                                                const RunMessages& messages)
{
  QuillworkCommandLine line;
  // Each "--" and a letter starts an option, which runs to the next one.
  const std::vector<std::size_t> starts = MatchOffsets("--[a-z]", text);
  for (std::size_t index = 0; index < starts.size(); ++index) {
    const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
    const std::string option = text.substr(starts[index], end - starts[index]);
    std::size_t prefix = 0;
    std::string* setting = Setting(line, option, prefix);
    if (setting == nullptr) {
      messages.Show(kUnsupported, MB_ICONERROR | MB_OK, {});
      continue;
    }
    // The prefix becomes one blank, which the trimming takes off again with the option's own.
    *setting = boost::algorithm::trim_copy_if(" " + option.substr(prefix), [](char c) { return c == ' '; });
  }
  if (line.documentName.empty()) {
    messages.Show(kNoName, MB_ICONERROR | MB_OK, {});
    return std::nullopt;
  }
  if (line.dataFile.empty()) {
    messages.Show(kNoDataFile, MB_ICONERROR | MB_OK, {});
    return std::nullopt;
  }
  if (line.displayPattern.empty())
    line.displayPattern = "*";
  if (line.templateFolder.empty())
    line.templateFolder = programFolder;
  return line;
}

}  // namespace

std::vector<std::string> SplitAtBars(const std::string& argument)
{
  std::vector<std::string> fields;
  if (argument.empty())
    return fields;
  std::size_t from = 0;
  for (std::size_t bar = argument.find('|'); bar != std::string::npos; bar = argument.find('|', from)) {
    fields.push_back(argument.substr(from, bar - from));
    from = bar + 1;
  }
  fields.push_back(argument.substr(from));
  return fields;
}

std::optional<QuillworkCommandLine> ReadQuillworkCommandLine(const std::string& argument,
                                                             const std::string& programFolder,
                                                             const RunMessages& messages)
{
  const std::vector<std::string> fields = SplitAtBars(argument);
  if (fields.size() == 1)
    return ReadOptions(argument, programFolder, messages);
  // No field at all has no document name to read: the run ends before anything can be logged.
  if (fields.empty())
    return std::nullopt;
  QuillworkCommandLine line;
  line.documentName = fields[0];
  line.dataFile = fields[1];
  if (fields.size() == 3)
    line.templateName = fields[2];
  // Whatever the count, the templates come from the program's folder: without one named, the
  // documents' own selectors name them, and a folder left empty would look in the root.
  line.templateFolder = programFolder;
  return line;
}

}  // namespace generators
