#pragma once
// The EXIF block of a picture's bytes, read with libexif: single tags as text, the GPS position as the
// texts the image shape shows, the embedded thumbnail, and the tag lists of a file.

#include "afx/WinTypes.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ImageMemorySource;

// Which tags ExifGetString looks in: the picture's own (its first directory and the EXIF directory)
// or the GPS directory.
inline constexpr int kExifOwnTags = -1;
inline constexpr int kExifGpsTags = 16;

class ExifReader {
public:
  // The EXIF block of a JPEG's bytes (or of a bare EXIF block); not valid when there is none or it
  // cannot be parsed.
  explicit ExifReader(std::span<const BYTE> bytes);
  ~ExifReader();
  ExifReader(const ExifReader&) = delete;
  ExifReader& operator=(const ExifReader&) = delete;

  bool IsValid() const { return m_data != nullptr; }
  // The embedded thumbnail's bytes; empty when there is none.
  std::span<const BYTE> Thumbnail() const;
  // "Name: value" lines of each directory holding tags, one string a directory (first, EXIF, GPS,
  // interoperability, second), in that order.
  std::vector<std::string> TagLists() const;

  struct Data;

private:
  friend std::string ExifGetString(const ExifReader& reader, int tag, int selector);
  friend int ExifOrientation(const ExifReader& reader);

  Data* m_data = nullptr;
};

// The text of one tag: ASCII as written (up to its first NUL), whole numbers in decimal, rationals as
// "numerator/denominator" joined by ",", anything else as libexif describes it; empty when the tag is
// absent or the reader invalid.
std::string ExifGetString(const ExifReader& reader, int tag, int selector);

// The turn the picture's Orientation tag names (1 upright, 2 to 8 the mirrored and turned ones of the
// EXIF numbering); 1 when the tag is absent, out of range or the reader invalid.
int ExifOrientation(const ExifReader& reader);

// The units the GPS texts are written with: the degree sign and the altitude's unit, as UTF-8.
struct GpsTextUnits {
  std::string degree;
  std::string metre;
};

// One latitude or longitude: "<reference> <whole degrees><degree sign> <minutes with three decimals>"
// from the GPS reference tag and the degrees, minutes, seconds rationals of the value tag; empty when
// the reference is.
std::string ExifFormatGpsCoordinate(const ExifReader& reader, int referenceTag, int valueTag,
                                    const GpsTextUnits& units);

// The five texts of the source's EXIF GPS data (each cleared first): latitude, and only when that is
// not empty longitude, altitude ("<whole metres> <unit>"), time as written and direction ("<whole
// degrees><degree sign>"). Always 0; the source is closed on return.
int ExifReadGpsInfo(std::string& latitude, std::string& longitude, std::string& altitude, std::string& time,
                    std::string& direction, ImageMemorySource& source, const GpsTextUnits& units);

// Appends the EXIF tag lists of the file (ExifReader::TagLists); whether any was found.
bool GetExifTagLists(const std::string& path, std::vector<std::string>& lists);
// Appends one string of "<record>:<dataset>: <value>" lines, one a dataset, of the IPTC block a JPEG
// carries in its APP13 segment (Photoshop resource 0x0404); whether one was found.
bool GetIptcTagList(const std::string& path, std::vector<std::string>& lists);
// The same of bytes already read.
bool GetIptcTagListOfBytes(std::span<const BYTE> bytes, std::vector<std::string>& lists);
