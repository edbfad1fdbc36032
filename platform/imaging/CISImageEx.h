#pragma once
// The one raster image type: a pixel buffer of 1, 8 or 24 bits per pixel with its palette and the
// options its writers take. Rows run from the top down without padding: 24-bit pixels are red, green,
// blue; 8-bit pixels index the palette; 1-bit pixels are packed eight to a byte, the leftmost pixel in
// the high bit. Every operation returns a result code of the imaging numbering (GetImageErrorText):
// 0 on success, 1 when memory runs out, 5 for an image without pixels or a bad argument.

#include "afx/GlobalBlock.h"
#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "gdi/objects/GdiRecords.h"
#include "imaging/PixelBuffer.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

// Image type codes: the formats and depths the wrapper reads and writes.
namespace ImageType {
inline constexpr int kJpeg = 1;
inline constexpr int kPng = 3;
inline constexpr int kPng8 = 4;
inline constexpr int kBmp = 6;
inline constexpr int kBmp8 = 7;
inline constexpr int kPcx = 9;
inline constexpr int kPcx8 = 10;
inline constexpr int kTiff = 12;
inline constexpr int kTiff8 = 13;
inline constexpr int kTarga = 16;
inline constexpr int kTarga8 = 17;
inline constexpr int kWmf = 19;
inline constexpr int kEmf = 20;
inline constexpr int kJpegGray = 21;
inline constexpr int kPsd = 22;
inline constexpr int kPsd8 = 23;
inline constexpr int kWbmp = 24;
inline constexpr int kTiff1 = 25;
inline constexpr int kPng1 = 26;
inline constexpr int kBmp1 = 27;
inline constexpr int kPhotoCd = 28;
inline constexpr int kGif = 29;
}  // namespace ImageType

// TIFF compression values of the TIFF writer.
inline constexpr int kTiffNoCompression = 1;
inline constexpr int kTiffCcittGroup4 = 4;
inline constexpr int kTiffPackBits = 32773;

class CBitmap;
class CDC;
class ImageDataSource;
class ImageDest;
class ImageMemorySource;
struct ImagePalette;

// Metafiles: a WMF (19) is read by GraphicsMagick, rendered at its own frame at 96 dots per inch; an EMF
// (20) has no reader here and loads with kUnsupportedFormat. Neither metafile is written (5), nor is
// Photo CD (28), which is read at its base resolution.
inline constexpr int kUnsupportedFormat = 9999;
// A WMF whose text has no font the library can read to draw it with loads with this error, the error
// table's "trouble creating a font object".
inline constexpr int kFontUnavailable = 18;

class CISImageEx {
public:
  CISImageEx() = default;
  CISImageEx(const CISImageEx&) = delete;
  CISImageEx& operator=(const CISImageEx&) = delete;
  virtual ~CISImageEx() = default;

  // Drops the pixels; width, height, depth and colour count become 0. Type, name, read resolution and
  // save options stay.
  virtual void Free();

  // The type code of a file name by the text from its last "." (any case); 0 for none.
  static int GetFileTypeFromExtension(const std::string& name);
  // The type code of the source's picture from its content: the family of its signature, else the
  // extension of `name` (may be null; then 0), refined by the family's header to the member of its
  // depth (8 bits or less: 4, 7, 10, 13, 17, 21 grey JPEG, 23; 1 bit: 25, 26, 27). Leaves the source
  // at its start.
  static int GuessFileType(ImageMemorySource& source, const char* name);
  // GuessFileType of the file with its path as the name; 0 when it cannot be read.
  static int GuessFileTypeOfFile(const std::string& path);
  // The member of `type`'s family that suits this image's depth: 26, 27 or 25 at 1 bit and 4, 7 or
  // 13 at 8 bits for PNG, BMP and TIFF; 10, 17 or 23 at 1 or 8 bits for PCX, Targa and Photoshop; the
  // type itself at other depths and for 19, 20, 24 and 29; 1 for every other type.
  int MatchTypeToDepth(int type) const;
  // The number of pages of a TIFF file; 0 for a file that is no TIFF.
  static int GetTiffPageCount(const std::string& path);

