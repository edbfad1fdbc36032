// The send-mail command: the framework's step, which saves a copy of the document and hands it to the
// desktop's mail program, and the casebook's command around it, which saves that copy from the
// working file in save-copy mode and leaves the document's own files and state as they were.

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/TempWorkFile.h"
#include "shell/MailProgram.h"

#include <boost/algorithm/string/predicate.hpp>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr UINT kStrNoMailProgram = 61824;
constexpr UINT kStrMailNotStarted = 61826;
constexpr char kDefaultCopyExtension[] = "zqt";
constexpr char kDefaultCopyName[] = "Document";

void ReportMailFailure(const std::string& text)
{
  QLOG(kLogError) << text;
  if (IsMessageDisplayOn())
    AfxMessageBox(text, MB_OK);
}

// The copy keeps the document's kind: the extension of its path name, except ".xml", which would make
// the save write casebook XML instead of the document.
std::string CopyExtension(const std::string& pathName)
{
  std::string extension = std::filesystem::path(pathName).extension().string();
  if (!extension.empty())
    extension.erase(0, 1);
  if (extension.empty() || boost::algorithm::iequals(extension, "xml"))
    return kDefaultCopyExtension;
  return extension;
}

// The title without its extension, as a plain file name: the recipient sees it as the attachment's
// name.
std::string CopyName(const std::string& title)
{
  std::string name = SafeFileNameFromOutside(title);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
    name.erase(dot);
  return name.empty() || name == "." ? kDefaultCopyName : name;
}

}  // namespace

void CDocument::OnFileSendMail()
{
  if (!shell::MailProgramAvailable()) {
    ReportMailFailure(LoadResString(kStrNoMailProgram));
    return;
  }
  std::string error;
  TempWorkFolder folder;
  if (!folder.Make(error)) {
    ReportMailFailure(error);
    return;
  }
  const std::string copy = folder.FilePath(CopyName(GetTitle()) + "." + CopyExtension(GetPathName()));
  const bool modified = IsModified();
  const bool saved = DoSave(copy, false);
  SetModifiedFlag(modified);
  if (!saved)
    return;
  if (const int failure = shell::ComposeMailWithAttachment(copy); failure != 0) {
    ReportMailFailure(FormatNumberedMessage(kStrMailNotStarted, {std::strerror(failure)}));
    return;
  }
  // The mail program reads the copy after we return.
  folder.Keep();
}

void CCasebookDoc::OnFileSendMail()
{
  const bool modified = IsModified();
  // Whatever the mail step does, later saves must write the document's own file again and the
  // modified flag must say what it said before.
  struct Restore {
    CCasebookDoc& document;
    bool modified;
    ~Restore()
    {
      document.SetSaveCopyMode(false);
      document.SetModifiedFlag(modified);
    }
  } restore{*this, modified};
  // The copy save writes the whole current state of the working file, so the working file needs no
  // mark of its own before it.
  SetSaveCopyMode(true);
  try {
    CDocument::OnFileSendMail();
  } catch (...) {
    QLOG(kLogException) << "Exception caught during attempt to send mail";
  }
}
