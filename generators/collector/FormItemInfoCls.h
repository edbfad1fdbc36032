#pragma once
// The item collector of a generator run: the run's settings and what it collects from the data file
// (form items, table cells, highlights, photographs, diagrams, custom images, the logo) as delimited
// text records. Setters fill a current-item holder; a save turns the holder, and the entries its
// count names, into one record at the end of its list and clears them. Every field of a record is
// followed by the delimiter, the last one too. Position 0 of every list stays empty: records start
// at 1, in the order saved.

#include "generators/base/RunTempFolder.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace generators {

class ErrorClass;

class FormItemInfoCls {
public:
  using List = std::vector<std::string>;

  FormItemInfoCls();

  // Settings.
  void SetTemplatePath(std::string path) { m_templatePath = std::move(path); }
  const std::string& TemplatePath() const { return m_templatePath; }
  void SetLangIni(std::string path) { m_langIni = std::move(path); }
  const std::string& LangIni() const { return m_langIni; }
  // A text: the run's delimiter "¶" is two bytes in UTF-8.
  void SetDelimiter(std::string delimiter) { m_delimiter = std::move(delimiter); }
  const std::string& Delimiter() const { return m_delimiter; }
  // The generator program's name, whose ".png" in the template folder is the frames' graphic.
  void SetProgramName(std::string name) { m_programName = std::move(name); }
  const std::string& ProgramName() const { return m_programName; }
  // The run's private folder for the files it makes on its way (processed pictures).
  RunTempFolder& RunFolder() { return m_runFolder; }
  void SetVersion(std::string version) { m_version = std::move(version); }
  const std::string& Version() const { return m_version; }
  // The Word generator's settings, kept for its filling.
  void SetItemClassMarking(std::string text) { m_itemClassMarking = std::move(text); }
  const std::string& ItemClassMarking() const { return m_itemClassMarking; }
  void SetRegexStringToDisplayItems(std::string text) { m_regexToDisplayItems = std::move(text); }
  const std::string& RegexStringToDisplayItems() const { return m_regexToDisplayItems; }
  void SetUnclassColor(std::string colour) { m_unclassColour = std::move(colour); }
  const std::string& UnclassColor() const { return m_unclassColour; }
  void SetConfidentialColor(std::string colour) { m_confidentialColour = std::move(colour); }
  const std::string& ConfidentialColor() const { return m_confidentialColour; }
  void SetSecretColor(std::string colour) { m_secretColour = std::move(colour); }
  const std::string& SecretColor() const { return m_secretColour; }

  // The form item: slide number, name, value, type, link reference count.
  void SetFormItemSlideID(std::string text) { m_formItem[0] = std::move(text); }
  void SetFormItemName(std::string text) { m_formItem[1] = std::move(text); }
  void SetFormItemValue(std::string text) { m_formItem[2] = std::move(text); }
  void SetFormItemType(std::string text) { m_formItem[3] = std::move(text); }
  void SetFormItemLinkReferenceCount(std::string text) { m_formItem[4] = std::move(text); }
  void SetFormItemLinkReference(std::int16_t index, std::string text);

  // The photograph: identifier, width, height, path, name, description, guid, classification, the
  // classification's metadata item name and the metadata item count, then its metadata items.
  void SetPhotoItemID(std::string text) { m_photo[0] = std::move(text); }
  void SetPhotoItemWidth(std::string text) { m_photo[1] = std::move(text); }
  void SetPhotoItemHeight(std::string text) { m_photo[2] = std::move(text); }
  void SetPhotoItemPath(std::string text) { m_photo[3] = std::move(text); }
  void SetPhotoItemName(std::string text) { m_photo[4] = std::move(text); }
  void SetPhotoItemDescrip(std::string text) { m_photo[5] = std::move(text); }
  void SetPhotoItemGuid(std::string text) { m_photo[6] = std::move(text); }
  void SetPhotoItemClass(std::string text) { m_photo[7] = std::move(text); }
  void SetPhotoClassMetaItem(std::string text) { m_photo[8] = std::move(text); }
  void SetPhotoItemCount(std::int16_t count);
  void SetPhotoMetaItems(std::int16_t index, std::string name);
  void SetPhotoItemLabel(std::int16_t index, std::string label);
  void SetPhotoItemText(std::int16_t index, std::string text);
  void SetPhotoItemType(std::int16_t index, std::string type);

