/*
 * Splits a path or URL into parts once, in SetPath, and answers later queries from those parts and
 * the stored text. Icons are looked up through an empty sample file with the same extension, so
 * the real file need not exist. Thumbnails try the picture's own first and fall back to an icon
 * drawn on the caller's surface, which must have been created beforehand; its pixels then go into
 * the caller's image.
 */
#include "core/display/kResourcePath.h"

#include "core/base/GlobalUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/kOffscreen.h"
#include "core/files/FileUtil.h"
#include "core/files/PathRoot.h"
#include "core/files/VolumeLabel.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LocaleDateTimeText.h"
#include "core/seams/desktop/FileTypeProvider.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/settings/kAppdataPath.h"
#include "gdi/dc/CDC.h"

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(kResourcePath, CObject)

namespace {

constexpr std::string_view kResourcePathSeparators = "\\/";

// The decimal digits of `value` with `separator` between groups of three.
std::string GroupThousands(std::int64_t value, const std::string& separator)
{
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where a multiple of three digits remains: 1234567 gets one before index
    // 1 (6 left) and index 4 (3 left). Index 0 is left out so that 123 does not start with one.
    if (i > 0 && (digits.size() - i) % 3 == 0)
      grouped += separator;
    grouped += digits[i];
  }
  return grouped;
}

std::optional<IconImage> DesktopTypeIcon(const std::string& sample, int size)
{
  return FileTypeIcon(sample, size);
}

// A metafile is drawn, not sampled, so it gets its type icon rather than a picture thumbnail.
bool IsRasterImageFile(const std::string& name, const std::string& extension)
{
  if (ImageFileTypeOf(name) == 0)
    return false;
  const std::string lower = GlobalUtil::ToLowerCopy(extension);
  return lower != "wmf" && lower != "emf";
}

}  // namespace

bool kResourcePath::SetPath(const std::string& text)
{
  // The text is kept even when the split fails, so Qry_FileInfo can still describe a bare name.
  // The parts are cleared so that nothing of an earlier path survives.
  m_text = text;
  m_kind = kNotSet;
  m_name.clear();
  m_title.clear();
  m_extension.clear();
  m_folder.clear();
  m_parentFolderName.clear();
  m_root.clear();

  const std::size_t cut = text.find_last_of(kResourcePathSeparators);
  if (text.empty() || cut == std::string::npos)
    return false;

  m_folder = text.substr(0, cut);
  // "/home/docs/a.txt" has the folder "/home/docs" and the parent name "docs". With an empty or
  // one-character folder the root and parent name stay empty.
  if (m_folder.size() > 1) {
    m_root = GetPathRoot(m_folder);
    if (const std::size_t folderCut = m_folder.find_last_of(kResourcePathSeparators); folderCut != std::string::npos)
      m_parentFolderName = m_folder.substr(folderCut + 1);
  }

  m_name = text.substr(cut + 1);
  m_title = m_name;
  // The last dot decides: "a.tar.gz" has the title "a.tar" and the extension "gz". Without a dot
  // the title is the whole name.
  if (const std::size_t dot = m_name.find_last_of('.'); dot != std::string::npos) {
    m_extension = m_name.substr(dot + 1);
    m_title = m_name.substr(0, dot);
  }

  // Six characters cover the longest prefix, "https:". The test for "http:" does not catch it,
  // because its fifth character is an "s" and not the colon.
  const std::string lower = GlobalUtil::ToLowerCopy(text.substr(0, 6));
  if (lower.starts_with("http:"))
    m_kind = kHttp;
  else if (lower.starts_with("https:"))
    m_kind = kHttps;
  else if (lower.starts_with("ftp:"))
    m_kind = kFtp;
  else
    m_kind = kFile;
  return true;
}

bool kResourcePath::Qry_FileInfo(std::string& displayName, std::string& typeName, std::string& dateText,
                                 std::string& sizeText, std::time_t& lastWrite) const
{
  const FileTypeDescription description = DescribeFileType(m_text);
  displayName = description.displayName.empty() ? m_name : description.displayName;
  typeName = description.typeName.empty() ? GlobalUtil::ToUpperCopy(m_extension) + " File" : description.typeName;

  struct stat info {};
  if (m_text.empty() || ::stat(m_text.c_str(), &info) != 0)
    return true;

  lastWrite = info.st_mtime;
  dateText = FormatLocaleDateTime(info.st_mtime);
  // The added 1024 keeps the result at 1 or more: an empty file gives 1, and 1024 bytes give 2.
  const std::int64_t kilobytes = (static_cast<std::int64_t>(info.st_size) + 1024) / 1024;
  if (const kGlobals* globals = GetCurrentGlobals())
    sizeText = GroupThousands(kilobytes, globals->GetNumberFormat().thousandsSeparator) + " KB";
  else
    sizeText = std::to_string(kilobytes);
  return true;
}

bool kResourcePath::Qry_VolumeName(std::string& name) const
{
  if (m_root.empty())
    return false;
  const std::optional<std::string> label = GetVolumeLabel(m_root);
  if (!label)
    return false;
  name = *label;
  return true;
}

