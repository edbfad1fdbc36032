/*
 * Reads a bitmap file into a DIB and paints it once into a 32-bit bitmap, from which the toolkit's
 * bitmap is made. A failure on the way returns the picture still empty, which IsOk reports and
 * ClientSize answers with a fixed size. The text lines are gathered separately, from the
 * application's version record.
 */
#include "ui/dialogs/SplashPicture.h"

#include "afx/CFile.h"
#include "control/ui/views/PictureImage.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/display/DibHelpers.h"
#include "core/files/kVersionInfo.h"
#include "core/language/LoadResString.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"

#include <span>
#include <system_error>

namespace {
constexpr UINT kControlNameText = 5615;
// The client area of a window without a picture.
const wxSize kNoPictureSize(360, 180);
}  // namespace

wxSize SplashPicture::ClientSize() const
{
  return IsOk() ? drawn.GetSize() : kNoPictureSize;
}

SplashPicture LoadSplashPicture(const std::filesystem::path& programFolder)
{
  SplashPicture picture;
  const std::filesystem::path path = programFolder / "AppSplash.bmp";
  std::error_code error;
  // With the error_code overload a file system error does not throw; it counts as no file.
  if (!std::filesystem::is_regular_file(path, error))
    return picture;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
    return picture;
  GlobalBlock dib = ReadDibFile(file);
  const std::span<const BYTE> bytes = dib ? std::span<const BYTE>(dib.Data(), dib.Size()) : std::span<const BYTE>();
  const LONG width = DibWidth(bytes);
  const LONG height = DibHeight(bytes);
  // Only a height of 0 is refused, since a negative one is valid, while the width must be
  // positive.
  if (!dib || width <= 0 || height == 0) {
    QLOG(kLogWarning) << "The splash picture " << path.string() << " is not a sound bitmap file";
    return picture;
  }
  // Rows stored top-down have a negative height.
  const LONG rows = height < 0 ? -height : height;
  CBitmap drawn(width, rows, 32);
  {
    // The device context ends with this block, before the bitmap it draws on is read below.
    CDC dc = CDC::ForBitmap(drawn);
    const RECT area{0, 0, width, rows};
    PaintDib(dc, area, dib, area, nullptr);
  }
  // Moved only now, because the painting above still reads the block.
  picture.dib = std::move(dib);
  picture.drawn = wxBitmap(ImageOfPicture(drawn));
  return picture;
}

std::string SplashVersionLine(const std::string& versionText)
{
  return LoadResString(kControlNameText) + " - Version: " + (versionText.empty() ? "?.?.?.?" : versionText);
}

SplashTexts ModuleSplashTexts()
{
  SplashTexts texts;
  const CAppCommon* app = GetAppCommon();
  const kVersionInfo* version = app ? app->GetVersionInfo() : nullptr;
  if (version) {
    texts.contact = version->GetString("SupportEmail");
    texts.copyright = version->GetString("LegalCopyright");
  }
  texts.version = SplashVersionLine(version ? version->GetFileVersionText() : std::string());
  return texts;
}
