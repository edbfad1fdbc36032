#pragma once
// A file path or URL split into its kind and parts, with what the desktop shows for the file: its
// display and type names, date and size texts, volume label and the icon of its type.

#include "afx/CObject.h"
#include "core/display/IconImage.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

class IImageWrapper;
class IThumbnailImage;
class kOffscreen;

// The desktop's small-icon size in pixels, which file lists use for their item images.
inline constexpr int kSystemSmallIconSize = 16;
// The large-icon size in pixels.
inline constexpr int kSystemLargeIconSize = 32;
// Side of the square thumbnails of file lists.
inline constexpr int kThumbnailSize = 100;
// The module's icon for a file whose type has none.
inline constexpr UINT kGenericFileIcon = 2407;

class kResourcePath : public CObject {
  DECLARE_DYNAMIC(kResourcePath)

public:
  enum Kind : int { kNotSet = 0, kFile = 1, kHttp = 2, kHttps = 3, kFtp = 4 };

  kResourcePath() = default;
  explicit kResourcePath(const std::string& text) { SetPath(text); }

  // Stores the text and splits it at its last '\' or '/'. False, with every part empty and the kind
  // kNotSet, for an empty text or one without a separator.
  bool SetPath(const std::string& text);

  int GetKind() const { return m_kind; }
  std::string GetText() const { return m_text; }
  std::string GetFileName() const { return m_name; }                  // with its extension
  std::string GetTitle() const { return m_title; }                    // without its extension
  std::string GetExtension() const { return m_extension; }            // without the dot
  std::string GetFolder() const { return m_folder; }                  // without the trailing separator
  std::string GetParentFolder() const { return m_parentFolderName; }  // last component of the folder
  std::string GetRoot() const { return m_root; }

  // The desktop's display and type names of the text (the file name, and the extension upper-cased
  // followed by " File", when it knows none); then, when the file exists, its last-write time, the
  // user's date and time of it without seconds, and its size as (bytes + 1024) / 1024 in the user's
  // grouping followed by " KB" (the bare number without loaded globals). For a missing file the
  // date, size and time outputs are left as they were. Always true.
  bool Qry_FileInfo(std::string& displayName, std::string& typeName, std::string& dateText, std::string& sizeText,
                    std::time_t& lastWrite) const;
  // The label of the file system that holds the root; false when the root is empty or has no label.
  bool Qry_VolumeName(std::string& name) const;
  // An empty file "sample.<extension>" in the work folder's Samples folder, made once, whose type
  // the desktop's type queries answer for when the real file is not at hand. Only for a file path
  // with an extension; false when the sample cannot be made.
  bool Qry_SampleFile(std::string& path) const;
  // The type icon of a file path at the large or small icon size; nothing for other kinds, without
  // a sample file or when the desktop has no icon.
  std::optional<IconImage> Qry_LargeIcon() const;
  std::optional<IconImage> Qry_SmallIcon() const;

  // Draws the type icon on the surface and copies the surface into `image`. At the small-icon size
  // and at 32 the icon fills a white square; at other sizes the large icon, or the module's generic
  // file icon, sits centred in a white square with a grey edge. False, with the image untouched,
  // for other kinds, without a sample file, a surface or any icon.
  bool DrawFileIcon(kOffscreen& surface, int size, IImageWrapper& image) const;
  // The icon DrawFileIcon draws at that size: the type icon, or the module's generic file icon. Asks
  // the desktop, so only on the thread that may (the main thread); nothing for other kinds or
  // without a sample file.
  std::optional<IconImage> Qry_FileIcon(int size) const;
  // The thumbnail of a file path: a picture file's own thumbnail through `image`, or else its type
  // icon at the thumbnail size. False for other kinds and when neither can be made.
  bool MakeThumbnail(kOffscreen& surface, IThumbnailImage& image) const;
  // The same with the type icon given (Qry_FileIcon at the thumbnail size, fetched beforehand), for
  // threads that must not ask the desktop; without an icon only a picture's own thumbnail is made.
  bool MakeThumbnail(kOffscreen& surface, IThumbnailImage& image, const std::optional<IconImage>& fileIcon) const;
  // The type icon at the small-icon size on white, as a bitmap, drawn through a temporary image of
  // the imaging services. False when there is no icon or no imaging.
  bool MakeIconBitmap(kOffscreen& surface, CBitmap& bitmap) const;

private:
  std::optional<IconImage> TypeIcon(int size) const;
  bool LoadPictureThumbnail(kOffscreen& surface, IThumbnailImage& image) const;
  // The icon on a white square of `size` (with a grey edge at sizes other than the list icons').
  static bool DrawIconSquare(kOffscreen& surface, int size, const IconImage& icon, IImageWrapper& image);

  int m_kind = kNotSet;
  std::string m_text;
  std::string m_name;
  std::string m_title;
  std::string m_extension;
  std::string m_folder;
  std::string m_parentFolderName;
  std::string m_root;
};

// The folder without its trailing '\' or '/', a '/' and the name.
std::string JoinFolderAndName(std::string_view folder, std::string_view name);