  // A new buffer of width x height at 1, 8 or 24 bits, every byte 0 (callers fill parts of it, or
  // leave the padding bits of 1-bit rows, and what they write out must not depend on the allocator);
  // the colour count becomes 2 to the depth up to 8 bits, else 0; the palette stays. 1 when it cannot
  // be allocated, 5 for a bad size or depth.
  int Create(int width, int height, int depth);
  // Takes the rows (stride x height bytes) without copying them, and the first `colorCount` entries
  // of the palette when one is given. 5 for rows that do not match the size and depth.
  int AttachBuffer(std::vector<BYTE> pixels, int width, int height, int depth, int colorCount, const RGBQUAD* palette);
  // Moves the other image's pixels here with their size, depth, palette, type code and read
  // resolution; the other keeps no pixels. This image's name, threshold and save options stay. 5
  // when the other has no pixels.
  int TakeOver(CISImageEx& other);
  // Copies read resolution, name, reserved value, type code, TIFF compression, JPEG quality and the
  // BMP run-length flag (not the save resolution, threshold or progressive flag).
  void CopyAttributes(const CISImageEx& other);
  // CopyAttributes and the palette, colour count and depth; not the pixels.
  void CopyPaletteAndAttributes(const CISImageEx& other);
  // A copy of the other's pixels, palette, colour count and attributes; Create's result.
  int CopyFrom(const CISImageEx& other);