  // The diagram: identifier, width, height, path, width-to-height ratio, classification, host form and
  // link count, then its link entries.
  void SetDiagramID(std::string text) { m_diagram[0] = std::move(text); }
  void SetDiagramWidth(std::string text) { m_diagram[1] = std::move(text); }
  void SetDiagramHeight(std::string text) { m_diagram[2] = std::move(text); }
  void SetDiagramPath(std::string text) { m_diagram[3] = std::move(text); }
  void SetDiagramWhr(std::string text) { m_diagram[4] = std::move(text); }
  void SetDiagramClass(std::string text) { m_diagram[5] = std::move(text); }
  void SetDiagramHostform(std::string text) { m_diagram[6] = std::move(text); }
  void SetDiagramLinkCount(std::string text) { m_diagram[7] = std::move(text); }
  void SetDiagramLink(std::int16_t index, std::string text);

  // The table cell: slide number, table name, row, column, value.
  void SetTableSlideID(std::string text) { m_tableCell[0] = std::move(text); }
  void SetTableName(std::string text) { m_tableCell[1] = std::move(text); }
  void SetTableRow(std::string text) { m_tableCell[2] = std::move(text); }
  void SetTableCol(std::string text) { m_tableCell[3] = std::move(text); }
  void SetTableValue(std::string text) { m_tableCell[4] = std::move(text); }

  // The highlight: slide number, table name, row, value.
  void SetHighlightTableSlideID(std::string text) { m_highlight[0] = std::move(text); }
  void SetHighlightTableName(std::string text) { m_highlight[1] = std::move(text); }
  void SetHighlightRow(std::string text) { m_highlight[2] = std::move(text); }
  void SetHighlightValue(std::string text) { m_highlight[3] = std::move(text); }

  // The custom image: identifier, width, height, path, name, guid.
  void SetCustomImageID(std::string text) { m_customImage[0] = std::move(text); }
  void SetCustomImageWidth(std::string text) { m_customImage[1] = std::move(text); }
  void SetCustomImageHeight(std::string text) { m_customImage[2] = std::move(text); }
  void SetCustomImagePath(std::string text) { m_customImage[3] = std::move(text); }
  void SetCustomImageName(std::string text) { m_customImage[4] = std::move(text); }
  void SetCustomImageGuid(std::string text) { m_customImage[5] = std::move(text); }

  // The logo: width, height, path; kept as set, never saved into a list.
  void SetLogoWidth(std::string text) { m_logo[0] = std::move(text); }
  void SetLogoHeight(std::string text) { m_logo[1] = std::move(text); }
  void SetLogoPath(std::string text) { m_logo[2] = std::move(text); }
  const std::array<std::string, 3>& Logo() const { return m_logo; }

  // Each saves its holder as the next record of its list and returns true. A count that is no number
  // fails with kTypeMismatch, one out of 16-bit range with kOverflow, one past the entries set with
  // kSubscriptOutOfRange (GeneratorError), and nothing is saved.
  bool SaveFormItem();
  bool SavePhotoItem();
  bool SaveDiagramItem();
  bool SaveTableItem();
  bool SaveHighlightTableItem();
  bool SaveCustomImageItem();
  void AddTable(std::string name) { m_tableNames.push_back(std::move(name)); }

  // Form items by name (field 1), letters compared without regard to case, the first record winning; -1
  // when none matches. Failures reach the caller: more than 32767 records (kOverflow), a record short
  // of a field the scan reads (kSubscriptOutOfRange) and, on a slide, a slide id (field 0) that is no
  // 16-bit number (kTypeMismatch, kOverflow).
  std::int16_t FindFormItemOnSlide(std::string_view name, std::int16_t slideId) const;
  std::int16_t FindFormItem(std::string_view name) const;
  // The first such item's value (field 2) for display, every "<br />" a CR LF; the text "-1" when none
  // matches. Failures as FindFormItem's.
  std::string GetFormItemValue(std::string_view name) const;

  // Pictures by id (field 0, without regard to case), each in its own list, the first record winning;
  // -1 when none matches. They never fail: a record that cannot be read is logged under the finder's
  // name and the scan goes on.
  std::int16_t FindDiagram(ErrorClass& log, std::string_view id) const;
  std::int16_t FindPhoto(ErrorClass& log, std::string_view id) const;
  std::int16_t FindCustomImage(ErrorClass& log, std::string_view id) const;

