#pragma once
// What a PDF file written by Cairo says about its pages, read from its uncompressed page objects
// without a PDF library, so that tests check printed documents independently of the writer.

#include <filesystem>
#include <vector>

struct PdfFileFacts {
  int pages = 0;           // 0 when the file cannot be read or holds no page object
  double widthPoints = 0;  // the first page's media box
  double heightPoints = 0;
};

PdfFileFacts ReadPdfFileFacts(const std::filesystem::path& file);

// Each page's size in points as poppler's pdfinfo reports it ("Page N size: W x H pts"), in page
// order; empty when pdfinfo cannot read the file.
struct PdfPageSize {
  double widthPoints = 0;
  double heightPoints = 0;
  friend bool operator==(const PdfPageSize&, const PdfPageSize&) = default;
};
std::vector<PdfPageSize> PdfInfoPageSizes(const std::filesystem::path& file);
