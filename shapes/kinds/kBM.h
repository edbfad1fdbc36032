#pragma once
// The bitmap shape: a closed-figure shape over a rectangle that shows a picture stretched onto it. It
// holds the pictures other objects own (drawing and layer icons, attachment thumbnails, the check
// boxes of form items) rather than the photographs of drawings. The picture is a .bmp file image (the
// 14-byte file header and a packed bitmap) kept in the shape's archive form or, for a thumbnail, in a
// stream of its own in the casebook.
//
// A picture is used only when its file header and bitmap are sound and lie within its bytes; any
// other picture, stored or given, paints and copies as no picture.

#include "afx/GlobalBlock.h"
#include "shapes/kinds/kCfWrap.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CFile;

namespace storage {
class Storage;
}

class kBM : public kCfWrap {
  DECLARE_SERIAL(kBM)

public:
  // The member schema of the archive form; schema 1 has no stream path.
  static constexpr BYTE kSchema = 2;
  static constexpr UINT kMenu = 2516;
  // Holds the name of the picture's stream.
  static constexpr WORD kStreamNameProperty = 11201;
  // The size of the file header in front of the packed bitmap.
  static constexpr std::size_t kFileHeaderSize = 14;

  // No figure, no picture.
  kBM();
  // A rectangle of those bounds holding a copy of the whole file (from its start).
  kBM(const SRect& rect, CFile& source);
  // A rectangle of those bounds, then SetDIB of a packed bitmap that is not null.
  kBM(const SRect& rect, const GlobalBlock& dib);
  // A 10 x 10 rectangle centred on the origin, then SetDIB of a packed bitmap that is not null.
  explicit kBM(const GlobalBlock& dib);
  // The closed-figure copy, then Exec_AssignFrom.
  kBM(const kBM& other);
  kBM& operator=(const kBM&) = delete;
  ~kBM() override;

  // Member schema 2, the closed-figure part, the picture's byte count (0 while the picture is empty
  // or lives in a stream) and bytes, then the stream path. A count beyond the bytes left is a
  // truncated archive.
  void Serialize(CArchive& ar) override;
  // Only the frame: the picture is not part of the web diagram editor's document.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;

  // The other's shape part, a clone of its figure and a copy of its picture; the stream path is
  // emptied.
  void Exec_AssignFrom(const kBM& other);
  // Writes the file header and the packed bitmap as the picture, and makes the figure biWidth x
  // biHeight world units centred where the shape's bounds were centred. An unsound bitmap changes
  // nothing.
  void SetDIB(const GlobalBlock& dib);
  // Writes a picture that is not empty into a new stream of that name (empty: "Thumbnail") and, when
  // that succeeds, keeps the stream path and the name (property 11201); from then on the archive
  // form holds no picture bytes. The name is a compound-file element name only. Always 0.
  int SaveThumbnail(storage::Storage& storage, const std::string& streamPath, std::string streamName);
  // With a stream path and a stream name, reads the whole stream into the picture; a stream that
  // does not open changes nothing.
  void LoadThumbnail(storage::Storage& storage);
  // The content of a "Thumbnail" stream the caller opened: storing writes the picture's bytes as
  // they are; loading takes every byte left as the picture, and nothing when none is left.
  void SerializeThumbnail(CArchive& ar);

  // Offers this shape alone in the private block with the scale, and the packed bitmap of a sound
  // picture beside it; false when the clipboard took nothing.
  bool Exec_CopyToClipboard(const kDgmScale& scale);
  // Paste Replace: an image shape made from the clipboard's bitmap takes this shape's place and
  // bounds through undoable commands; nothing without a bitmap, an error text shown instead.
  void Exec_PasteReplace(event_cmd& event, ICmdMachine& machine);

  // The picture as stored: empty or a .bmp file image.
  std::span<const BYTE> Qry_Picture() const { return m_picture; }
  const std::string& Qry_StreamPath() const { return m_streamPath; }
  // The packed bitmap of a sound picture, the rows taken from where the file header points;
  // null for an empty or unsound picture.
  GlobalBlock Qry_PackedDib() const;

  // --- kShape ---
  std::unique_ptr<kShape> Clone() const override;
  // A bitmap shape: the clone, restyled and transformed (the base's answer, not the closed-figure
  // shape's new shape, which would lose the picture).
  std::unique_ptr<kShape> Qry_CloneStyled(const kStyle& style, const SMatrix& matrix) const override;
  UINT Qry_TypeNameId() const override;
  UINT Qry_ContextMenuId() const override;
  bool Qry_RotateEnabled() const override;
  bool Qry_HasRotateHandle() const override;
  void Exec_Rotate(double radians) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  // Inside the figure; the tolerance is not used.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  // "_height_=%d;_width_=%d" of the figure's bounding rectangle.
  std::string Qry_Measurements(const std::string& request) const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  // The picture stretched over the figure's bounding rectangle, then the etched border when
  // IconBorderDraw is set.
  void Draw(SDC& dc) override;
  // The shape painted as the selection feedback.
  void Draw_Handles(SDC& dc) override;
  // Properties opens the style editor with the settings page; other commands go to the base.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // The context-menu request names menu 2516; other kinds go to the shape base.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  using kCfWrap::Ntfy_event;

private:
  std::vector<BYTE> m_picture;
  std::string m_streamPath;
};

// Makes the bitmap shape the globals' loader of image files (the check boxes of form items).
void RegisterBitmapShapeLoader();
