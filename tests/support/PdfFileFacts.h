#pragma once
// What a PDF file written by Cairo says about its pages, read from its uncompressed page objects
// without a PDF library, so that tests check printed documents independently of the writer.

#include <filesystem>

struct PdfFileFacts {
  int pages = 0;           // 0 when the file cannot be read or holds no page object
  double widthPoints = 0;  // the first page's media box
  double heightPoints = 0;
};

PdfFileFacts ReadPdfFileFacts(const std::filesystem::path& file);
