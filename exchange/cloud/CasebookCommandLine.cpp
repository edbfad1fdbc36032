// The values a host hands over from a casebook server command line: the action, the server, the
// credentials and the case, each missing one reported as a message for the host to show.

#include "core/base/Log.h"
#include "exchange/cloud/CCasebookCloud.h"

#include <algorithm>
#include <array>
#include <boost/program_options/variables_map.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Where a found value goes; the action and the upload path are taken apart below.
using Setter = void (CCasebookCloud::*)(const CString&);

struct TextOption {
  std::string_view name;
  std::string_view label;
  Setter set;
  // Stored, but never written to the log.
  bool secret = false;
};

// The options after the operation, in the order they are read.
constexpr std::array<TextOption, 7> kTextOptions{{
    {"serverId", "serverId is: ", &CCasebookCloud::SetServerId},
    {"userId", "userId is: ", &CCasebookCloud::SetUserId},
    {"password", "password is: ", &CCasebookCloud::SetPassword, true},
    {"casebookGuid", "casebookGuid is: ", &CCasebookCloud::SetCasebookGuid},
    {"incidentName", "incidentName is: ", &CCasebookCloud::SetIncidentName},
    {"zerurizName", "zerurizName is: ", &CCasebookCloud::SetZerurizName},
    {"casebookFilepath", "casebookFilepath is: ", &CCasebookCloud::SetCasebookFilepath},
}};

// The actions an operation names, compared exactly, with case.
constexpr std::array<std::pair<std::string_view, CCasebookCloud::Action>, 4> kActions{{
    {"View", CCasebookCloud::kActionView},
    {"CheckOut", CCasebookCloud::kActionCheckOut},
    {"Cancel", CCasebookCloud::kActionCancel},
    {"CheckIn", CCasebookCloud::kActionCheckIn},
}};

// The option's text; empty when the map lacks it. A value held as another type throws
// boost::bad_any_cast to the caller.
std::string ReadOption(const boost::program_options::variables_map& options, std::string_view name)
{
  const auto found = options.find(std::string(name));
  if (found == options.end())
    return {};
  return found->second.as<std::string>();
}

// Reads one option; a missing or empty value is appended to the list and logged as fatal.
std::string RequireOption(std::list<CString>& errors, const boost::program_options::variables_map& options,
                          std::string_view name)
{
  std::string value = ReadOption(options, name);
  if (value.empty()) {
    const CString message = "CmdLine: --" + std::string(name) + " was not specified and is required.";
    errors.push_back(message);
    QLOG(kLogFatal) << message;
  }
  return value;
}

}  // namespace

bool CCasebookCloud::ParseCloudToDesktopCmdLine(std::list<CString>& errors,
                                                const boost::program_options::variables_map& options)
{
  const std::string operation = RequireOption(errors, options, "operation");
  if (!operation.empty()) {
    QLOG(kLogInfo) << "Action is: " << operation;
    const auto action = std::find_if(kActions.begin(), kActions.end(),
                                     [&operation](const auto& known) { return known.first == operation; });
    if (action == kActions.end())
      QLOG(kLogError) << "Action specified is invalid: " << operation;
    else
      SetAction(action->second);
  }
  for (const TextOption& option : kTextOptions) {
    const std::string value = RequireOption(errors, options, option.name);
    if (value.empty())
      continue;
    QLOG(kLogInfo) << option.label << (option.secret ? std::string("***") : value);
    (this->*option.set)(value);
  }
  // The upload path only matters to a check-in: this call's action, or the one the client already held.
  if (GetAction() == kActionCheckIn) {
    const std::string uploadPath = RequireOption(errors, options, "uploadFilepath");
    if (!uploadPath.empty()) {
      QLOG(kLogInfo) << "uploadFilepath is: " << uploadPath;
      SetUploadFilepath(uploadPath);
    }
  }
  return true;
}
