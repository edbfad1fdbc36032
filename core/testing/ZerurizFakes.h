/*
 * Holds the casebook model in plain public maps, lists and counters that a test fills beforehand
 * and reads afterwards. FakeDocument contains one FakeWorkbook, which owns its drawings, and a
 * FakeDrawing can point to a FakeFormHelper that supplies its rows. Numbered properties are read
 * through PropertyText and set through StoreProperty, so an absent property and an empty one look
 * alike to callers. Work that has no model behind it is only noted, as a counter or as an entry in
 * a list such as the workbook's broadcasts, where the order of calls can be checked.
 */
#pragma once
// Small documents, workbooks and drawings standing in for the casebook model in the zeruriz and
// edit-table tests.

#include "afx/CFile.h"
#include "afx/TextUtil.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "core/seams/casebook/IDocScripts.h"
#include "core/seams/casebook/ISearchData.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IFormGroup.h"
#include "core/seams/model/IFormHelper.h"
#include "core/seams/model/IFormItem.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/kEditTable.h"
#include "markup/XmlCursor.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Carries the name it was asked for, so a test can tell which part came back.
class FakeDynRowPart : public IDynRowPart {
public:
  explicit FakeDynRowPart(std::string part) : name(std::move(part)) {}
  std::string name;
};

class FakeFormHelper : public IFormHelper {
public:
  // Succeeds for whatever name is given; the arguments have no influence on the part.
  int Qry_DynRowPart(const std::string& partName, const DynRowPartArgs&, std::unique_ptr<IDynRowPart>& part) override
  {
    part = std::make_unique<FakeDynRowPart>(partName);
    return 1;
  }
  std::unique_ptr<kEditTable> Qry_RowItem(const std::string& key) override
  {
    // Counted before the lookup, so requests for unknown keys are included.
    ++rowItemCalls;
    auto it = rowTables.find(key);
    if (it == rowTables.end())
      return nullptr;
    // The caller gets a table object of its own, and the entry in rowTables stays for further
    // requests of the same key.
    auto table = std::make_unique<kEditTable>();
    table->CopyFrom(it->second);
    return table;
  }
  // Rows are "built" from pendingRows on the first call.
  void Exec_EnsureRowsBuilt() override
  {
    // Counts each call, also those that find the rows already there.
    ++buildCalls;
    // Rows a test has preset are kept. While both lists are empty nothing is settled yet, so a
    // later call still picks up pendingRows filled in the meantime.
    if (rows.empty())
      rows = pendingRows;
  }
  int Qry_RowCount() const override { return static_cast<int>(rows.size()); }
  // Depends on emptyRows alone: a row without ids is not reported empty unless its index is listed
  // there, and a listed row is empty even if it has ids.
  bool Qry_RowIsEmpty(int row) override { return emptyRows.count(row) > 0; }
  // An index outside the rows throws std::out_of_range; a negative one becomes a huge unsigned
  // value and fails the same check.
  std::vector<std::uint32_t> Qry_RowItemIds(int row) override { return rows.at(static_cast<std::size_t>(row)); }

  std::map<std::string, kEditTable> rowTables;
  int rowItemCalls = 0;
  std::vector<std::vector<std::uint32_t>> pendingRows;
  std::vector<std::vector<std::uint32_t>> rows;
  std::set<int> emptyRows;
  int buildCalls = 0;
};

// A numbered property's text; empty when absent.
inline std::string PropertyText(const std::map<std::uint16_t, std::string>& properties, std::uint16_t number)
{
  auto it = properties.find(number);
  return it == properties.end() ? std::string() : it->second;
}
// Stores the text under the number; an empty text removes the entry.
inline void StoreProperty(std::map<std::uint16_t, std::string>& properties, std::uint16_t number,
                          const std::string& text)
{
  // Erasing keeps empty texts out of the map, so a cleared property cannot be told from one that
  // was never set.
  if (text.empty())
    properties.erase(number);
  else
    properties[number] = text;
}

