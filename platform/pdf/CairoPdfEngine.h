#pragma once
// The PDF engine over a PDF document's device context: pictures and links go onto its current page
// in the page's own point units, whatever mapping the device context has.

#include "pdf/PdfEngine.h"

class CDC;

class CairoPdfEngine : public PdfEngine {
public:
  // The device context must be a PDF document (DeviceKind::Pdf) and outlive the engine.
  explicit CairoPdfEngine(CDC& document);

  bool DrawImage(const GlobalBlock& dib, const PdfRect& rect) override;
  // The destination goes into the link's attributes quoted, with its quotes and backslashes escaped.
  bool AddLink(const PdfRect& rect, const std::string& destination) override;

private:
  CDC& m_document;
};
