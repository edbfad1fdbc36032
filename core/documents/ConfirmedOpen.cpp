/*
 * Asks before a file that would run is opened. The shown name and the file's leading bytes go to
 * one launchable test, and the question is put only when that test says yes.
 */
#include "core/documents/ConfirmedOpen.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/language/MessageTexts.h"
#include "shell/LaunchableFile.h"

#include <algorithm>
#include <fstream>

namespace {
// "Opening %1 can run a program on this computer. ... Open it anyway?"
constexpr UINT kRunQuestionString = 8503;
}  // namespace

std::vector<std::uint8_t> LeadingFileBytes(const std::string& path)
{
  std::vector<std::uint8_t> bytes(kLaunchableSniffBytes);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer puts the stream in a failed state, so the count really read
  // sets the size; an unreadable file gives 0 bytes.
  bytes.resize(in ? bytes.size() : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

bool ConfirmOpeningFile(const std::string& path, const std::string& shownName)
{
  if (!IsLaunchableFile(shownName, LeadingFileBytes(path)))
    return true;
  CAppCommon* app = GetAppCommon();
  const std::string question = FormatNumberedMessage(kRunQuestionString, {shownName});
  return app && app->AskMessage(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