// Property 82 decides whether the drawing counts as a form, and property 83 receives the command
// counter when the thumbnail is rebuilt. The other members are independent of each other, so a
// test sets up just the ones its case needs.
class FakeDrawing : public IDrawing {
public:
  explicit FakeDrawing(std::string drawingName) : name(std::move(drawingName)) {}

  std::string Qry_Property(std::uint16_t number) const override { return PropertyText(properties, number); }
  void SetProperty(std::uint16_t number, const std::string& text) override { StoreProperty(properties, number, text); }
  std::uint32_t Qry_Flag(int flagSet, std::uint32_t mask) const override
  {
    auto it = flags.find(flagSet);
    // The result is the masked bits, not a yes or no: stored bits 6 with mask 3 give 2. An unknown
    // flag set reads as 0.
    return it == flags.end() ? 0 : it->second & mask;
  }
  void SetFlag(int flagSet, std::uint32_t bits, bool on) override
  {
    // Indexing creates a missing set with the value 0, so clearing bits in an unknown set is
    // harmless and leaves a 0 entry behind.
    if (on)
      flags[flagSet] |= bits;
    else
      flags[flagSet] &= ~bits;
  }
  std::string GetName() const override { return name; }
  // Copies everything but the properties listed in notCloned.
  std::unique_ptr<IDrawing> CloneDrawing() const override
  {
    // The member-wise copy shares the form helper with the original and holds the same raw
    // pointers in formEntryItems. The copy also takes over notCloned, so cloning it again leaves
    // out the same properties.
    auto copy = std::make_unique<FakeDrawing>(*this);
    for (std::uint16_t number : notCloned)
      copy->properties.erase(number);
    return copy;
  }
  IFormHelper* GetFormHelper() override { return helper.get(); }
  bool Qry_FormEntryItems(std::uint32_t& layerId, std::vector<IFormItem*>& items) override
  {
    // Without a layer id both outputs keep the values the caller put in.
    if (!formEntryLayerId)
      return false;
    layerId = *formEntryLayerId;
    items = formEntryItems;
    return true;
  }
  bool Qry_HasDynamicRows() const override { return hasDynamicRows; }
  std::optional<std::string> Qry_FirstRichTextItemText() override { return richText; }
  std::optional<std::string> Qry_FormItemValueByName(const std::string& itemName) override
  {
    // The map is walked in key order, so of two names that differ only in case the one that sorts
    // first wins: "NAME" before "name".
    for (const auto& [itemKey, value] : itemValues)
      if (TextUtil::EqualsNoCase(itemKey, itemName))
        return value;
    return std::nullopt;
  }
  bool Qry_TextStyle(const std::vector<std::uint32_t>&, ksText&) const override { return false; }
  void Exec_RemoveAllLayers() override { layers.clear(); }
  void Exec_AppendLayer(const std::string& layerName) override { layers.push_back(layerName); }
  // "form" when property 82 is "1", else "drawing"; one property element per entry of zerurizTexts.
  void Exec_WriteZerurizTexts(ICasebookDocument&, XmlCursor& document) override
  {
    // Each Enter below is paired with a Leave, so the cursor returns to the level it started from.
    // The elements come out in the order of the map's keys, not in the order the test added them.
    document.AddElement(Qry_Property(82) == "1" ? "form" : "drawing");
    document.SetAttribute("name", name);
    document.AddChild("propertyList");
    document.Enter();
    for (const auto& [element, text] : zerurizTexts) {
      document.AddChild(element);
      document.SetChildAttribute("FsetText", text);
      document.Enter();
      document.AddChild("LocText", text);
      document.Leave();
    }
    document.Leave();
  }
  std::vector<std::pair<std::string, std::string>> Qry_FormItemValues(std::uint16_t number) override
  {
    std::vector<std::pair<std::string, std::string>> values;
    for (const FormItem& item : formItems) {
      // An item without the property still yields a pair, with an empty first half, so the result
      // has one pair per form item in the same order.
      auto it = item.properties.find(number);
      values.emplace_back(it == item.properties.end() ? std::string() : it->second, item.value);
    }
    return values;
  }

