// The wrapped-file drawing and the desktop: opening a copy of the file with the program of its
// type, saving a copy where the user says, and the type's icon as a bitmap shape.

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/base/GlobalUtil.h"
#include "core/display/IconImage.h"
#include "core/display/kResourcePath.h"
#include "core/documents/ConfirmedOpen.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/TempWorkFile.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/Dib.h"
#include "shapes/kinds/kBM.h"
#include "shell/OpenWithUserProgram.h"

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace strm_wrap_drawing_shell {
constexpr int kIconBitCount = 24;
constexpr COLORREF kWhite = 0xFFFFFF;

// Shows a non-empty error text under the MessageDisplay rules.
void ShowError(const std::string& error)
{
  if (CAppCommon* app = GetAppCommon(); app && !error.empty())
    app->ShowMessage(error, MB_OK | MB_ICONEXCLAMATION);
}

// A new file only the user may read and write, never executable, made only when nothing of that
// name exists (a link planted under the name is not followed); null when it cannot be made.
std::unique_ptr<CFile> CreatePrivateFile(const std::string& path)
{
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0)
    return nullptr;
  // The mode of a new file is narrowed by the umask only: make sure of it.
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  return std::make_unique<CFile>(fd, true);
}

// Copies the wrapper's bytes into the open file and closes it; false, with the reason, when any part
// failed.
template <class Copy>
bool WriteAndClose(CFile& file, std::string& error, const Copy& copy)
{
  try {
    const bool copied = copy(file);
    file.Flush();
    file.Close();
    return copied;
  } catch (const CFileException& exception) {
    error = exception.what();
    file.Abort();
    return false;
  }
}

}  // namespace strm_wrap_drawing_shell

int kStrmWrapDrawing::Exec_Open(ICasebookDocument& document)
{
  namespace desktop = strm_wrap_drawing_shell;
  kResourcePath source;
  if (!source.SetPath(m_sourcePath))
    return 0;
  std::string copyPath;
  std::string error;
  if (!MakeTempWorkFileName(source.GetExtension(), copyPath, error))
    return 0;

  bool copied = false;
  if (const std::unique_ptr<CFile> file = desktop::CreatePrivateFile(copyPath))
    copied = desktop::WriteAndClose(*file, error, [&](CFile& target) { return CopyContents(document, target, error); });
  else
    error = FormatNumberedMessage(kOpenErrorString, {copyPath});
  if (!copied) {
    std::remove(copyPath.c_str());
    desktop::ShowError(error);
    return 0;
  }

  // A file from a casebook made elsewhere may be a program or a launcher: opening it would run it.
  if (!ConfirmOpeningFile(copyPath, source.GetFileName())) {
    std::remove(copyPath.c_str());
    return 0;
  }
  OpenWithUserProgram(copyPath);
  return 1;
}

int kStrmWrapDrawing::Exec_SaveAs(ICasebookDocument& document)
{
  namespace desktop = strm_wrap_drawing_shell;
  if (!IsMessageDisplayOn())
    return 0;
  kResourcePath source;
  const bool parsed = source.SetPath(m_sourcePath);
  const std::string extension = source.GetExtension();
  FilePromptRequest request;
  request.save = true;
  request.fileName = parsed ? source.GetFileName() : m_sourcePath;
  request.defaultExtension = extension;
  request.filters.emplace_back(GlobalUtil::ToUpperCopy(extension) + " " + LoadResString(kFileString),
                               extension.empty() ? std::string("*") : "*." + GlobalUtil::ToLowerCopy(extension));
  std::string target;
  if (!RunFilePrompt(request, target) || target.empty())
    return 0;

  std::string error;
  bool copied = false;
  CFile file;
  if (file.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
    copied = desktop::WriteAndClose(file, error, [&](CFile& output) { return CopyContents(document, output, error); });
    // What a failed copy left is no copy of the file.
    if (!copied)
      std::remove(target.c_str());
  } else {
    error = FormatNumberedMessage(kOpenErrorString, {target});
  }
  desktop::ShowError(error);
  return copied ? 1 : 0;
}

std::unique_ptr<kShape> kStrmWrapDrawing::Qry_IconShape() const
{
  namespace desktop = strm_wrap_drawing_shell;
  kResourcePath source;
  if (!source.SetPath(m_sourcePath))
    return nullptr;
  // The desktop offers every type an icon; where this one has none the generic file icon stands in.
  std::optional<IconImage> icon = source.Qry_LargeIcon();
  if (!icon)
    icon = LoadResourceIcon(kGenericFileIcon);
  if (!icon)
    return nullptr;
  const CBitmap picture(kSystemLargeIconSize, kSystemLargeIconSize, desktop::kIconBitCount);
  {
    CDC dc = CDC::ForBitmap(picture);
    dc.FillSolidRect(0, 0, kSystemLargeIconSize, kSystemLargeIconSize, desktop::kWhite);
    if (!DrawIconImage(dc, *icon, 0, 0, kSystemLargeIconSize, kSystemLargeIconSize))
      return nullptr;
  }
  const std::vector<std::uint8_t> packed = Dib::FromBitmap(picture, desktop::kIconBitCount).Packed();
  if (packed.empty())
    return nullptr;
  return std::make_unique<kBM>(SRect(0, 0, kSystemLargeIconSize, kSystemLargeIconSize),
                               GlobalBlock(packed.data(), packed.size()));
}
