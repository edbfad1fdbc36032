#pragma once
// The casebook's custom lists together with every shape-list link: one collection per document, kept
// in the document's "Contents" stream right after the workbook. It owns its lists and links.

#include "afx/CObject.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "shapes-symbols/lists/kCustomList.h"
#include "shapes-symbols/lists/kShapeListLinkColl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class kShape;

class kCustomListColl : public CObject, public ICustomListColl {
  DECLARE_SERIAL(kCustomListColl)

public:
  // The schema byte written in front of the lists; schema 1 carried no links.
  static constexpr BYTE kSchema = 2;

  kCustomListColl() = default;

  void AddList(std::unique_ptr<kCustomList> list);
  std::size_t Qry_ListCount() const override { return m_lists.size(); }
  const std::vector<std::unique_ptr<kCustomList>>& Qry_Lists() const { return m_lists; }
  kShapeListLinkColl& Qry_Links() { return m_links; }
  const kShapeListLinkColl& Qry_Links() const { return m_links; }
  // Whether a list with the given list's id is held.
  bool Qry_HasList(const kCustomList& list) const;
  // The item of that id in the first list of that id that holds one; null when none does.
  kCustomListItem* Qry_Item(const std::string& listId, const std::string& itemId) const;

  // The link of the shape key (drawing id, the layer's and the shape's identifiers) to the list item.
  bool Qry_IsLinked(DWORD drawingId, const kShape& layer, const kShape& shape, const kCustomList& list,
                    const kCustomListItem& item) const;
  // Adds that link with an empty callout id unless it exists.
  void Exec_LinkItem(DWORD drawingId, const kShape& layer, const kShape& shape, const kCustomList& list,
                     const kCustomListItem& item);
  // Removes that link when it exists.
  void Exec_UnlinkItem(DWORD drawingId, const kShape& layer, const kShape& shape, const kCustomList& list,
                       const kCustomListItem& item);
  // Removes every link of the shape key; returns 1.
  int Exec_UnlinkShape(DWORD drawingId, DWORD layerId, DWORD shapeId);
  // Removes every link shown by the marker of that callout id; returns 1.
  int Exec_UnlinkCallout(const std::string& calloutId);
  // Removes every link whose list and item no list of the collection holds; returns 1.
  int Exec_PruneLinks();

  // The schema byte (2 when storing), the lists as an object list, then the links unless the schema
  // byte is 1.
  void Serialize(CArchive& ar) override;
  // Deletes every list and every link.
  void RemoveAll() override;
  // Reconciles `given` into this collection. Without lists of its own the collection adopts every list
  // and link of `given`, which they leave. Otherwise every incoming list, in order, either moves over
  // (no namesake here) or is merged into every list of its id (code, name and description copied,
  // recurring items updated in place, copies of new items appended, items no longer listed deleted)
  // and stays with `given`. Returns 1; `given` of another kind changes nothing.
  int Merge(ICustomListColl& given) override;
  // The links of the shape key, taken out and stored as a link collection; null when there was none.
  GlobalBlock Exec_RemoveEntries(DWORD drawingId, DWORD layerId, DWORD shapeId) override;
  // The links of that callout id, taken out and stored as a link collection; null when there was none.
  GlobalBlock Exec_RemoveCalloutEntries(const std::string& calloutId) override;
  // Appends the links of a block Exec_RemoveEntries or Exec_RemoveCalloutEntries handed out.
  void Exec_RestoreEntries(const GlobalBlock& entries) override;
  // Each list's name and RTF table (kCustomList::Qry_RtfTable), in list order.
  std::vector<CustomListTable> Qry_ListTables() const override;

private:
  void Exec_MergeList(const kCustomList& incoming);
  // The links that `taken` picks, in order, out of the collection and into a stored link collection.
  GlobalBlock Exec_TakeLinksOut(const std::function<bool(const kShapeListLink&)>& taken);

  std::vector<std::unique_ptr<kCustomList>> m_lists;
  kShapeListLinkColl m_links;
};