  // One entry for Qry_FormItemValues: the property looked up gives the first half of the pair, the
  // value the second.
  struct FormItem {
    std::map<std::uint16_t, std::string> properties;
    std::string value;
  };
  int Qry_CommandCounter() const override { return commandCounter; }
  // This and the next answer come from the same optional, so a preview of this fake is a bitmap
  // whenever it exists.
  bool Qry_HasPreview() const override { return bitmapPreview.has_value(); }
  bool Qry_PreviewIsBitmap() const override { return bitmapPreview.has_value(); }
  // Records the rebuild and takes the command counter as the preview's.
  void Exec_RebuildThumbnail(ICasebookDocument&) override
  {
    ++thumbnailRebuilds;
    // The number is frozen here: with a counter of 7 the property becomes "7" and stays so when
    // the test raises the counter to 8, which lets a test tell an outdated preview from a current
    // one.
    properties[83] = std::to_string(commandCounter);
  }
  // The bitmap preview through ThumbnailArchiver, when the test installed one.
  void SerializeThumbnail(CArchive& ar) override
  {
    // Calling an empty std::function would throw, hence the second check. The first applies to
    // reading as well: a drawing needs some preview text set beforehand, or nothing is taken from
    // the archive.
    if (bitmapPreview && ThumbnailArchiver())
      ThumbnailArchiver()(ar, *bitmapPreview);
  }
  // Writes or reads a bitmap preview's text; the tests that store drawings install it.
  static std::function<void(CArchive&, std::string&)>& ThumbnailArchiver()
  {
    // One function serves all drawings and stays installed after a test ends, until another,
    // possibly empty, is assigned.
    static std::function<void(CArchive&, std::string&)> archiver;
    return archiver;
  }

  std::string name;
  std::map<std::uint16_t, std::string> properties;
  std::map<int, std::uint32_t> flags;
  std::set<std::uint16_t> notCloned;
  std::optional<std::string> richText;
  std::map<std::string, std::string> itemValues;
  std::shared_ptr<FakeFormHelper> helper;
  // Set when the drawing has a "Form Entry" layer.
  std::optional<std::uint32_t> formEntryLayerId;
  // Borrowed pointers: the test keeps the items alive for as long as the drawing hands them out.
  std::vector<IFormItem*> formEntryItems;
  bool hasDynamicRows = false;
  std::vector<std::string> layers;
  std::map<std::string, std::string> zerurizTexts;  // property element name to text
  std::vector<FormItem> formItems;
  int commandCounter = 0;
  // Present when the drawing holds a bitmap preview (kBM).
  std::optional<std::string> bitmapPreview;
  int thumbnailRebuilds = 0;
};

class FakeFormGroup : public IFormGroup {
public:
  void SetZerurizMasterPath(const std::string& path) override { zerurizMasterPath = path; }
  // The starting text lets a test tell a path that was never set from one that was set to empty.
  std::string zerurizMasterPath = "unset";
};

// A drawing's id is its position plus one and is not stored. Removing a drawing therefore shifts
// the ids of those behind it: of 1, 2 and 3, taking out the first leaves 1 and 2.
class FakeWorkbook : public IWorkbook {
public:
  // The vector of unique_ptr rules out copies, so each workbook is counted here once and taken off
  // again in the destructor. A test can compare the count before and after to see that a workbook
  // was released.
  FakeWorkbook() { ++Live(); }
  ~FakeWorkbook() override { --Live(); }
  // Workbooks alive right now.
  static int& Live()
  {
    static int live = 0;
    return live;
  }

  std::string Qry_Property(std::uint16_t number) const override { return PropertyText(properties, number); }
  void SetProperty(std::uint16_t number, const std::string& text) override { StoreProperty(properties, number, text); }

