#pragma once
// An editable presentation over a .pptx/.potx package, held whole in memory: opening reads and checks
// every part it edits, and nothing is written before a save.

#include "office/package/Package.h"
#include "office/presentation/Slides.h"
#include "office/presentation/TextBody.h"

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

class ParagraphLayout;

namespace office {

class Presentation {
public:
  // An untitled presentation made from the file (a template or a presentation). Throws PackageError
  // naming the part at fault; nothing of a damaged file is kept.
  static std::unique_ptr<Presentation> Open(const std::filesystem::path& path);
  static std::unique_ptr<Presentation> Read(Package package);
  ~Presentation();

  Slides& GetSlides() { return m_slides; }
  const Slides& GetSlides() const { return m_slides; }
  // The slide height in points (p:sldSz@cy / 12700).
  double SlideHeight() const;

  // Writes a presentation (.pptx) whatever the extension: a template's main part becomes a
  // presentation's and macro parts are left out. Path and Name become the file's. Links kept by text
  // are bound by slide name now; the lines returned name each link no slide answered, left out.
  std::vector<std::string> SaveAs(const std::filesystem::path& path);
  // The same, leaving Path and Name as they were.
  std::vector<std::string> SaveCopyAs(const std::filesystem::path& path) const;
  // The package as a save would write it, and the links it left out into `warnings`.
  Package ToPackage(std::vector<std::string>& warnings) const;
  Package ToPackage() const
  {
    std::vector<std::string> warnings;
    return ToPackage(warnings);
  }

  // The last save's folder and file name; empty while untitled.
  std::string Path() const { return m_saved.empty() ? std::string{} : m_saved.parent_path().string(); }
  std::string Name() const { return m_saved.filename().string(); }

  // Package access for the slide collection.
  Package& GetPackage() { return m_package; }
  const std::string& MainPart() const { return m_main; }
  pugi::xml_document& MainXml() { return *m_mainXml; }
  // A slide id no slide has: one past the largest, at least 256.
  unsigned FreeSlideID() const;

  // How text is measured: Pango's layout unless a test gave another.
  ParagraphLayout& TextLayout();
  void SetTextLayout(std::unique_ptr<ParagraphLayout> layout);
  // Text copied with its formatting, kept here rather than on the system's clipboard.
  std::vector<TextUnit>& CopiedText() { return m_copiedText; }

private:
  Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  Package m_package;
  std::string m_main;
  std::unique_ptr<pugi::xml_document> m_mainXml;
  Slides m_slides;
  std::filesystem::path m_saved;
  std::unique_ptr<ParagraphLayout> m_textLayout;
  std::vector<TextUnit> m_copiedText;
};

}  // namespace office
