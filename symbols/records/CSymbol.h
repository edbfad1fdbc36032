#pragma once
// What the symbol library knows of one symbol from its metadata: file names, type, command, texts,
// ring links, sizing, keywords, and the cached image index. One symbol is shared by every catalogue
// entry (CSymbolInfo) that places it at a symbol path, so a change shows through all of them.

#include "symbols/records/OrderedByLess.h"

#include <cstdint>
#include <set>
#include <string>

class CSymbol : public OrderedByLess<CSymbol> {
public:
  CSymbol() = default;
  // Every text and number of the metadata; no keywords, image index 0, not modified.
  CSymbol(std::string filename, std::string metadata, std::string type, std::string command, std::string subCommand,
          std::string commandType, std::string description, std::string symbolText, std::string propBarProfName,
          std::string propBarLabelText, std::uint32_t sortWeight, std::int32_t ringOrder, bool ringOnly, bool dynamic,
          std::uint32_t resizeDelta, std::uint32_t unitLabel, std::string ringFilePrev, std::string ringFileNext);

  // By file name alone.
  friend bool operator<(const CSymbol& a, const CSymbol& b) { return a.m_filename < b.m_filename; }

  // Copies every field, the image index and the keywords included, into the target and marks the
  // target modified.
  void CopyTo(CSymbol& target) const;

  // The file name is also the symbol's name; its stem names the symbol's stream in the symbol data.
  const std::string& GetFilename() const { return m_filename; }
  void SetFilename(const std::string& filename) { m_filename = filename; }
  // The metadata file the symbol came from.
  const std::string& GetMetadata() const { return m_metadata; }
  void SetMetadata(const std::string& metadata) { m_metadata = metadata; }
  // "symbol", "increment" or "command".
  const std::string& GetType() const { return m_type; }
  void SetType(const std::string& type) { m_type = type; }
  // The command of a symbol of type "command", its argument and its kind.
  const std::string& GetCommand() const { return m_command; }
  void SetCommand(const std::string& command) { m_command = command; }
  const std::string& GetSubCommand() const { return m_subCommand; }
  void SetSubCommand(const std::string& subCommand) { m_subCommand = subCommand; }
  const std::string& GetCommandType() const { return m_commandType; }
  void SetCommandType(const std::string& commandType) { m_commandType = commandType; }
  const std::string& GetDescription() const { return m_description; }
  void SetDescription(const std::string& description) { m_description = description; }
  // The text shown with the symbol.
  const std::string& GetSymbolText() const { return m_symbolText; }
  void SetSymbolText(const std::string& symbolText) { m_symbolText = symbolText; }
  const std::string& GetPropBarProfName() const { return m_propBarProfName; }
  void SetPropBarProfName(const std::string& name) { m_propBarProfName = name; }
  const std::string& GetPropBarLabelText() const { return m_propBarLabelText; }
  void SetPropBarLabelText(const std::string& text) { m_propBarLabelText = text; }
  std::uint32_t GetResizeDelta() const { return m_resizeDelta; }
  void SetResizeDelta(std::uint32_t resizeDelta) { m_resizeDelta = resizeDelta; }
  std::uint32_t GetUnitLabel() const { return m_unitLabel; }
  void SetUnitLabel(std::uint32_t unitLabel) { m_unitLabel = unitLabel; }
  // The symbol's order within its group, lower first.
  std::uint32_t GetSortWeight() const { return m_sortWeight; }
  void SetSortWeight(std::uint32_t sortWeight) { m_sortWeight = sortWeight; }
  // The symbol's position in its ring; 0 when it is in none.
  std::int32_t GetRingOrder() const { return m_ringOrder; }
  void SetRingOrder(std::int32_t ringOrder) { m_ringOrder = ringOrder; }
  bool IsInRing() const { return m_ringOrder > 0; }
  // Reached only by stepping through its ring.
  bool IsRingOnly() const { return m_ringOnly; }
  void SetRingOnly(bool ringOnly) { m_ringOnly = ringOnly; }
  // Made at run time rather than read from the catalogue; such a symbol is never saved, so making
  // one dynamic also clears its modified mark.
  bool IsDynamic() const { return m_dynamic; }
  void SetDynamic(bool dynamic);
  // The file names of the previous and the next symbol of the ring.
  const std::string& GetRingFilePrev() const { return m_ringFilePrev; }
  void SetRingFilePrev(const std::string& filename) { m_ringFilePrev = filename; }
  const std::string& GetRingFileNext() const { return m_ringFileNext; }
  void SetRingFileNext(const std::string& filename) { m_ringFileNext = filename; }
  // The symbol's bitmap in the dictionary's image list; 0 until one is added.
  std::uint32_t GetImageIndex() const { return m_imageIndex; }
  void SetImageIndex(std::uint32_t imageIndex) { m_imageIndex = imageIndex; }
  // Changed since last saved.
  bool IsModified() const { return m_modified; }
  void SetModified() { m_modified = true; }
  // Search keywords, sorted and without duplicates.
  const std::set<std::string>& GetKeywords() const { return m_keywords; }
  void AddKeyword(const std::string& keyword) { m_keywords.insert(keyword); }

  // The fields joined with "|", then "|" and each keyword followed by a blank.
  std::string ToCatalogRow() const;
  // The fields one labelled line each, as the verbose catalogue log shows them.
  std::string ToString() const;

private:
  std::string m_filename;
  std::string m_metadata;
  std::string m_type = "symbol";
  std::string m_command;
  std::string m_subCommand;
  std::string m_commandType;
  std::string m_description;
  std::string m_symbolText;
  std::string m_propBarProfName;
  std::string m_propBarLabelText;
  std::uint32_t m_resizeDelta = 0;
  std::uint32_t m_unitLabel = 0;
  std::uint32_t m_sortWeight = 1;
  std::int32_t m_ringOrder = 0;
  bool m_ringOnly = false;
  bool m_dynamic = false;
  std::string m_ringFilePrev;
  std::string m_ringFileNext;
  std::uint32_t m_imageIndex = 0;
  bool m_modified = false;
  std::set<std::string> m_keywords;
};