  FakeDrawing& Add(const std::string& name)
  {
    auto drawing = std::make_unique<FakeDrawing>(name);
    // Taken before the pointer is moved away. The drawing itself stays where it is on the heap, so
    // the reference holds while the vector grows and ends when the drawing is destroyed.
    FakeDrawing& added = *drawing;
    AddDrawing(std::move(drawing));
    return added;
  }

  // Case matters here, unlike in Qry_DrawingByNameOrLabel, and the first of several equal names
  // wins.
  IDrawing* LookupByName(const std::string& name) override
  {
    for (auto& drawing : drawings)
      if (drawing->GetName() == name)
        return drawing.get();
    return nullptr;
  }
  std::vector<std::uint32_t> Qry_DrawingIds() const override
  {
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < drawings.size(); ++i)
      ids.push_back(static_cast<std::uint32_t>(i + 1));
    return ids;
  }
  // Drawings whose property 82 is "1".
  std::vector<std::uint32_t> Qry_FormIds() const override
  {
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < drawings.size(); ++i)
      if (drawings[i]->Qry_Property(82) == "1")
        ids.push_back(static_cast<std::uint32_t>(i + 1));
    return ids;
  }
  IDrawing* Lookup(std::uint32_t id) override
  {
    // Id 0 must be turned away before the subtraction, which would wrap around for an unsigned
    // number.
    return id >= 1 && id <= drawings.size() ? drawings[id - 1].get() : nullptr;
  }
  // Compares names only, after trimming the search text: " plan " finds "Plan", while a label
  // finds nothing unless it equals a name. The second argument is ignored.
  IDrawing* Qry_DrawingByNameOrLabel(const std::string& nameOrLabel, IDrawing*) override
  {
    for (auto& drawing : drawings)
      if (TextUtil::EqualsNoCase(drawing->GetName(), TextUtil::Trim(nameOrLabel)))
        return drawing.get();
    return nullptr;
  }
  void AddDrawing(std::unique_ptr<IDrawing> drawing) override { drawings.push_back(std::move(drawing)); }
  int GetDrawingCount() const override { return static_cast<int>(drawings.size()); }
  std::unique_ptr<IDrawing> Exec_RemoveDrawingByName(const std::string& name) override
  {
    for (auto it = drawings.begin(); it != drawings.end(); ++it)
      if ((*it)->GetName() == name) {
        // Ownership is moved out before the erase, which would otherwise destroy the drawing. The
        // erase also invalidates the iterator, so the loop has to end here.
        std::unique_ptr<IDrawing> removed = std::move(*it);
        drawings.erase(it);
        return removed;
      }
    return nullptr;
  }
  std::unique_ptr<IDrawing> Exec_RemoveDrawingAt(int index) override
  {
    // The index counts from 0, unlike the ids: index 0 is the drawing with id 1.
    if (index < 0 || index >= GetDrawingCount())
      return nullptr;
    std::unique_ptr<IDrawing> removed = std::move(drawings[index]);
    drawings.erase(drawings.begin() + index);
    return removed;
  }
  std::unique_ptr<IWorkbook> NewEmptyWorkbook() const override { return std::make_unique<FakeWorkbook>(); }
  // Records the notification's name and argument.
  void Ntfy_broadcast(const std::string& notification, const std::string& argument, kBroadcastResources&) override
  {
    broadcasts.push_back(notification + ":" + argument);
  }
  // An item value of a drawing that contains the search text, ignoring case, is a hit
  // "<label>|<item name>|<value>".
  int Exec_SearchDrawings(ISearchData& request, const std::string& label) override
  {
    // Only the value is lowered; the search text is used as the request gives it, so it has to
    // arrive in lower case to match. An empty one hits each value.
    int hits = 0;
    // The cast to a reference throws std::bad_cast if a test has added a drawing of another type.
    for (const auto& drawing : drawings)
      for (const auto& [itemName, value] : dynamic_cast<const FakeDrawing&>(*drawing).itemValues)
        if (TextUtil::ToLower(value).find(request.Qry_SearchText()) != std::string::npos) {
          request.AddResult(label + "|" + itemName + "|" + value);
          ++hits;
        }
    return hits;
  }

  // Copies of formGroups.
  std::vector<std::unique_ptr<IFormGroup>> Qry_FormGroups() override
  {
    // Changes made to the returned groups do not reach formGroups.
    std::vector<std::unique_ptr<IFormGroup>> groups;
    for (const FakeFormGroup& group : formGroups)
      groups.push_back(std::make_unique<FakeFormGroup>(group));
    return groups;
  }
  // Records the call: the texts' root name, the replacements and the flag.
  void Exec_ApplyZerurizTexts(ICasebookDocument&, XmlCursor& texts,
                              const std::map<std::string, std::string>& replacements, bool applyToAll) override
  {
    // The cursor belongs to the caller and is left on the element found here, not where it stood
    // before.
    texts.Reset();
    texts.FindNext();
    appliedTexts.push_back({texts.Name(), texts.Attribute("Name"), replacements, applyToAll});
  }
  // Records the call as "store", "load" and "recalc" in `broadcasts`.
  void StoreFormGroupsToXmlImplicit(XmlCursor&, kBroadcastResources&) override { broadcasts.push_back("store"); }
  void LoadFormGroupsFromXmlImplicit(XmlCursor&, IWorkbook&, kBroadcastResources&,
                                     const std::function<void()>&) override
  {
    // Neither the XML nor the other workbook is touched, and the callback is not called.
    broadcasts.push_back("load");
  }
  void Exec_RecalcFormPages(ICasebookDocument*) override { broadcasts.push_back("recalc"); }
  void Exec_AddMetadataForm(ICasebookDocument&) override { ++metadataForms; }

  // One recorded call. The replacements are a copy, so they can be checked after the caller's map
  // is gone.
  struct AppliedTexts {
    std::string rootName;
    std::string zerurizName;
    std::map<std::string, std::string> replacements;
    bool applyToAll = false;
  };

  std::map<std::uint16_t, std::string> properties;
  std::vector<std::unique_ptr<IDrawing>> drawings;
  std::vector<std::string> broadcasts;
  int metadataForms = 0;
  std::vector<AppliedTexts> appliedTexts;
  std::vector<FakeFormGroup> formGroups;
};

