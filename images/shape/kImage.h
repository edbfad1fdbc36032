#pragma once
// The image shape: a closed-figure shape whose rectangle is a photograph's frame. It keeps the
// picture file's original bytes unchanged (or, once they live in a casebook attachment, only that
// attachment's GUID), decodes them into 24-bit pixels only when the pixels are needed, turned with the
// frame by quarter turns, and keeps four display adjustments that are applied to a copy of the pixels,
// never to the bytes.

#include "afx/CSharedFile.h"
#include "afx/WinRecords.h"
#include "drawing/rendering/ExportFileDialog.h"
#include "imaging/kISImageExtended.h"
#include "shapes/kinds/kCfWrap.h"

#include <cstdint>
#include <functional>
#include <string>

class CFile;
class FigureDrawContext;
class kBM;
class kDrawing;
class ICasebookDocument;
class kImageConversionSettings;
namespace storage {
class Storage;
}

// One showing of a save dialog with the filter ("Name|*.ext||") from the choice's folder, name and
// filter entry: true with the user's choice, false when cancelled.
using ImageSaveWindow = std::function<bool(const std::string& filter, ExportFileChoice& choice)>;
// The image export dialog over the annotated picture: it starts from the choice's folder, name and
// filter entry, writes the file itself and answers true when it did.
using AnnotatedExportWindow =
    std::function<bool(CISImageEx& picture, const std::string& filter, ExportFileChoice& choice)>;

class kImage : public kCfWrap {
  DECLARE_SERIAL(kImage)

public:
  // The member schema of the archive form, written before the closed-figure part.
  static constexpr BYTE kSchema = 6;
  // Shape properties: the path the picture came from, and the attachment stream holding the bytes.
  static constexpr WORD kFileProperty = 8;
  static constexpr WORD kStreamNameProperty = 2301;
  // The stream an attachment keeps its bytes in when property 2301 names none.
  static constexpr const char* kDefaultStreamName = "Contents";
  // What a display image is: none yet, the whole picture at a device size, or a cropped visible part.
  enum class DisplayCache { kNone = 0, kWhole = 1, kCropped = 2 };

  // An empty image without a frame; what archives and LoadFromFile start from.
  kImage();
  // The file centred on `at`, one device pixel of the context per image pixel; nothing when the file
  // is not there. Property 8 = path once it loaded.
  kImage(const std::string& path, const SPoint* at, FigureDrawContext* dc, std::string& error);
  // The file (converted first by the settings when given) in the frame; the error names what failed.
  kImage(const std::string& path, const SRect& frame, std::string& error, const kImageConversionSettings* settings);
  // The file's bytes without decoding when its content reads as an image; the frame in every case.
  kImage(const std::string& path, const SRect& frame);
  // A packed bitmap (a pasted picture) through a temporary PNG, placed at the origin.
  kImage(const GlobalBlock& dib, FigureDrawContext* dc, std::string& error);
  // The closed-figure copy, then Assign.
  kImage(const kImage& other);
  kImage& operator=(const kImage&) = delete;
  ~kImage() override;

  // Reset, then the other's shape attributes, a copy of its frame, its bytes, type code and four
  // adjustments; the attachment link is not copied. Nothing on itself.
  void Assign(const kImage& other);

