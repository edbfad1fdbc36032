#pragma once
// The word-processor generator's command line, in one of two forms. Split at every "|" (empty fields
// kept), it is the option form when that gives one field ("--n <document> --i <data file> --t <template
// folder> --d <display pattern> --m <class marking> --cu/--cc/--cs <colours>"), else the pipe form
// ("<document>|<data file>" with a third field, only when there are exactly three, naming a template of
// the program's folder).

#include <optional>
#include <string>
#include <vector>

namespace generators {

class RunMessages;

struct QuillworkCommandLine {
  std::string documentName;
  std::string dataFile;
  // The first template: the pipe form's third field, else empty.
  std::string templateName;
  // Never empty: the program's folder unless an option names another.
  std::string templateFolder;
  // Empty in the pipe form, which collects the items that carry a classification; "*" (everything) in
  // the option form unless "--d" gives one.
  std::string displayPattern;
  std::string itemClassMarking;
  std::string unclassColor;
  std::string confidentialColor;
  std::string secretColor;
};

// The text split at every "|", empty fields kept; an empty text gives no field.
std::vector<std::string> SplitAtBars(const std::string& argument);

// The run's settings; nothing when the run ends here: an empty text (silently), or an option form
// without a document name or a data file, after its message box. An unsupported option shows its box
// and the reading goes on.
std::optional<QuillworkCommandLine> ReadQuillworkCommandLine(const std::string& argument,
                                                             const std::string& programFolder,
                                                             const RunMessages& messages);

}  // namespace generators