// Answers from what the test put in and keeps the names asked for, in order and with repeats.
class FakeScripts : public IDocScripts {
public:
  std::string GetTableXml(IFormItem*, const std::string& tableName) override
  {
    // Noted before the lookup, so requests for tables that do not exist show up too.
    requested.push_back(tableName);
    auto it = tables.find(tableName);
    return it == tables.end() ? std::string() : it->second;
  }
  // Leaves no trace: an event is neither recorded nor counted.
  std::string Exec_ScriptEvent(int, std::shared_ptr<kParentResources>, IShape&, const std::string&) override
  {
    return {};
  }
  int Qry_ValidateItem(std::shared_ptr<kParentResources>, IShape&, const std::string& handlerName) override
  {
    validated.push_back(handlerName);
    // The same answer for each handler, 1 unless the test changes it.
    return validateAnswer;
  }
  std::map<std::string, std::string> tables;
  std::vector<std::string> requested;
  int validateAnswer = 1;
  std::vector<std::string> validated;  // the handler names asked to validate
};

// Property 1 holds the master file's name and property 22 the document type as text; both can be
// given at construction or set later like other properties.
class FakeDocument : public ICasebookDocument {
public:
  explicit FakeDocument(std::string masterFile = {}, int docType = 0)
  {
    if (!masterFile.empty())
      properties[1] = masterFile;
    // Type 0 leaves the property absent, so it reads as empty text and not as "0".
    if (docType != 0)
      properties[22] = std::to_string(docType);
  }