  // --- Loading and decoding ---
  // Empties bytes and images, then reads the whole file when its content reads as an image and
  // decodes it; property 8 = path once the bytes are read. True when the error stays empty.
  bool LoadFromPath(const std::string& path, std::string& error);
  // Reset, the whole open file as the bytes of that type code, decoded, then the frame.
  bool LoadFromFile(CFile& source, int typeCode, const SRect& frame, std::string& error);
  // The frame becomes the decoded pixel size mapped to world units through the context (one world
  // unit a pixel without one), centred on `at`. When decoding fails the shape is only moved there and
  // false answered.
  bool FitFrameToPixels(const SPoint* at, FigureDrawContext* dc, std::string& error);
  // Decodes the bytes to 24 bits and turns the pixels for a frame turned by `rotation` degrees.
  bool Decode(short rotation, std::string& error);
  // Decodes when the pixels are missing or were turned for another frame rotation.
  bool EnsureDecoded(std::string& error);
  // A linked image without bytes reads them from the document's attachment stream; false when it
  // has none then.
  bool EnsureBytes(ICasebookDocument* document, std::string& error);
  // EnsureBytes, then EnsureDecoded.
  bool LoadFromDocument(ICasebookDocument* document, std::string& error);
  // LoadFromDocument, then the decoded pixel size.
  bool GetImageSize(ICasebookDocument* document, SIZE& size, std::string& error);
  // The EXIF position and camera direction of the bytes; false without bytes.
  bool ReadExifLocation(std::string& latitude, std::string& longitude, std::string& altitude,
                        std::string& direction) const;

  // --- Storage ---
  // Schema byte 6, the closed-figure part, type code (16 bits), byte count (32 bits) and bytes,
  // brightness, contrast, midtones, visibility and the attachment link. A linked image stored for a
  // document writes no bytes. Loading reads schemas 0 to 6.
  void Serialize(CArchive& ar) override;
  // Property 2301 = stream name ("Contents" when empty); the bytes go into a new stream of that name
  // (an earlier one replaced), are dropped here and the link becomes `guid`. False, with the bytes
  // kept and no link, when the stream cannot be written.
  bool MoveBytesToStream(storage::Storage& storage, const std::string& guid, std::string streamName);
  // The same into an open file.
  bool MoveBytesToFile(CFile& target, const std::string& guid, std::string streamName);

  // --- Queries and housekeeping ---
  const std::string& Qry_AttachmentGuid() const { return m_attachmentGuid; }
  int Qry_TypeCode() const { return static_cast<int>(m_typeCode); }
  // The original bytes' length and a copy of them.
  std::size_t Qry_ByteCount() const { return static_cast<std::size_t>(m_fileBytes.GetLength()); }
  std::vector<BYTE> Qry_Bytes() const;
  short Qry_Brightness() const { return m_brightness; }
  short Qry_Contrast() const { return m_contrast; }
  short Qry_Midtones() const { return m_midtones; }
  short Qry_Visibility() const { return m_visibility; }
  const kISImageExtended& Qry_Decoded() const { return m_decoded; }
  int Qry_OriginalDepth() const { return m_originalDepth; }
  short Qry_DecodedRotation() const { return m_decodedRotation; }
  DisplayCache Qry_DisplayCache() const { return m_displayCache; }
  const kISImageExtended& Qry_Display() const { return m_display; }

  // Adjustments 0, 0, 0, visibility 100, no type, bytes, link or pixels.
  void Reset();
  // Drops the display image and what describes it.
  void ResetDisplayImage();
  // Frees the pixels; a linked image also lets its bytes go (the casebook holds them).
  void ReleaseImageData();
  // Store changed values and drop the display image; unchanged values keep it.
  void SetEffects(short brightness, short contrast, short midtones);
  void SetVisibility(short visibility);

  // --- Display image and painting (kImagePaint.cpp) ---
  // The decoded pixels, adjusted, cropped to `crop` when given and resized to width x height when
  // targetWidth is positive, become the display image. Without a crop it caches the whole picture
  // (kWhole), else the part at `offset` from the frame's left and top (kCropped); `frame` gives the
  // world size and `zoom` the zoom it was built for. False, with nothing cached, when a step fails.
  bool BuildDisplayImage(int targetWidth, const RECT* crop, int width, int height, const POINT* offset,
                         const SRect* frame, const double* zoom);
  // The adjustments on a 24-bit copy: brightness and contrast, then gamma from the midtones; and the
  // blend toward white of the visibility.
  void ApplyEffects(kISImageExtended& target) const;
  void ApplyVisibility(kISImageExtended& target) const;
  // The adjusted picture as a JPEG file handed to the context's picture sink; false without pixels or
  // sink, or when the file cannot be written.
  bool DrawToPictureSink(SDC& dc, const SRect& frame);
  // How many display images were built, so that a paint can be seen to reuse the cached one.
  int Qry_DisplayBuildCount() const { return m_displayBuilds; }
  // The picture into the frame: through the picture sink, at full resolution, at the printer's size
  // (at most [Image] PrtResizeMax pixels a side) or from the screen cache, which at a deep zoom holds
  // only the visible part and a margin. A picture that cannot be had paints nothing.
  void Draw(SDC& dc) override;
  // Only the frame: the picture is not part of the web diagram editor's document.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;