  bool HasPixels() const { return !m_pixels.empty(); }
  // The bytes the buffer holds: stride x height.
  std::size_t GetPixelBytes() const { return m_pixels.size(); }
  BYTE* GetPixels() { return m_pixels.data(); }
  const BYTE* GetPixels() const { return m_pixels.data(); }
  // Bytes of one row: (width + 7) / 8 at 1 bit, width at 8, 3 x width at 24, else 0.
  int GetRowStride() const;
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetDepth() const { return m_depth; }
  int GetColorCount() const { return m_colorCount; }
  const std::array<RGBQUAD, 256>& GetPalette() const { return m_palette; }
  void SetPalette(const std::array<RGBQUAD, 256>& palette, int colorCount);
  int GetTypeCode() const { return m_typeCode; }
  // The resolution of the last picture read; unit 1 none, 2 per inch, 3 per centimetre.
  double GetReadResolutionX() const { return m_readResX; }
  double GetReadResolutionY() const { return m_readResY; }
  int GetReadResolutionUnit() const { return m_readResUnit; }
  // The size of the last picture read as its file holds it, turned as it is shown: its width and
  // height unless ReadSource's `atLeast` let the decoder make it smaller; (0, 0) after a failed read.
  SIZE GetReadFullSize() const { return m_readFullSize; }
  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }
  int GetReserved() const { return m_reserved; }

  // Decodes the source from its position as the type: the 24-bit members at 24 bits, the palette
  // members (GIF and WBMP among them) at 8 bits with their palette, the 1-bit members at 1 bit (TIFF
  // with white at 0 and black at 1), grey JPEG at 8 bits over a grey ramp. Stores size, type code and
  // resolution read; the save resolution becomes the read one in whole numbers. A TIFF of 24 or 8 bits
  // whose vertical resolution differs from the horizontal one by more than a quarter is stretched to
  // square pixels. 0 on success; 0 with nothing read for a type that names no readable format; 1 when
  // the picture has more than kMaxReadPixels pixels or memory runs out; else the family's read error
  // (6 BMP, 9 JPEG, 12 GIF, 15 PNG, 20 TIFF, 22 PCX, 27 WMF, 32 Targa, 3 any other), the image left
  // empty. Neither opens nor closes the source.
  // With `atLeast` (a size as the picture is shown; (0, 0) for every pixel) a JPEG is decoded scaled
  // down by 1/2, 1/4 or 1/8 as far as both its sides stay at least that size: all that a thumbnail or
  // a fit to that box shows, at a fraction of the work and memory. Other formats read whole.
  int ReadSource(ImageMemorySource& source, int type, SIZE atLeast = {});
  static constexpr long long kMaxReadPixels = 64LL * 1024 * 1024;

  // Reads an open source from its start as the type, 0 asking for a guess without a name. A type that
  // cannot be guessed gives 5 and leaves the source open; otherwise the source is closed on return
  // and the name becomes "memory". kUnsupportedFormat for an EMF, else ReadSource's result, or 5 when
  // it read nothing. `atLeast` as for ReadSource.
  int LoadFromSource(int type, ImageMemorySource& source, SIZE atLeast = {});
  // Reads the file as the type, 0 asking for a guess by content and extension: 0, 2 for an empty
  // path, 5 when the type cannot be determined or the file read, kUnsupportedFormat for an EMF, else
  // ReadSource's code (5 when it read nothing). The name becomes the path whenever the file was opened.
  // `atLeast` as for ReadSource.
  int LoadFile(const std::string& path, int type = 0, SIZE atLeast = {});
  // Mirrors the image left to right; 5 without pixels.
  int FlipHorizontal();
  // The pixels as three bytes each (red, green, blue), row by row from the top, whatever the depth;
  // empty without pixels. The picture the window code makes its toolkit's bitmap of.
  std::vector<BYTE> ToBitmap() const;
  // The picture as a 24-bit bitmap, replacing what `bitmap` held; 5 without pixels, 1 when the
  // bitmap cannot be made.
  int ToBitmap(CBitmap& bitmap) const;

  // A packed DIB (top-down when its height is negative) as a 24-bit image: 0, or 5 when the block
  // holds no sound bitmap, 1 when memory runs out. The block stays the caller's.
  int FromDIB(const GlobalBlock& dib);
  // The bitmap's pixels as a 24-bit image; 5 for an empty bitmap.
  int FromHBITMAP(const CBitmap& bitmap);
  // The rectangle (right and bottom exclusive, in device pixels) of the bitmap selected into the
  // device context as a 24-bit image; 10 when the context draws into no bitmap, 5 for a rectangle
  // outside it or empty.
  int FromDC(CDC& dc, int left, int top, int right, int bottom);
  // Offers the picture on the data source as a packed DIB (clipboard format 8): 0, or 5 when no DIB
  // can be made of it (no pixels, or 1 bit).
  int CopyToDataSource(ImageDataSource& source) const;

  // Resampling. ResizeInto makes this image the source resized to width x height at the source's
  // depth: colour and grey pictures shrink by averaging the pixels each new pixel covers and enlarge
  // (either side larger) by bilinear interpolation; 8-bit pictures are resampled in their colours and
  // mapped back to the nearest entry of their palette; a 1-bit picture shrinks so that a new pixel takes
  // the less frequent value when any pixel it covers has it, so thin lines survive, and enlarges by
  // repeating pixels. The source's own size copies it. The result takes the source's palette, colour
  // count, type code and read resolution cut to whole numbers. 5 for a source without pixels or a size
  // that is not positive or exceeds kMaxReadPixels; 1 when memory runs out.
  int ResizeInto(const CISImageEx& source, int width, int height);
  // ResizeInto in place; name, save resolution, threshold and save options stay.
  int ResizeTo(int width, int height);
  // The largest size inside the box with this picture's aspect ratio, the free side cut toward zero
  // and a 0 made 1; (0, 0) without pixels or for an empty box.
  SIZE GetFitSize(int boxWidth, int boxHeight) const;
  // Resizes to fill the box along one side, keeping the aspect ratio, enlarging as well as shrinking
  // (the other side rounded, halves toward zero); 5 for a zero side of the picture or the box.
  int ScaleToFit(int boxWidth, int boxHeight);
  // ScaleToFit, then the picture centred (halves cut toward zero) on a canvas of the box's size in the
  // background colour, at this picture's depth.
  int ScaleToCanvas(int canvasWidth, int canvasHeight, COLORREF background);
  // The picture resized to GetFitSize and centred on a canvas in the background colour; with `frame` a
  // one-pixel line in the frame colour runs just outside the picture, which is fitted 2 pixels smaller
  // on each side for it (a fitted side under 2 drops the frame). An 8-bit picture gains both colours as
  // palette entries while there is room; 1 and 8-bit pictures use the nearest entries.
  int FitOnCanvas(int canvasWidth, int canvasHeight, COLORREF background, bool frame, COLORREF frameColour);

  // Rotation. Rotate90 turns by 90 (clockwise as seen), 180 or 270 degrees (counter-clockwise as
  // seen); any other angle gives 5 and changes nothing. Rotate90Into fills `destination` with the
  // turned copy, palette and attributes.
  int Rotate90(int angle);
  int Rotate90Into(int angle, CISImageEx& destination) const;
  // Turns a picture stored as the EXIF orientation (1 to 8) names so that it shows upright; 1 and any
  // other number change nothing.
  int TurnUpright(int orientation);
  // Turns the picture counter-clockwise as seen by `radians` (clockwise when negative) about its
  // centre onto an image just large enough for the turned picture, filled with the background colour;
  // each new pixel takes the source pixel it falls on. 0 radians changes nothing.
  int Rotate(double radians, COLORREF background);

  // Cropping. GetBorderRect: the smallest rectangle (right and bottom inclusive) holding every pixel
  // that is not pure white; false when there is none or the picture is not 8 or 24 bits.
  bool GetBorderRect(RECT& rect) const;
  // Crops an 8 or 24-bit picture to GetBorderRect; other depths and all-white pictures stay. 0, or
  // Crop's result.
  int CropToContent();
  // Crops to what differs from the background: on a 1-bit picture the more frequent value (1 on a
  // tie), on other depths white. 5 when nothing but background is found.
  int AutoCrop();
  // The skew of a 1-bit scan's lines of the less frequent value, searched within +-45 degrees, as the
  // angle in radians that Rotate straightens it by. 5 for other depths.
  int FindDeskewAngle(double& radians) const;
  // Straightens a scan: measured on a 1-bit copy (threshold 128) unless it is 1-bit, then rotated
  // onto the background colour.
  int Deskew(COLORREF background);

  // The whole picture in one colour: at 1 bit the value as given (0 or not), at 8 bits the nearest
  // palette entry.
  int Fill(COLORREF colour);
  // Draws the source at (x, y) onto this picture, clipped to it, converted to this picture's depth: at
  // 1 bit its 1-bit form (threshold 128); at 8 bits each blended colour goes to the nearest entry of
  // this palette; at 24 bits colour = opacity x source + (1 - opacity) x this. 5 without pixels.
  int Overlay(const CISImageEx& source, int x, int y, double opacity);

  // Filters of 24-bit pictures (28 at other depths, 5 without pixels). Blur mixes each pixel with the
  // 1-2-1 weighted average of its 3 x 3 neighbourhood by level / 100; Sharpen moves it away from that
  // average by level / 100 (an unsharp mask).
  int Sharpen(int level);
  int Blur(int level);
  // The filters on the part of the picture inside the rectangle (right and bottom exclusive); 5 when
  // it does not meet the picture.
  int SharpenRect(int level, const RECT& rect);
  int BlurRect(int level, const RECT& rect);
  // Adjustments of 24-bit pictures (5 at other depths). On channel values v of 0 to 1, brightness b
  // and contrast c in percent: v' = (v - 0.5) x (1 + c / 100) + 0.5 + b / 100, clamped.
  int AdjustBrightnessContrast(short brightness, short contrast);
  // Blends toward white by the factor f = (100 - visibility) / 100: v' = v + (255 - v) x f, clamped.
  int SetVisibility(short visibility);
  // v' = v ^ (1 / gamma) with gamma = percent / 100 + 1, at least 0.01.
  int AdjustGamma(short percent);

  // Draws the picture at its own size with its top left corner at (x, y) in logical units.
  int Draw(CDC& dc, int x, int y) const;
  // Draws a 24-bit picture at (x, y), leaving the pixels of the transparent colour out so that what
  // is under them shows; 5 at other depths.
  int DrawTransparent(CDC& dc, int x, int y, COLORREF transparent) const;
  // Draws the text into the rectangle (the device contexts' DrawText format flags) in the font and
  // colour onto the pixels: 24-bit pixels take the colour by how much of them the glyphs cover, 1 and
  // 8-bit pixels take the nearest palette entry where the glyphs cover at least half of them. Nothing
  // (0) when the text, the font or the rectangle is missing; 5 without pixels.
  int DrawText(const char* text, const LOGFONT* font, const RECT* rect, UINT format, COLORREF colour);

  // Depth conversions. The Into forms fill `destination` (which receives this image's attributes)
  // and leave this image unchanged; the plain forms convert this image in place, keeping its name and
  // save options. 5 without pixels, 1 when memory runs out.
  // 1 bit, palette entry 0 black and 1 white: a pixel within 3 x threshold squared (in squared RGB
  // distance) of white is white. Mode 100 maps an 8-bit image's palette entries that way; any other
  // mode thresholds the grey levels of an 8-bit image (at or above the threshold is white).
  int ConvertTo1BitInto(CISImageEx& destination, int threshold, int mode) const;
  int ConvertTo1Bit(int threshold, int mode);
  // 8 bits: 24-bit pixels go to the nearest of the first `colorCount` entries of `palette` (a count
  // below 3 counts as 2), or without a palette to a palette of at most 256 colours made for them; 1-bit
  // rows are unpacked with 256 palette entries.
  int ConvertTo8BitInto(CISImageEx& destination, const RGBQUAD* palette, int colorCount) const;
  int ConvertTo8Bit(const RGBQUAD* palette, int colorCount);
  // 8 bits of two entries, black and white, by the white tolerance above. Always converts; a failed
  // allocation gives 0 with the destination empty.
  int ConvertToTwoLevelInto(CISImageEx& destination, int threshold) const;
  int ConvertToTwoLevel(int threshold);
  // 8 bits over the grey ramp of 256 entries, each grey 0.299 red + 0.587 green + 0.114 blue cut to a
  // whole number. Always converts.
  int ConvertToGrayInto(CISImageEx& destination) const;
  int ConvertToGray();
  // 24 bits through the palette; the colour count becomes 0.
  int ConvertTo24BitInto(CISImageEx& destination) const;
  int ConvertTo24Bit();

  // An 8 or 24-bit image as a packed bottom-up DIB (40-byte header, at 8 bits a colour table of the
  // colour count); null without pixels or at 1 bit.
  GlobalBlock ToDIB() const;
  // Draws the picture stretched over the rectangle in the device context's logical units (a negative
  // width or height mirrors it, as for StretchDIBits). 0, 5 without pixels or when nothing was drawn,
  // 1 when memory runs out.
  int StretchDraw(CDC& dc, const RECT& rect) const;
  // Keeps the part inside the rectangle, corners put in order, right and bottom inclusive; 5 when it
  // does not lie inside the image.
  int Crop(RECT rect);

  // Palette operations. GetPalette256: the 256 entries of a 1 or 8-bit image, or a palette of at most
  // 256 colours made for a 24-bit one (the rest black); 5 without pixels.
  int GetPalette256(std::array<RGBQUAD, 256>& entries) const;
  // A logical palette record (version 0x300, 256 entries red, green, blue) of GetPalette256, replacing
  // what `palette` held; 1, reported to the user, when memory runs out.
  int ToPalette(ImagePalette& palette) const;
  // The palette index of the colour on an 8-bit image: an exact match's, else a new entry's while
  // there is room, else the closest entry's. 0 for other depths.
  int FindOrAddPaletteColor(COLORREF colour);
  // 5 when the index is not below the colour count.
  int SetPaletteColor(int index, COLORREF colour);

  // Writes the image in the type's format and depth, converting a copy where the type needs it; type 0
  // takes it from the path's extension. 0, 5 without pixels or for a type that writes nothing (the
  // file then keeps its bytes), 4 when the file cannot be written. The image is unchanged.
  int SaveFile(const std::string& path, int type) const;
  // Encodes the image as the type into the destination: 0, 5 without pixels or for a type that
  // writes nothing, 4 when the encoder fails.
  int WriteDest(ImageDest& destination, int type) const;

  // Options of the writers.
  void SetJpegQuality(int quality) { m_jpegQuality = quality; }
  int GetJpegQuality() const { return m_jpegQuality; }
  void SetJpegProgressive(bool on) { m_jpegProgressive = on; }
  bool GetJpegProgressive() const { return m_jpegProgressive; }
  void SetTiffCompression(int compression) { m_tiffCompression = compression; }
  int GetTiffCompression() const { return m_tiffCompression; }
  void SetBmpRunLength(bool on) { m_bmpRunLength = on; }
  bool GetBmpRunLength() const { return m_bmpRunLength; }
  void SetThreshold(int threshold) { m_threshold = threshold; }
  int GetThreshold() const { return m_threshold; }
  // The resolution written into files that keep one; unit 1 none, 2 per inch, 3 per centimetre.
  void SetSaveResolution(double x, double y, int unit);
  double GetSaveResolutionX() const { return m_saveResX; }
  double GetSaveResolutionY() const { return m_saveResY; }
  int GetSaveResolutionUnit() const { return m_saveResUnit; }

  // The pixel at (x, y) as a colour value (red in the low byte).
  COLORREF GetPixelColor(int x, int y) const;

