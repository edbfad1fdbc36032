#pragma once
// What a PDF file shows, as poppler's tools read it back: its page count, the words of a page with
// their boxes, and a page's pixels.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One word pdftotext finds on a page, in points from the top left corner.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of the 1-based page; none for a file or page that cannot be read.
std::vector<PdfWord> WordsOf(const std::filesystem::path& file, int page);
// The words joined by single blanks.
std::string TextOf(const std::vector<PdfWord>& words);
// The first word of the text; null for none.
const PdfWord* Find(const std::vector<PdfWord>& words, const std::string& text);

// The number of pages pdfinfo reports; 0 for a file it cannot read.
int PdfPageCount(const std::filesystem::path& file);

// A page rendered by pdftoppm: grey (one byte a pixel) or colour (red, green, blue).
struct PdfPagePixels {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<std::uint8_t> pixels;
  // The channels of the pixel; empty outside the page.
  std::vector<std::uint8_t> At(int x, int y) const;
};

// The 1-based page at `dpi` dots per inch (72: one pixel a point); empty when it cannot be rendered.
PdfPagePixels RenderPdfPage(const std::filesystem::path& file, int page, int dpi, bool grey);
