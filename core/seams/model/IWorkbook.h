#pragma once
// What the core asks of a workbook: its numbered properties, its drawings by name, identifier or
// navigation label, new workbooks to hand out, named notifications to all its drawings and the search
// of its drawings. The workbook model implements it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class IDrawing;
class IFormGroup;
class ISearchData;
class XmlCursor;
struct kBroadcastResources;

class IWorkbook {
public:
  virtual ~IWorkbook() = default;

  // The workbook's own property text under the number; empty when absent.
  virtual std::string Qry_Property(std::uint16_t number) const = 0;
  // Stores the text under the number; an empty text removes the entry.
  virtual void SetProperty(std::uint16_t number, const std::string& text) = 0;

  // The drawing whose name equals the text; null when none.
  virtual IDrawing* LookupByName(const std::string& name) = 0;
  // The identifiers of all drawings, in workbook order.
  virtual std::vector<std::uint32_t> Qry_DrawingIds() const = 0;
  // The identifiers of the form pages, in workbook order.
  virtual std::vector<std::uint32_t> Qry_FormIds() const = 0;
  // The drawing with that identifier; null when none.
  virtual IDrawing* Lookup(std::uint32_t id) = 0;
  // The drawing whose name or navigation label equals the text without regard to case, after
  // trimming, searched outward from `start` (any drawing when null); null when none.
  virtual IDrawing* Qry_DrawingByNameOrLabel(const std::string& nameOrLabel, IDrawing* start) = 0;
  // Appends a drawing; the workbook owns it from then on.
  virtual void AddDrawing(std::unique_ptr<IDrawing> drawing) = 0;
  virtual int GetDrawingCount() const = 0;
  // Unlinks the first drawing whose name equals the text (letter case counts) and hands it to the
  // caller; null when none.
  virtual std::unique_ptr<IDrawing> Exec_RemoveDrawingByName(const std::string& name) = 0;
  // Unlinks the drawing at the 0-based position and hands it to the caller; null when out of range.
  virtual std::unique_ptr<IDrawing> Exec_RemoveDrawingAt(int index) = 0;
  // A new, empty workbook of the same kind, owned by the caller.
  virtual std::unique_ptr<IWorkbook> NewEmptyWorkbook() const = 0;
  // Hands the named notification with its argument to every drawing. The record's workbook field is
  // this workbook for the time of the broadcast and empty afterwards.
  virtual void Ntfy_broadcast(const std::string& name, const std::string& argument, kBroadcastResources& resources) = 0;
  // Lets each drawing add its hits for the request, under the location label; the number of hits.
  virtual int Exec_SearchDrawings(ISearchData& request, const std::string& label) = 0;
  // The workbook's form groups, one per form group name in workbook order; new objects the caller
  // owns.
  virtual std::vector<std::unique_ptr<IFormGroup>> Qry_FormGroups() = 0;
  // Replaces its drawings' texts, for the document that holds the workbook, by those of the zeruriz
  // text document and then by the customer's replacements (text to replacement); `applyToAll` also
  // applies texts that no replacement translates.
  virtual void Exec_ApplyZerurizTexts(ICasebookDocument& document, XmlCursor& texts,
                                      const std::map<std::string, std::string>& replacements, bool applyToAll) = 0;

  // Casebook XML of the form pages. Adds "FormGroupList" after the current element: one element per
  // run of form pages of one group number, named after the run's first page's group name, holding
  // "FormList" with each page's form element.
  virtual void StoreFormGroupsToXmlImplicit(XmlCursor& xml, kBroadcastResources& resources) = 0;
  // Adds the form pages that "FormGroupList" under the root element names: per group element a
  // copy of the master workbook's form group of that name under a new group number, the forms the
  // "FormList" names filled from their elements. `formRead` runs once per form element read.
  virtual void LoadFormGroupsFromXmlImplicit(XmlCursor& xml, IWorkbook& master, kBroadcastResources& resources,
                                             const std::function<void()>& formRead) = 0;
  // Numbers the dynamic rows of every form page and runs the form item passes.
  virtual void Exec_RecalcFormPages(ICasebookDocument* document) = 0;

  // The drawing XML "WorkbookCore" element: written after the cursor's main element, or read from the
  // children of the cursor's parent. A workbook kind without the drawing XML writes and reads nothing.
  virtual void XmlWrite(XmlCursor&, bool) {}
  // Appends a page (scene type 1) of inch scale at 14400 logical units per inch whose "Form Entry"
  // layer holds one rich-text item of the name, placed from (14400, -14400) to (100800, -144000),
  // showing its title (1203) and holding the rich text. A workbook kind without form pages adds
  // nothing.
  virtual void Exec_AddRichTextPage(const std::string&, const std::string&, const std::string&) {}
  // The zeruriz XML schema's "xs:element" of each form group shown in the case manager, added after the
  // cursor's main element: its repeat bounds and the elements of its forms with their rows and items.
  // A workbook kind without forms adds nothing.
  virtual void WriteXsdFormGroups(XmlCursor&) {}
  // The zeruriz XML schema's content of the metadata form the document's zeruriz gives an image
  // attachment (`image`) or any other attachment, added after the cursor's main element. Nothing when
  // the zeruriz names or holds no such form, or for a workbook kind without forms.
  virtual void WriteXsdMetadataForm(XmlCursor&, ICasebookDocument&, bool) {}
  // Appends the metadata form of this attachment workbook that the document's zeruriz names for its
  // attachment type. A workbook kind without forms adds nothing.
  virtual void Exec_AddMetadataForm(ICasebookDocument&) {}
};