bool kResourcePath::Qry_SampleFile(std::string& path) const
{
  path.clear();
  if (m_kind != kFile || m_extension.empty())
    return false;
  const std::string workFolder = kAppdataPath().GetAppDataFolder();
  if (workFolder.empty())
    return false;
  const std::filesystem::path samples = std::filesystem::path(workFolder) / "Samples";
  FileUtil::EnsureDir(samples.string());
  const std::string sample = (samples / ("sample." + m_extension)).string();
  if (!FileUtil::IsFile(sample)) {
    // O_EXCL makes this fail when another process has created the sample since the check above.
    // That is no error, since the check below accepts the file whoever made it.
    const int file = ::open(sample.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
    if (file >= 0)
      ::close(file);
  }
  if (FileUtil::IsFile(sample))
    path = sample;
  return !path.empty();
}

std::optional<IconImage> kResourcePath::TypeIcon(int size) const
{
  std::string sample;
  if (m_kind != kFile || !Qry_SampleFile(sample))
    return std::nullopt;
  return DesktopTypeIcon(sample, size);
}

std::optional<IconImage> kResourcePath::Qry_LargeIcon() const
{
  return TypeIcon(kSystemLargeIconSize);
}

std::optional<IconImage> kResourcePath::Qry_SmallIcon() const
{
  return TypeIcon(kSystemSmallIconSize);
}

std::optional<IconImage> kResourcePath::Qry_FileIcon(int size) const
{
  std::string sample;
  if (m_kind != kFile || !Qry_SampleFile(sample))
    return std::nullopt;
  // Other sizes ask for the 32-pixel icon, so a 100-pixel thumbnail gets one that DrawIconSquare
  // can centre.
  const bool listIconSize = size == kSystemSmallIconSize || size == kSystemLargeIconSize;
  // The desktop offers every type an icon; where this one has none the generic file icon stands in.
  std::optional<IconImage> icon = DesktopTypeIcon(sample, listIconSize ? size : kSystemLargeIconSize);
  if (!icon)
    icon = LoadResourceIcon(kGenericFileIcon);
  return icon;
}

bool kResourcePath::DrawFileIcon(kOffscreen& surface, int size, IImageWrapper& image) const
{
  if (!surface.Qry_DC())
    return false;
  const std::optional<IconImage> icon = Qry_FileIcon(size);
  return icon && DrawIconSquare(surface, size, *icon, image);
}

bool kResourcePath::DrawIconSquare(kOffscreen& surface, int size, const IconImage& icon, IImageWrapper& image)
{
  CDC* dc = surface.Qry_DC();
  if (!dc)
    return false;
  if (size == kSystemSmallIconSize || size == kSystemLargeIconSize) {
    dc->FillSolidRect(0, 0, size, size, RGB(255, 255, 255));
    DrawIconImage(*dc, icon, 0, 0, size, size);
  } else {
    // The square is filled grey, then white one pixel further in, which leaves the edge. At size
    // 100 a 32-pixel icon starts at (100 - 32) / 2 = 34.
    dc->FillRect(RECT{0, 0, size, size}, CDC::StockBrush(GRAY_BRUSH));
    dc->FillRect(RECT{1, 1, size - 1, size - 1}, CDC::StockBrush(WHITE_BRUSH));
    DrawIconImage(*dc, icon, (size - icon.Width()) / 2, (size - icon.Height()) / 2, icon.Width(), icon.Height());
  }
  // The whole surface is copied, not just the square, so the surface has to be created at `size`
  // for the image to have that size.
  return surface.CopyToImage(image);
}

bool kResourcePath::LoadPictureThumbnail(kOffscreen& surface, IThumbnailImage& image) const
{
  // The surface is only tested here, not drawn on; the picture is loaded straight into the image.
  if (m_kind != kFile || m_name.empty() || !surface.Qry_DC() || !IsRasterImageFile(m_name, m_extension))
    return false;
  SIZE loaded{};
  return image.LoadThumbnail(m_text, loaded, 0) == 0;
}

bool kResourcePath::MakeThumbnail(kOffscreen& surface, IThumbnailImage& image) const
{
  if (m_kind != kFile || m_name.empty() || !surface.Qry_DC())
    return false;
  return LoadPictureThumbnail(surface, image) || DrawFileIcon(surface, kThumbnailSize, image);
}

bool kResourcePath::MakeThumbnail(kOffscreen& surface, IThumbnailImage& image,
                                  const std::optional<IconImage>& fileIcon) const
{
  if (m_kind != kFile || m_name.empty() || !surface.Qry_DC())
    return false;
  // The given icon goes directly to DrawIconSquare. Going through DrawFileIcon would call
  // Qry_FileIcon, which asks the desktop and may create the sample file.
  return LoadPictureThumbnail(surface, image) ||
         (fileIcon && DrawIconSquare(surface, kThumbnailSize, *fileIcon, image));
}

bool kResourcePath::MakeIconBitmap(kOffscreen& surface, CBitmap& bitmap) const
{
  const std::unique_ptr<IImageWrapper> image = MakeImageWrapper();
  return image && DrawFileIcon(surface, kSystemSmallIconSize, *image) && image->ToBitmap(bitmap) == 0;
}

std::string JoinFolderAndName(std::string_view folder, std::string_view name)
{
  // Trimming first avoids a doubled separator: "/a/" and "b" give "/a/b". An empty folder still
  // gets the slash, so "b" becomes "/b".
  return TrimTrailingChars(folder, kResourcePathSeparators) + "/" + std::string(name);
}