private:
  // Create without clearing the bytes: for the callers that write every one of them.
  int Allocate(int width, int height, int depth);
  // Decodes a Photoshop picture as type 22 or 23 (the imaging library has no reader of its own for it).
  int ReadPhotoshop(std::span<const BYTE> bytes, int type);
  // Stretches the rows to height / (y / x) when a TIFF's resolutions are far from square.
  void CorrectTiffAspect();
  // Unpacks 1-bit rows to one palette index a byte.
  std::vector<BYTE> IndexRows() const;

  double m_readResX = 0;
  double m_readResY = 0;
  int m_readResUnit = 0;
  SIZE m_readFullSize{0, 0};
  int m_width = 0;
  int m_height = 0;
  int m_depth = 0;
  int m_colorCount = 0;
  std::array<RGBQUAD, 256> m_palette{};
  int m_typeCode = 0;
  std::string m_name;
  int m_reserved = 0;
  PixelBuffer m_pixels;
  int m_threshold = 128;
  int m_jpegQuality = 75;
  bool m_jpegProgressive = false;
  double m_saveResX = 300.0;
  double m_saveResY = 300.0;
  int m_saveResUnit = 1;
  int m_tiffCompression = kTiffNoCompression;
  bool m_bmpRunLength = false;
};

// The text of an imaging result code: its description when the code has one, else "Error #<code>!".
std::string GetImageErrorText(int code);
