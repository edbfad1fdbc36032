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

#include <array>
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

class CDC;
class ImageMemorySource;

class CISImageEx {
public:
  CISImageEx() = default;
  CISImageEx(const CISImageEx&) = delete;
  CISImageEx& operator=(const CISImageEx&) = delete;
  virtual ~CISImageEx() = default;

  // Drops the pixels; width, height, depth and colour count become 0. Type, name and options stay.
  virtual void Free();

  // The type code of a file name by the text from its last "." (any case); 0 for none.
  static int GetFileTypeFromExtension(const std::string& name);
  // The type code of the source's picture from its content: the family of its signature, else the
  // extension of `name` (may be null; then 0), refined by the family's header to the member of its
  // depth (8 bits or less: 4, 7, 10, 13, 17, 21 grey JPEG, 23; 1 bit: 25, 26, 27). Leaves the source
  // at its start.
  static int GuessFileType(ImageMemorySource& source, const char* name);

  // A new uncleared buffer of width x height at 1, 8 or 24 bits; the colour count becomes 2 to the
  // depth up to 8 bits, else 0. 1 when it cannot be allocated, 5 for a bad size or depth.
  int Create(int width, int height, int depth);
  bool HasPixels() const { return !m_pixels.empty(); }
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
  const std::string& GetName() const { return m_name; }

  // Decodes the source from its position as the type: the 24-bit members at 24 bits, the palette
  // members (GIF and WBMP among them) at 8 bits with their palette, the 1-bit members at 1 bit (TIFF
  // with white at 0 and black at 1), grey JPEG at 8 bits over a grey ramp. Stores size, type code and
  // resolution read; the save resolution becomes the read one in whole numbers. 0 on success; 0 with
  // nothing read for a type that names no readable format; 1 when the picture has more than
  // kMaxReadPixels pixels or memory runs out; else the family's read error (6 BMP, 9 JPEG, 12 GIF,
  // 15 PNG, 20 TIFF, 22 PCX, 32 Targa, 3 any other), the image left empty. A side past a million
  // pixels is refused by the decoder, so it is a read error.
  int ReadSource(ImageMemorySource& source, int type);
  static constexpr long long kMaxReadPixels = 64LL * 1024 * 1024;

  // ReadSource of the type code, the image left empty on failure: 0 on success, 5 when the type names
  // no readable format, else ReadSource's code.
  int LoadFromSource(int type, ImageMemorySource& source);
  // Mirrors the image left to right; 5 without pixels.
  int FlipHorizontal();
  // The pixels as three bytes each (red, green, blue), row by row from the top, whatever the depth;
  // empty without pixels. The picture the window code makes its toolkit's bitmap of.
  std::vector<BYTE> ToBitmap() const;

  // Reads the whole picture file (ReadSource of the type its content shows): 0, 5 when the file
  // cannot be read or holds no picture, else ReadSource's code.
  int LoadFile(const std::string& path);
  // A packed DIB as a 24-bit image: 0, or 5 when the block holds no sound bitmap.
  int LoadFromDIB(const GlobalBlock& dib);
  // Resamples to width x height at 24 bits, each new pixel the average of the pixels it covers (a
  // pixel repeated when enlarging). 5 without pixels or for a size that is not positive or exceeds
  // kMaxReadPixels.
  int Resize(int width, int height);
  // Widens a 1 or 8-bit image to 24 bits through its palette; 0 and nothing changed at 24 bits, 5
  // without pixels.
  int ConvertTo24Bit();
  // A 24-bit image as a packed bottom-up DIB (40-byte header, no colour table); null without pixels
  // or at another depth.
  GlobalBlock ToDIB() const;
  // Draws the picture stretched over the rectangle in the device context's logical units (a negative
  // width or height mirrors it, as for StretchDIBits). 0, 5 without pixels or when nothing was drawn,
  // 1 when memory runs out.
  int StretchDraw(CDC& dc, const RECT& rect) const;
  // The smallest rectangle (right and bottom inclusive) holding every pixel whose colour differs from
  // `colour`; false when there is none or the image is not 8 or 24 bits.
  bool GetBorder(RECT& rect, COLORREF colour) const;
  // Keeps the part inside the rectangle, corners put in order, right and bottom inclusive; 5 when it
  // does not lie inside the image.
  int Crop(RECT rect);

  // Writes the image in the type's format and depth, converting a copy where the type needs it; type 0
  // takes it from the path's extension. 0, 5 without pixels or for a type that writes nothing, 4 when
  // the file cannot be written. The image is unchanged.
  int SaveFile(const std::string& path, int type) const;
  // The text of a result code.
  static std::string ErrorText(int code);

  // Options of the writers.
  void SetJpegQuality(int quality) { m_jpegQuality = quality; }
  int GetJpegQuality() const { return m_jpegQuality; }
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
  double m_readResX = 0;
  double m_readResY = 0;
  int m_readResUnit = 0;
  int m_width = 0;
  int m_height = 0;
  int m_depth = 0;
  int m_colorCount = 0;
  std::array<RGBQUAD, 256> m_palette{};
  int m_typeCode = 0;
  std::string m_name;
  std::vector<BYTE> m_pixels;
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