  // --- Commands and answers (kImageAnswers.cpp) ---
  // The context menu of images.
  static constexpr UINT kMenu = 2531;
  // Property 53: the memos of the image, "key~value" pairs shown as "key=value".
  static constexpr WORD kMemosProperty = 53;
  // An "IE_" keyword adds a kCmdImageEffect and a kCmdImageVisibility (integer1 the value, integer2
  // the phase flags that merge one drag into one undo step); "SETDIMENSION" sizes the frame; every
  // other keyword is ignored.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // Properties (33350) opens the image's property sheet; others as every shape.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // The context-menu request names the image menu at the event's point; others as the base.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // State 3 lets the image data go; then as every shape.
  void Ntfy_event(event_drawWndState& event) override;
  using kCfWrap::Ntfy_event;
  // The frame drawn with the shape's style instead of grips.
  void Draw_Handles(SDC& dc) override;
  UINT Qry_ContextMenuId() const override { return kMenu; }
  // "_height_=%d;_width_=%d" of the frame in world units.
  std::string Qry_Measurements(const std::string& request) const override;
  // The memos with "~" shown as "=".
  std::string Qry_Description(int first, int second) const override;
  // Quarter turns unless RotationLocked, Properties only in maintenance mode, no free rotations.
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  UINT Qry_TypeNameId() const override { return 5183; }
  // In maintenance mode every shape's list and the memos; otherwise Name, Label and the three locks.
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- Export (kImageExport.cpp) ---
  // The name and extension an export proposes: from property 8 the file title and extension when it
  // is a path, else the text and what follows its first "."; without an extension the format
  // table's for the image type; without a name "image." and the extension. True when both are set.
  bool GetExportName(std::string& name, std::string& extension) const;
  // The original file bytes, unchanged, into the file the save dialog chooses. A linked image reads
  // its bytes from the document first; when it has none its error is shown and no file is made. A
  // file that cannot be created shows 6791. True when the file was written.
  bool ExportOriginal(ICasebookDocument* document, const ImageSaveWindow& window);
  // The annotated picture of the drawing into the file the export dialog chooses: at full size, else
  // at 4/5, 3/5, 2/5 and 1/5 of the pixel size until one renders; when none does, 5181 "Save failed
  // - %1" with the last error (while messages are shown) and false. The dialog starts on the image
  // filter entry of the picture's extension and [Export] DefaultFolder.
  bool ExportEdited(ICasebookDocument* document, kDrawing* drawing, const AnnotatedExportWindow& window);

  // --- Annotated picture (kImageAnnotated.cpp) ---
  // The adjusted photograph with the other shapes of the drawing painted over it by their export
  // pass. Alone on its drawing, the photograph at its own size (shrunk into the maximum when
  // larger); otherwise on a canvas widened, at the photograph's pixels per world unit, to the
  // drawing's bounds with a 2-pixel border, fitted into the maximum when one is given. False without
  // a picture (no error text) or with string 5182 when the canvas cannot be made.
  bool GetAnnotatedImage(ICasebookDocument* document, kDrawing* drawing, kISImageExtended& out, const SIZE* maxSize,
                         std::string& error);

