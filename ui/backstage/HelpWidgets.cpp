/*
 * Chooses the help entries to offer and computes where they go. A fixed table gives their order
 * and strings, and entries bound to a document are dropped when its file is missing. The layout
 * takes only a count, so it must be given the number of entries left after that choice.
 */
#include "ui/backstage/HelpWidgets.h"

#include "control/framecommands/FrameCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/language/HelpFiles.h"

namespace {

struct Widget {
  HelpWidgetSpec spec;
  bool needsFile;  // shown only when the command's help file or document exists
};

const Widget kWidgets[] = {
    {{Commands::kHelpTopics, 40610, 40611, 0}, true},   {{Commands::kUsersGuide, 40612, 40613, 1}, true},
    {{Commands::kQuickStart, 40614, 40615, 2}, true},   {{Commands::kTipSheet, 40616, 40617, 3}, true},
    {{Commands::kReleaseNotes, 40618, 40619, 4}, true}, {{Commands::kProductPage, 40624, 40625, 8}, false},
    {{Commands::kCompanyPage, 40626, 40627, 9}, false}, {{Commands::kAppAbout, 40622, 40623, 10}, false},
};

// The first widget's corner, a row's and a column's pitch.
constexpr int kFirstX = 33;
constexpr int kFirstY = 72;
constexpr int kRowPitch = 120;
constexpr int kColumnPitch = 240;

}  // namespace

std::vector<HelpWidgetSpec> AvailableHelpWidgets(const HelpFiles& files,
                                                 const std::function<bool(const std::string&)>& fileExists)
{
  std::vector<HelpWidgetSpec> widgets;
  for (const Widget& widget : kWidgets) {
    if (widget.needsFile) {
      // An empty path drops the widget without asking fileExists.
      const std::string path = FrameCommands::DocumentPath(widget.spec.command, files);
      if (path.empty() || !fileExists(path))
        continue;
    }
    widgets.push_back(widget.spec);
  }
  return widgets;
}

std::vector<POINT> LayOutHelpWidgets(std::size_t count, int clientHeight)
{
  std::vector<POINT> corners;
  int x = kFirstX;
  int y = kFirstY;
  // At height 432 the corners are (33,72), (33,192), (273,72): a third row would end at 312 + 120
  // = 432, which already counts as reaching the bottom.
  for (std::size_t i = 0; i < count; ++i) {
    // A widget that would reach the bottom starts the next column.
    if (y + kRowPitch >= clientHeight) {
      y = kFirstY;
      x += kColumnPitch;
    }
    corners.push_back(POINT{x, y});
    y += kRowPitch;
  }
  return corners;
}
