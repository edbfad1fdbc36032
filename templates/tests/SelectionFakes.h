/*
 * Supplies the selection tests with icons, records and a catalogue that need no real template
 * files. MakeBmpFile() builds an icon byte by byte, MakeIconText() encodes it as a record stores
 * it, and MakeTemplate() attaches it to a record with a file. The fake catalogue hands out the
 * same shared records a test put into it, so a change on either side is seen by both.
 */
#pragma once
// Fakes of the template selection dialog's tests: a catalogue in memory that records what the dialog
// asks of it, template records over real (empty) files, and BMP icons as Base64 text.

#include "markup/Base64.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/selection/ITemplateSelectCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A BMP file of width x height at 24 bits, every pixel the colour (red, green, blue).
inline std::string MakeBmpFile(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  // Each row is filled up to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes (9 + 3) &
  // ~3 = 12, while a width of 100 needs exactly 300.
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t bitsSize = stride * static_cast<std::uint32_t>(height);
  std::string bytes;
  // Writes the lowest byte first, as BMP headers need it: 54 in 4 bytes becomes 54, 0, 0, 0.
  auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  bytes += "BM";
  // The size of the whole file: 14 and 40 bytes of headers and the rows, 30054 for a 100 x 100
  // icon.
  put(14 + 40 + bitsSize, 4);
  put(0, 4);
  put(14 + 40, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  // A positive height means that the rows are stored bottom-up. This makes no difference for one
  // colour, but it does for a test that marks a pixel.
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(bitsSize, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The format stores blue first, the reverse of the parameter order.
      bytes.push_back(static_cast<char>(blue));
      bytes.push_back(static_cast<char>(green));
      bytes.push_back(static_cast<char>(red));
    }
    bytes.append(stride - static_cast<std::uint32_t>(width) * 3, '\0');
  }
  return bytes;
}

inline std::string MakeIconText(std::uint8_t red = 200, std::uint8_t green = 10, std::uint8_t blue = 30)
{
  return markup::EncodeBase64(MakeBmpFile(100, 100, red, green, blue));
}

// A record of the template path "\collection\diagram\group\label" for a file of the folder, which is
// made (empty) unless `makeFile` is false; its icon is the text given.
inline std::shared_ptr<CTemplateInfo> MakeTemplate(const std::filesystem::path& folder, const std::string& collection,
                                                   const std::string& diagram, const std::string& group,
                                                   const std::string& label, const std::string& icon,
                                                   bool makeFile = true)
{
  const std::filesystem::path file = folder / (label + ".pwdt");
  if (makeFile)
    std::ofstream(file) << "template";
  auto info = std::make_shared<CTemplateInfo>("\\" + collection + "\\" + diagram + "\\" + group + "\\" + label);
  info->SetFilepath(file.string());
  info->SetLabel(label);
  info->SetImage(icon);
  return info;
}

// Keeps its records in insertion order and does no sorting, so a sorted list in the view is the
// controller's work. Groups, labels and looked-up paths compare ignoring case.
class FakeSelectCatalogue : public ITemplateSelectCatalogue {
public:
  std::set<std::string> GetGroups() const override
  {
    std::set<std::string> groups;
    for (const auto& info : templates)
      groups.insert(info->GetGroup());
    return groups;
  }
  TemplateVector GetTemplatesOfGroup(const std::string& group) const override
  {
    TemplateVector out;
    for (const auto& info : templates)
      if (Lower(info->GetGroup()) == Lower(group))
        out.push_back(info);
    return out;
  }
  TemplateVector SearchTemplates(const std::string& text, const std::string* group) override
  {
    // A null group means a search over all groups and is noted under a text of its own, so it
    // differs from a group with an empty name.
    searches.push_back(group ? *group : std::string("<every group>"));
    TemplateVector out;
    for (const auto& info : templates)
      if ((!group || Lower(info->GetGroup()) == Lower(*group)) &&
          Lower(info->GetLabel()).find(Lower(text)) != std::string::npos)
        out.push_back(info);
    return out;
  }
  TemplateInfoPtr GetTemplateInfo(const std::string& filePath) const override
  {
    for (const auto& info : templates)
      if (Lower(info->GetFilepath()) == Lower(filePath))
        return info;
    return nullptr;
  }
  long RemoveTemplate(const std::string& filePath) override
  {
    // Noted before the result is decided, so refused removals are listed as well.
    removed.push_back(filePath);
    if (removeResult != 0)
      return removeResult;
    std::erase_if(templates, [&filePath](const TemplateInfoPtr& info) { return info->GetFilepath() == filePath; });
    return 0;
  }
  std::string GetTemplateImage(const TemplateInfoPtr& info) const override { return info->GetImage(); }
  void SetTemplateImage(const TemplateInfoPtr& info, const std::string& image) override
  {
    // The record is shared, so the new icon is there for the next GetTemplateImage().
    info->SetImage(image);
    updated.push_back(info->GetFilepath());
  }
  void UpdateTemplateMetrics(const TemplateInfoPtr& info) override { used.push_back(info->GetFilepath()); }
  void ResetStopFlag() override { ++stopFlagResets; }
  void SetTemplateFolders(std::vector<std::string> given) override { folders = std::move(given); }
  void Reload(const Progress& progress) override
  {
    ++reloads;
    // A test that sets no `reloadedTemplates` ends up with an empty catalogue.
    templates = reloadedTemplates;
    if (progress)
      progress(100);
  }

  TemplateVector templates;
  TemplateVector reloadedTemplates;
  long removeResult = 0;
  std::vector<std::string> searches;
  std::vector<std::string> removed;
  std::vector<std::string> updated;
  std::vector<std::string> used;
  std::vector<std::string> folders;
  int stopFlagResets = 0;
  int reloads = 0;

private:
  static std::string Lower(std::string text)
  {
    // The unsigned char parameter matters: tolower() is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  }
};
