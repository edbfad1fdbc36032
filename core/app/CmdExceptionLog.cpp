// The command-exception log: an XML report of the messages of a failed batch command.

#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "markup/XmlCursor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Joined to the document text as a plain string, with its own line end.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

std::string BuildCmdExceptionXml(std::int32_t code, const std::string& logFile,
                                 const std::vector<std::string>& messages)
{
  XmlCursor xml;
  xml.AddElement("CmdException");
  xml.AddChild("Code", std::to_string(code));
  xml.AddChild("LogFile", logFile);
  xml.AddChild("Messages");
  // The first Enter goes into CmdException, the second into its child Messages, so the elements
  // added below become entries of that list.
  xml.Enter();
  xml.Enter();
  // An empty list still gets one placeholder entry, so the report has at least one Message
  // element.
  if (messages.empty()) {
    xml.AddElement("Message");
    xml.SetData("(No messages}", true);
  }
  for (const std::string& message : messages) {
    xml.AddElement("Message");
    xml.SetData(message, true);
  }
  return kDeclaration + xml.Text();
}

}  // namespace

void CAppCommon::WriteCmdExceptionLog(const std::vector<std::string>& messages, bool echoToConsole)
{
  // Code 0 means no report is written, but the console echo further down does not depend on the
  // code.
  if (m_cmdExceptionCode != 0) {
    const std::filesystem::path logFolder = std::filesystem::path(Log::Instance().GetFilePath()).parent_path();
    std::filesystem::path file = m_cmdExceptionLogFile;
    if (file.empty())
      file = logFolder / "CmdException.xml";
    const std::string folder = file.parent_path().string();
    if (!FileUtil::EnsureDir(folder)) {
      QLOG(kLogError) << "Unable to create CmdExceptionLogFolder: " << folder;
    } else {
      const std::string text = BuildCmdExceptionXml(m_cmdExceptionCode, file.string(), messages);
      // Binary mode keeps the line ends as built, and truncation replaces an earlier report.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      // The flush is tested too, because buffered text may fail to reach the disk only at that
      // point.
      if (!(out << text) || !out.flush())
        QLOG(kLogError) << "XML parser save error: " << std::strerror(errno) << " saving: " << file.string();
    }
  }
  // The echo goes only to a terminal, so redirected error output does not receive the messages.
  if (!messages.empty() && echoToConsole && ::isatty(STDERR_FILENO)) {
    std::fputs("\n", stderr);
    for (const std::string& message : messages) {
      std::fputs(message.c_str(), stderr);
      std::fputs("\n", stderr);
    }
  }
}
