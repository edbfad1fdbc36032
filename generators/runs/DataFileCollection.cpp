/*
 * Reads the numbered sections of a data file and hands their values to the item collector, one
 * item at a time. The counted kinds each have a loop that moves the progress bar, fills the
 * collector through its setters and saves inside CollectOne, where a refusal or failure becomes a
 * log record or passes to the caller. Form items also carry running state: a selector starts the
 * next slide, so the order of items in the file decides which slide they belong to.
 */
#include "generators/runs/DataFileCollection.h"

#include "generators/base/Conversions.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/ProgressForm.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/runs/PresentationTexts.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <cstdint>

namespace generators {
namespace {

constexpr std::int16_t kItemProgressDelay = 10;

std::string Read(const DataFileReading& reading, const std::string& section, const char* key, const char* fallback = "")
{
  return ReadIniValue(section, key, fallback, reading.dataFile);
}

// The slide and the table whose header item was last emitted, so that each slide gets one.
struct TableHeaderState {
  std::int16_t d = 1;
  std::int16_t headerSlide = 0;
};

// The same state object must be passed for the whole file, because an item's slide depends on the
// selectors met before it. The values are read up front, outside CollectOne.
void CollectFormItem(const DataFileReading& reading, int n, TableHeaderState& state, SlideSelectors& selectors)
{
  FormItemInfoCls& collector = reading.collector;
  const std::string section = "FormItem" + std::to_string(n);
  const std::string name = Read(reading, section, "Name");
  const std::string type = Read(reading, section, "Type");
  const std::string value = Read(reading, section, "Value");
  const std::string label = Read(reading, section, "Label");
  const std::string tableName = Read(reading, section, "TableName");
  const std::string row = Read(reading, section, "Row", "0");
  const std::string column = Read(reading, section, "Column", "0");
  // The counter starts at 1, so items ahead of the first selector get slide 0; that selector moves
  // it to 2, and the items behind it get slide 1.
  const std::string slide = std::to_string(state.d - 1);
  const std::string itemRecord = "[FormItem " + std::to_string(n) + "] not saved in container.";

  // The first rule that applies wins: selector, highlight, table cell, form item.
  if (boost::algorithm::iequals(name, "SlideSelector")) {
    // The value lands at the number the following items carry as their slide: the first selector
    // grows the vector from 1 to 2 entries and fills position 1. A selector with an empty value
    // still takes a position, so the numbering stays aligned.
    selectors.templates.resize(static_cast<std::size_t>(state.d) + 1);
    selectors.templates[static_cast<std::size_t>(state.d)] = value;
    state.d = static_cast<std::int16_t>(state.d + 1);
    // The counter is at least 1 when compared, so 0 matches no slide and the next table cell emits
    // a header.
    state.headerSlide = 0;
    return;
  }
  // A highlight without a value falls through and is handled as a table cell or a plain form item.
  if (boost::algorithm::iequals(type, "fiHighlightRgn") && !value.empty()) {
    CollectOne(reading, itemRecord, [&] {
      collector.SetHighlightTableSlideID(slide);
      collector.SetHighlightTableName(tableName);
      collector.SetHighlightRow(row);
      collector.SetHighlightValue(value);
      return collector.SaveHighlightTableItem();
    });
    return;
  }
  if (!tableName.empty()) {
    if (state.headerSlide != state.d) {
      CollectOne(reading, itemRecord, [&] {
        collector.SetFormItemSlideID(slide);
        collector.SetFormItemName(tableName);
        collector.SetFormItemValue({});
        collector.SetFormItemType("fiText");
        collector.SetFormItemLinkReferenceCount({});
        return collector.SaveFormItem();
      });
      // Marked even when the collector refused the header and CollectOne logged it, so the slide's
      // next cell does not try again.
      state.headerSlide = state.d;
      selectors.tableHeaderEmitted = true;
    }
    CollectOne(reading, "[FormItem" + std::to_string(n) + "] not saved in container.", [&] {
      collector.SetTableSlideID(slide);
      collector.SetTableName(tableName);
      collector.SetTableCol(column);
      collector.SetTableRow(row);
      collector.SetTableValue(ReplaceAll(value, "<br />", "\r\n"));
      return collector.SaveTableItem();
    });
    return;
  }
  CollectOne(reading, itemRecord, [&] {
    collector.SetFormItemSlideID(slide);
    collector.SetFormItemName(name);
    collector.SetFormItemValue(value);
    collector.SetFormItemType(type);
    SetFormItemLinkReferences(reading, section);
    return collector.SaveFormItem();
  });
  // The label becomes a second form item, so an item named Total also yields Totallbl. It is saved
  // even when the item itself was refused and logged, and it clears the link count that the item
  // has just set.
  if (!label.empty())
    CollectOne(reading, "Label in " + itemRecord, [&] {
      collector.SetFormItemSlideID(slide);
      collector.SetFormItemName(name + "lbl");
      collector.SetFormItemValue(label);
      collector.SetFormItemType(type);
      collector.SetFormItemLinkReferenceCount({});
      return collector.SaveFormItem();
    });
}

}  // namespace

void AdvanceItem(const DataFileReading& reading, const std::string& status, int n, std::int16_t count)
{
  reading.progress.SetCaption(status);
  std::int16_t minimum = 0;
  std::int16_t maximum = count;
  reading.progress.UpdatePB(static_cast<std::int16_t>(n), minimum, maximum, kItemProgressDelay);
}

// In logging mode a false result and a GeneratorError fall through to the same record. Setters
// that ran before the failure are not undone here, and other exception types leave the function in
// either mode.
void CollectOne(const DataFileReading& reading, const std::string& refusalRecord, const std::function<bool()>& collect)
{
  try {
    if (collect())
      return;
  } catch (const GeneratorError&) {
    if (reading.failure == ItemFailure::kEndsRun)
      throw;
  }
  reading.log.LogProcessError(refusalRecord);
}

// Called inside an item's collect function, so a malformed count or an overflow keeps that item
// from being saved. The count is set before the references and again when the plain one is added:
// a count of 2 with a plain reference ends as 3, the plain one at position 3.
void SetFormItemLinkReferences(const DataFileReading& reading, const std::string& section)
{
  FormItemInfoCls& collector = reading.collector;
  const std::int16_t count = ToInt16(Read(reading, section, "LinkReferenceCount", "0"));
  collector.SetFormItemLinkReferenceCount(std::to_string(count));
  for (int k = 1; k <= count; ++k)
    collector.SetFormItemLinkReference(static_cast<std::int16_t>(k),
                                       Read(reading, section, ("LinkReference" + std::to_string(k)).c_str()));
  // The plain reference goes behind the numbered ones and is counted, so none is dropped.
  if (const std::string plain = Read(reading, section, "LinkReference"); !plain.empty()) {
    // A count already at the 16-bit limit cannot take one more.
    const int total = std::max<int>(count, 0) + 1;
    // The sum is an int, so 32767 + 1 gives 32768 and is caught here instead of wrapping. A
    // negative count enters the sum as 0, which puts the plain reference at position 1.
    if (total > INT16_MAX)
      throw GeneratorError(kOverflow, "Overflow");
    collector.SetFormItemLinkReferenceCount(std::to_string(total));
    collector.SetFormItemLinkReference(static_cast<std::int16_t>(total), plain);
  }
}

DataFileCounts ReadDataFileCounts(const std::string& dataFile, ItemFailure failure)
{
  // In logging mode a malformed count becomes 0, so the loop for that kind does not run while the
  // other kinds are still read.
  const auto count = [&](const char* section, const char* key) -> std::int16_t {
    try {
      return ToInt16(ReadIniValue(section, key, "0", dataFile));
    } catch (const GeneratorError&) {
      if (failure == ItemFailure::kEndsRun)
        throw;
      return 0;
    }
  };
  DataFileCounts counts;
  counts.diagrams = count("counts", "diagrams");
  counts.photos = count("counts", "photos");
  counts.formItems = count("FormText", "ItemCount");
  counts.customImages = count("counts", "customImages");
  return counts;
}

// One state lives through the whole loop. Without a selector in the file the returned templates
// hold just position 0, which the presentation run recognises by the size of 1.
SlideSelectors CollectFormItems(const DataFileReading& reading, std::int16_t count)
{
  SlideSelectors selectors;
  TableHeaderState state;
  for (int n = 1; n <= count; ++n) {
    // The status line is the program's own, not the language file's.
    AdvanceItem(reading, "Loading Form Item Information...", n, count);
    CollectFormItem(reading, n, state, selectors);
  }
  return selectors;
}

// The section name, such as Photo3, doubles as the photo's ID. A malformed ItemCount raises before
// the save, so in logging mode that photo is recorded as not saved and the loop goes on.
void CollectPhotos(const DataFileReading& reading, std::int16_t count)
{
  FormItemInfoCls& collector = reading.collector;
  const std::string status = LoadPresentationText(kTextLoadingPhotos, reading.languageFile);
  for (int n = 1; n <= count; ++n) {
    AdvanceItem(reading, status, n, count);
    const std::string section = "Photo" + std::to_string(n);
    CollectOne(reading, "[Photo" + std::to_string(n) + "] not saved in container.", [&] {
      collector.SetPhotoItemID(section);
      collector.SetPhotoItemWidth(Read(reading, section, "width"));
      collector.SetPhotoItemHeight(Read(reading, section, "height"));
      collector.SetPhotoItemPath(Read(reading, section, "path"));
      collector.SetPhotoClassMetaItem(Read(reading, section, "classificationMetaitem"));
      collector.SetPhotoItemName(Read(reading, section, "name"));
      collector.SetPhotoItemGuid(Read(reading, section, "guid"));
      collector.SetPhotoItemDescrip(Read(reading, section, "descrip"));
      const std::int16_t items = ToInt16(Read(reading, section, "ItemCount", "0"));
      collector.SetPhotoItemCount(items);
      for (int k = 1; k <= items; ++k) {
        const auto index = static_cast<std::int16_t>(k);
        const std::string number = std::to_string(k);
        const std::string metaItem = Read(reading, section, ("MetaItem" + number).c_str());
        collector.SetPhotoMetaItems(index, metaItem);
        collector.SetPhotoItemLabel(index, Read(reading, section, ("Label" + number).c_str()));
        const std::string text = Read(reading, section, ("Text" + number).c_str());
        // The text of this meta item also serves as the photo's class; it is still stored at its
        // own index, so the list keeps no gap.
        if (metaItem == "PhotoSecurityClass")
          collector.SetPhotoItemClass(text);
        collector.SetPhotoItemText(index, text);
        collector.SetPhotoItemType(index, Read(reading, section, ("Type" + number).c_str()));
      }
      return collector.SavePhotoItem();
    });
  }
}

void CollectDiagrams(const DataFileReading& reading, std::int16_t count)
{
  FormItemInfoCls& collector = reading.collector;
  const std::string status = LoadPresentationText(kTextLoadingDiagrams, reading.languageFile);
  for (int n = 1; n <= count; ++n) {
    AdvanceItem(reading, status, n, count);
    const std::string section = "Diagram" + std::to_string(n);
    CollectOne(reading, "[Diagram" + std::to_string(n) + "] not saved in container.", [&] {
      collector.SetDiagramID(section);
      collector.SetDiagramPath(Read(reading, section, "path"));
      collector.SetDiagramWidth(Read(reading, section, "width", "100"));
      collector.SetDiagramHeight(Read(reading, section, "height", "100"));
      collector.SetDiagramWhr(Read(reading, section, "whr", "1.0"));
      collector.SetDiagramClass(Read(reading, section, "classification"));
      collector.SetDiagramHostform(Read(reading, section, "hostform"));
      const std::string linkCount = Read(reading, section, "linkcount", "0");
      // Parsed before the count is handed on, so a malformed one raises before the save. The
      // collector gets the text as read, while the parsed number bounds the loop; 0 or less reads
      // no links.
      const std::int16_t links = ToInt16(linkCount);
      collector.SetDiagramLinkCount(linkCount);
      for (int k = 1; k <= links; ++k)
        collector.SetDiagramLink(static_cast<std::int16_t>(k),
                                 Read(reading, section, ("link" + std::to_string(k)).c_str()));
      return collector.SaveDiagramItem();
    });
  }
}

void CollectCustomImages(const DataFileReading& reading, std::int16_t count)
{
  FormItemInfoCls& collector = reading.collector;
  const std::string status = LoadPresentationText(kTextLoadingCustomImages, reading.languageFile);
  for (int n = 1; n <= count; ++n) {
    AdvanceItem(reading, status, n, count);
    const std::string section = "CustomImage" + std::to_string(n);
    CollectOne(reading, "[CustomImage" + std::to_string(n) + "] not saved in container.", [&] {
      collector.SetCustomImageID(section);
      collector.SetCustomImageWidth(Read(reading, section, "width"));
      collector.SetCustomImageHeight(Read(reading, section, "height"));
      collector.SetCustomImagePath(Read(reading, section, "path"));
      collector.SetCustomImageName(Read(reading, section, "name"));
      collector.SetCustomImageGuid(Read(reading, section, "guid"));
      return collector.SaveCustomImageItem();
    });
  }
}

// The logo has no save step and no CollectOne around it, so a GeneratorError raised here reaches
// the caller whatever the failure mode is.
void CollectLogo(const DataFileReading& reading)
{
  reading.collector.SetLogoWidth(Read(reading, "logo", "width"));
  reading.collector.SetLogoHeight(Read(reading, "logo", "height"));
  reading.collector.SetLogoPath(Read(reading, "logo", "path"));
}

}  // namespace generators