  // --- Crop tool (kImageArea.cpp) ---
  // Where the crop tool's area goes: a new attachment, the clipboard, or in place of the picture.
  static constexpr int kCropToAttachment = 0;
  static constexpr int kCropToClipboard = 1;
  static constexpr int kCropInPlace = 2;
  // The adjusted picture under the world area (held to the frame; pixel edges truncated toward zero
  // and held inside the picture) as a file the frame attaches (message 1775), as a bitmap on the
  // clipboard (then 5189), or in place of the picture as one "Crop Image" undo step. False when the
  // area misses the frame, the part has no pixels or a step fails; the crop file is always deleted.
  bool ApplyAreaCommand(ICasebookDocument* document, kDrawWndContext& context, ICmdMachine& machine, const SRect& area,
                        int destination);

  // --- Thumbnail (kImageThumbnail.cpp) ---
  // A bitmap shape of the adjusted picture for the drawing's icon: a picture with a side over 100
  // pixels shrunk to 100 on its larger side; a smaller one centred on a white strip 100 wide and 6
  // higher than it, 3 pixels from the top. Null when the picture cannot be had.
  // A picture not yet decoded is decoded for it no larger than the thumbnail needs, and the shape
  // keeps no pixels it did not hold before.
  std::unique_ptr<kBM> MakeThumbnailShape(ICasebookDocument* document);

  // --- Clipboard (kImageClipboard.cpp) ---
  // The adjusted picture as a packed bitmap beside the private block of the scale and a clone; the
  // decoded pixels are let go afterwards. A picture that cannot be read shows its error (when
  // messages are shown) and places nothing.
  void CopyToClipboard(ICasebookDocument* document, const kDgmScale& scale);
  // A pasted image reads its picture and is centred on the target point (the origin without one).
  void PrepareForPaste(const SPoint* target);

  // --- kShape ---
  std::unique_ptr<kShape> Clone() const override;
  // "FRIMGMEM" (any case) releases the image data; "GUIDS_ATTACH_REPLACED" gives a linked image the
  // new GUID of its link; every other case goes to the base.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;

protected:
  // Where the display painting keeps what it built (the painting fills these).
  DisplayCache m_displayCache = DisplayCache::kNone;
  kISImageExtended m_display;
  RECT m_displayCrop{};
  int m_displayOffsetX = 0;
  int m_displayOffsetY = 0;
  int m_displayWorldWidth = 0;
  int m_displayWorldHeight = 0;
  double m_displayZoom = 0.0;
  int m_displayBuilds = 0;

private:
  // The painting paths of Draw.
  void Draw_FullResolution(SDC& dc, const SRect& frame);
  void Draw_Output(SDC& dc, const SRect& frame);
  void Draw_Screen(SDC& dc, const SRect& frame);
  void Draw_DeepZoom(SDC& dc, const SRect& frame, int visibleWidth, int visibleHeight, int margin);
  // The display image stretched over the world rectangle on the output device.
  void Draw_Display(SDC& dc, const SRect& world) const;
  // Copies the file whole into the bytes; false, with the reason, when it cannot be read.
  bool ReadFileBytes(const std::string& path, std::string& error);
  // Empties the bytes and frees their block.
  void DropBytes();
  // The frame's turn in whole degrees, as the decoded pixels are turned for it.
  short FrameTurn() const;
  // Decodes the bytes into `target` at 24 bits, at least `atLeast` as CISImageEx::ReadSource takes it
  // ((0, 0) for every pixel), turned for a frame turned by `rotation` degrees; the depth of the
  // file's picture goes to `depth`. The size of the picture as the file holds it, turned as shown and
  // for the frame, goes to `full`.
  bool DecodeInto(kISImageExtended& target, short rotation, SIZE atLeast, int& depth, SIZE& full, std::string& error);
  // The bytes of a loading archive: a count beyond the archive is refused; a block that cannot be
  // had skips them.
  void LoadBytes(CArchive& ar);

  DWORD m_typeCode = 0;
  CSharedFile m_fileBytes;
  std::string m_attachmentGuid;
  short m_brightness = 0;
  short m_contrast = 0;
  short m_midtones = 0;
  short m_visibility = 100;
  kISImageExtended m_decoded;
  int m_originalDepth = 0;
  short m_decodedRotation = 0;
};
