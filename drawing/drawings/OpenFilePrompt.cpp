#include "drawing/drawings/OpenFilePrompt.h"

#include "core/seams/desktop/FilePrompt.h"
#include "drawing/drawings/DrawingDialogs.h"

#include <boost/algorithm/string/split.hpp>
#include <utility>

std::vector<std::pair<std::string, std::string>> FilterFileTypes(const std::string& filter)
{
  std::vector<std::string> parts;
  boost::algorithm::split(parts, filter, [](char c) { return c == '|'; });
  std::vector<std::pair<std::string, std::string>> types;
  // Name and patterns alternate; the empty part of "||" ends them.
  for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty() && !parts[i + 1].empty(); i += 2)
    types.emplace_back(parts[i], parts[i + 1]);
  return types;
}

FilePromptRequest OpenFileRequest(const std::string& filter, const std::string& title)
{
  FilePromptRequest request;
  request.save = false;
  request.title = title;
  request.filters = FilterFileTypes(filter);
  return request;
}

namespace {

// The dialog as installed, named so that start-up's check can tell it from another.
struct OpenFileByPrompt {
  bool operator()(IDrawingWindow* /*owner*/, const std::string& filter, const std::string& /*defaultExtension*/,
                  const std::string& title, std::string& path) const
  {
    // The prompt opens over the application's active window, which holds the drawing window.
    return RunFilePrompt(OpenFileRequest(filter, title), path);
  }
};

}  // namespace

void InstallOpenFilePrompt()
{
  DrawingDialogs dialogs = SetDrawingDialogs({});
  dialogs.openFile = OpenFileByPrompt{};
  SetDrawingDialogs(std::move(dialogs));
}

bool IsOpenFilePromptInstalled()
{
  DrawingDialogs dialogs = SetDrawingDialogs({});
  const bool installed = dialogs.openFile.target<OpenFileByPrompt>() != nullptr;
  SetDrawingDialogs(std::move(dialogs));
  return installed;
}