  // The INI reader of the run (ReadIniValue), values whole.
  static std::string ReadIniString(std::string_view section, std::string_view key, std::string_view fallback,
                                   const std::string& file);
  // Every occurrence of `find` replaced, left to right, a replacement never searched again.
  static std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);
  // A user-visible message: key `number` of section "BrePptString" of the language file, else the
  // English text.
  std::string ReadMessage(int number, std::string_view english) const;

  // "#RRGGBB" (every "#" dropped, each pair's leading hexadecimal digits read, a missing or non-hex pair
  // 0) as the decimal colour number R + 256 G + 65536 B.
  static std::string HEXCOL2RGB(std::string_view HexColor);
  // Whether the pattern matches anywhere in the text, letters compared without regard to case; false
  // for an empty text whatever the pattern. A pattern the engine rejects fails with its kRegex… number,
  // a match past the engine's complexity limit with kOutOfStackSpace (GeneratorError), so that no
  // pattern of a command line or a casebook hangs a run.
  static bool FirstMatch(std::string_view myPattern, std::string_view myString);

  // Every list back to its empty position 0, the duplicate counter to 0.
  void InitializeContainers();
  std::int16_t GetNumOfDuplicates() const { return m_duplicates; }
  void SetNumOfDuplicates(std::int16_t count) { m_duplicates = count; }

  const List& FormItems() const { return m_formItems; }
  const List& PhotoItems() const { return m_photoItems; }
  const List& DiagramItems() const { return m_diagramItems; }
  const List& TableItems() const { return m_tableItems; }
  const List& HighlightItems() const { return m_highlightItems; }
  const List& CustomImageItems() const { return m_customImageItems; }
  const List& TableNames() const { return m_tableNames; }
  List& DiagramLinkSlides() { return m_diagramLinkSlides; }
  // The slide builder's working lists.
  List& CardinalFrameItems() { return m_cardinalFrameItems; }
  List& SceneCounters() { return m_sceneCounters; }
  List& CurrentItemFields() { return m_currentItemFields; }
  // The record number of the form item being applied, -1 when none.
  void SetCurrentItemIndex(std::int16_t index) { m_currentItemIndex = index; }
  std::int16_t CurrentItemIndex() const { return m_currentItemIndex; }
  // The current item's entries, at positions 1 to n.
  const List& FormItemLinkReferences() const { return m_formItemLinkReferences; }
  const List& PhotoMetaNames() const { return m_photoMetaNames; }
  const List& PhotoMetaLabels() const { return m_photoMetaLabels; }
  const List& PhotoMetaTexts() const { return m_photoMetaTexts; }
  const List& PhotoMetaTypes() const { return m_photoMetaTypes; }
  const List& DiagramLinkEntries() const { return m_diagramLinkEntries; }

private:
  std::int16_t FindById(ErrorClass& log, const List& items, std::string_view id, std::string_view method) const;
  template <std::size_t N>
  std::string Fields(std::array<std::string, N>& holder) const;
  std::string Entries(std::int16_t count, std::initializer_list<List*> lists) const;

  std::string m_templatePath, m_langIni, m_delimiter, m_version, m_programName;
  RunTempFolder m_runFolder;
  std::string m_itemClassMarking, m_regexToDisplayItems, m_unclassColour, m_confidentialColour, m_secretColour;

  std::array<std::string, 5> m_formItem;
  std::array<std::string, 10> m_photo;
  std::array<std::string, 8> m_diagram;
  std::array<std::string, 5> m_tableCell;
  std::array<std::string, 4> m_highlight;
  std::array<std::string, 6> m_customImage;
  std::array<std::string, 3> m_logo;

  List m_formItemLinkReferences, m_photoMetaNames, m_photoMetaLabels, m_photoMetaTexts, m_photoMetaTypes,
      m_diagramLinkEntries;
  List m_formItems, m_photoItems, m_diagramItems, m_tableItems, m_highlightItems, m_customImageItems, m_tableNames,
      m_diagramLinkSlides;
  List m_cardinalFrameItems, m_sceneCounters, m_currentItemFields;
  std::int16_t m_duplicates = 0;
  std::int16_t m_currentItemIndex = -1;
};

}  // namespace generators
