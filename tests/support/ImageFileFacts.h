#pragma once
// What an image file's own header says about it, read byte by byte without an imaging library, so that
// tests check written files independently of the library that wrote them.

#include <filesystem>
#include <string>

struct ImageFileFacts {
  std::string format;  // "BMP", "PNG", "TIFF", "PCX", "TGA", "PSD", "GIF", "WBMP", "JPEG"; empty: unknown
  long width = 0;
  long height = 0;
  int bitsPerPixel = 0;
  bool palette = false;  // the pixels index a colour table
  long compression = 0;  // BMP biCompression, TIFF Compression tag; 0 for other formats
};

// Empty format when the file cannot be read or its header is not one of the formats above. Targa and
// WBMP, which carry no signature, are recognised only by the extension ".tga", ".wbmp" or ".wbm".
ImageFileFacts ReadImageFileFacts(const std::filesystem::path& file);