  std::string GetDocProperty(std::uint16_t number) const override { return PropertyText(properties, number); }
  void SetDocProperty(std::uint16_t number, const std::string& text) override
  {
    StoreProperty(properties, number, text);
  }
  std::string GetFsMasterFile() override { return GetDocProperty(1); }
  std::string GetWorkbookXslName() override
  {
    std::string master = GetDocProperty(1);
    if (master.empty())
      return {};
    // Only the last extension is cut: "Casa.v2.fsm" gives "WorkbookToCasa.v2.xsl". Without a dot,
    // rfind returns npos and substr keeps the whole name.
    return "WorkbookTo" + master.substr(0, master.rfind('.')) + ".xsl";
  }
  // Set by the test on its own; property 22 does not influence it.
  int DetectDocType() override { return detectedType; }
  std::shared_ptr<ICasebookDocument> LoadEmbeddedZerurizMaster(std::string& error) override
  {
    // Failed attempts count as well. The error text is written only on failure, and repeated calls
    // hand out the same shared document.
    ++embeddedLoads;
    if (!embedded)
      error = "no zeruriz storage";
    return embedded;
  }
  IWorkbook* GetWrkBk() override { return &workbook; }
  kAttachColl* GetAttachments() override { return attachments; }
  std::shared_ptr<ICustomListColl> Qry_CustomListColl() const override { return customLists; }
  bool Qry_ConvertedFromDiagramWorkbook() const override { return convertedFromDiagramWorkbook; }
  bool Qry_IsViewOnly() const override { return viewOnly; }
  // True exactly when GetScriptMgr would return a non-null pointer.
  bool Exec_InitDocScripts() override { return scripts != nullptr; }
  IDocScripts* GetScriptMgr() override { return scripts.get(); }
  void Exec_MarkEdited() override { ++edits; }
  bool Attachments_OpenLinked(const std::string& storageName, const std::string& streamName, CFile& target,
                              std::string& error) override
  {
    // Storage "A1" and stream "data" look up the key "A1/data". A miss returns before the target
    // is touched.
    const auto it = linkedStreams.find(storageName + "/" + streamName);
    if (it == linkedStreams.end()) {
      error = "Unable to open linked attachment stream for " + storageName;
      return false;
    }
    // Emptied first, or a shorter stream would leave the tail of the old content behind it.
    target.SetLength(0);
    target.Write(it->second.data(), static_cast<UINT>(it->second.size()));
    // Back to the start, so that the caller's first read begins with the first byte written.
    target.SeekToBegin();
    return true;
  }

  std::map<std::uint16_t, std::string> properties;
  // The bytes of the attachment streams, by "<storage name>/<stream name>".
  std::map<std::string, std::string> linkedStreams;
  int detectedType = 0;
  std::shared_ptr<ICasebookDocument> embedded;
  int embeddedLoads = 0;
  FakeWorkbook workbook;
  kAttachColl* attachments = nullptr;  // any non-null value stands for a collection
  bool convertedFromDiagramWorkbook = false;
  bool viewOnly = false;
  std::shared_ptr<ICustomListColl> customLists;
  std::shared_ptr<FakeScripts> scripts;
  int edits = 0;  // Exec_MarkEdited calls
};

// The document and drawing are borrowed and must outlive the item. The interface offers reading
// here, so a test writes to the properties map directly.
class FakeFormItem : public IFormItem {
public:
  FakeFormItem(ICasebookDocument* doc, IDrawing* drawing, std::uint32_t itemId = 0)
      : id(itemId), m_doc(doc), m_drawing(drawing)
  {}
  ICasebookDocument* GetDocument() const override { return m_doc; }
  IDrawing* GetDrawing() const override { return m_drawing; }
  std::uint32_t Qry_Id() const override { return id; }
  std::string Qry_Property(std::uint16_t number) const override { return PropertyText(properties, number); }
  // Passes.
  bool Exec_Validate(kParentResources&, std::string&) override { return true; }

  std::uint32_t id;
  std::map<std::uint16_t, std::string> properties;

private:
  ICasebookDocument* m_doc;
  IDrawing* m_drawing;
};
