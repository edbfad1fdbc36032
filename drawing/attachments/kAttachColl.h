#pragma once
// The attachments of a casebook: one workbook per attached photograph or other file, whose
// properties describe it (8 file path, 17 name, 60 GUID, 82 attachment type, 92 order number) and
// whose first drawing carries its content. Attachments of one type are shown in a user-defined
// order: the order number, else a running number from 900000 in list order, then the GUID; those
// without a GUID take part in no ordering. The collection also holds a transient workbook for the
// drawings made from attachments (never stored, emptied with the collection).
//
// Record: schema byte 4, then the workbook list as kWrkBkColl stores it. After loading schema 3 or
// below, an attachment whose first drawing has a nonzero scene type takes it as its type.
//
// For output the collection builds the "Photo Page" form of all photographs and the "Other
// Attachments" form listing the other files, both copies of the zeruriz's forms of those names filled
// from casebook XML by the casebook's form builder (kAttachCollPages.cpp).

#include "core/seams/casebook/IAttachColl.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/workbook/kWrkBkColl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class XmlCursor;
class kStrmWrapDrawing;
class kDrawing;
class kWrkBk;
struct kBroadcastResources;

class kAttachColl : public kWrkBkColl, public IAttachColl {
  DECLARE_DYNAMIC(kAttachColl)

public:
  static constexpr BYTE kSchema = 4;
  static constexpr std::uint16_t kPropOrder = 92;
  static constexpr int kTypePhoto = 10;
  static constexpr int kTypeOtherFile = 11;
  static constexpr int kTypeCustomImage = 12;
  // The order number of an attachment left out of a new order.
  static constexpr int kUnorderedNumber = 999999;
  // The run-time edit state bit of a generated photo page: its evidence-link viewports and the form
  // output take their pictures by GUID.
  static constexpr DWORD kPhotoPageState = 0x2000;
  // The name of the thumbnail list drawing in the transient workbook.
  static constexpr const char* kThumbListName = "thumblist";

  kAttachColl();
  ~kAttachColl() override;

  void Serialize(CArchive& ar) override;
  // Deletes every attachment and every drawing of the transient workbook.
  void RemoveAll() override;

  // --- The casebook document's view (IAttachColl) ---
  bool IsEmpty() const override { return Qry_Count() == 0; }
  int GetCount() const override { return Qry_Count(); }
  IWorkbook* GetAt(int index) override;
  // An object that is not a workbook is deleted.
  void InsertHead(std::unique_ptr<CObject> workbook) override;
  void InsertTail(std::unique_ptr<CObject> workbook) override;
  void InsertAt(int index, std::unique_ptr<CObject> workbook) override;
  std::unique_ptr<CObject> Remove(IWorkbook* workbook) override;
  int GetChangeCounter() const override { return m_changeCounter; }
  // Counts a change that replaced what the attachments' links may point at.
  void Exec_NoteChange() { ++m_changeCounter; }
  kAttachColl* AsAttachColl() override { return this; }
  IWorkbook* Qry_ByProperty(std::uint16_t number, const std::string& text) override;
  int Exec_SearchAttachments(ISearchData& request, const std::string& title) override;
  // Exec_ValidateMetadata.
  void Exec_CollectValidationItems(int level, ICasebookDocument& document,
                                   std::vector<std::unique_ptr<kValidationItem>>& items) override;
  void Exec_ApplyZerurizTexts(ICasebookDocument& document, XmlCursor& texts,
                              const std::map<std::string, std::string>& replacements, bool applyToAll) override;

  // --- Lookups and removal ---
  // 1 and the first attachment in list order whose property equals the text (letter case counts),
  // else 0 and null.
  int Qry_ByProperty(std::uint16_t number, const std::string& text, kWrkBk*& attachment) const;
  // Unlinks the first attachment whose property equals the text and hands it over. `neighbourGuid`
  // is the GUID of the one that followed it, else of the one before it, else empty; when none
  // matches, the result is null and `neighbourGuid` the last attachment's GUID.
  std::unique_ptr<kWrkBk> Exec_DetachByProperty(std::uint16_t number, const std::string& text,
                                                std::string& neighbourGuid);
  // As Exec_DetachByProperty, deleting the attachment; 1 when one was deleted.
  int Exec_DeleteByProperty(std::uint16_t number, const std::string& text, std::string& neighbourGuid);

  // --- Order and exhibit labels ---
  // The GUIDs of the attachments of the type in display order.
  void Qry_SortedGuids(int type, std::vector<std::string>& guids) const;
  // 1 and the 0-based display position of the GUID among the attachments of the type, else 0.
  int Qry_ExhibitIndex(int type, const std::string& guid, int& index) const;
  // Every attachment of the type with a GUID takes the 1-based position of its GUID in the array as
  // its order number, or kUnorderedNumber when it is not there.
  void Exec_SetOrder(int type, const std::vector<std::string>& orderedGuids);
  // Moves the attachment by `move` places within the order of its type (the type of the last
  // attachment in list order with the GUID); kMoveToFront and kMoveToEnd move it to either end, and
  // a move past either end stops there.
  void Exec_MoveAttachment(const std::string& guid, int move);
  // A photograph's display position from 1, with " - " and the file's name when `withFileName` is
  // set and it has a file path; other attachments repeat the [ExhibitLabel] text of their position
  // (keys "1" to "Count") once per round of the count; empty for an unknown GUID.
  std::string Qry_ExhibitLabel(const std::string& guid, bool withFileName) const;

  // --- The attached files ---
  // The attachment with the GUID (property 60) opened with the desktop's program of its type
  // (kStrmWrapDrawing::Exec_Open) or saved as a file the user chooses (Exec_SaveAs) when its first
  // drawing wraps a file; their result, else 0.
  int Qry_FirstDrawingImage(ICasebookDocument& document, const std::string& guid);
  int Exec_SaveAttachmentAs(ICasebookDocument& document, const std::string& guid);

  // --- Implicit casebook XML (kAttachCollXml.cpp) ---
  // Adds "attachmentList" after the current element for the record's document: by the application's
  // XML export scope (PlenwickAppX::GetExportScope) or the scope given. "formOnly" adds nothing;
  // images (type 10) when the scope is empty or "imagesOnly", then custom images (12) unless it is
  // another one, then with an empty scope the other files (11), each type in display order. Each
  // attachment whose "Contents" stream holds bytes is written with "guid", "filename" and, for custom
  // images, "customImageTag"; its "image" or "nonimage" element holds "bits" (Base64 of the bytes,
  // "format" the lower-case extension), the metadata page's form element and, for images,
  // "annotations" (Base64 of the annotation drawing's own record without class).
  void CasebookStoreToImplicitXml(XmlCursor& xml, kBroadcastResources& resources);
  void CasebookStoreToImplicitXml(XmlCursor& xml, kBroadcastResources& resources, const std::string& scope);
  // Reads "attachmentList" (the cursor's main element) into the record's casebook: each element's
  // bits are written to a file of a temporary folder under the plain name its "filename" gives and
  // attached anew (a new GUID); empty bits attach the program's placeholder picture. A "customImageTag"
  // makes an image a custom image, the metadata element fills the metadata page, and an image's
  // annotation drawing is rebuilt under the new GUID with the old GUID to new GUID pair added to the
  // record's replacement map (when it has one). `elementRead` is called once per element. The folder
  // is gone afterwards.
  void LoadCasebookFromXmlImplicit(XmlCursor& xml, kBroadcastResources& resources,
                                   const std::function<void()>& elementRead);

  // The workbook of the drawings made from attachments.
  kWrkBk& Qry_TransientWorkbook() { return *m_transient; }

  // --- Attachment pages and metadata (kAttachCollPages.cpp) ---
  // Appends the "Photo Page" form made from the "ImageBody" XML of the photographs' GUIDs in display
  // order, marked with kPhotoPageState; nothing without photographs, a form builder or the form. The
  // builder reads a form's content from the first child of the root, so the page's XML is handed
  // over inside a form element ("PhotoPage") and its "AllForm" element.
  void Exec_BuildPhotoPage(ICasebookDocument& document, std::vector<std::unique_ptr<kDrawing>>& pages);
  // Appends the "Other Attachments" form made from the "AttachmentIndex" XML: per other attachment
  // with a wrapped-file drawing (the first of its drawings that is one) and a file name, the name,
  // type (1501) and size (1503), ordered by name without regard to case, equal names in display
  // order; handed over as the photo page's XML is ("OtherAttachments", "AllForm"). Nothing without
  // an item, a form builder or the form.
  void Exec_BuildAttachmentIndex(ICasebookDocument& document, std::vector<std::unique_ptr<kDrawing>>& pages);
  // 1 with the edit table (63), code and text of the first combo box of the photograph's "Image
  // Metadata" form whose ClassTargetRow (1120) is set; else 0, the outputs untouched.
  int Qry_ImageClassification(const std::string& guid, std::string& editTable, std::string& code,
                              std::string& text) const;
  // The thumbnail list: an "*Icons*" drawing whose icon layer "IconLayer1" holds an icon of every
  // photograph's first drawing in display order (its icon refreshed from its image when stale),
  // labelled with the drawing's name in a box `labelWidth` wide, carrying the attachment's File (8)
  // and Guid (60). Null when it cannot be made. The caller owns it.
  std::unique_ptr<kDrawing> Qry_ThumbList(ICasebookDocument& document, std::int32_t labelWidth);
  // The thumbnail list kept in the transient workbook as "thumblist", replacing the one before;
  // null when it cannot be made.
  kDrawing* Exec_BuildThumbList(ICasebookDocument& document, std::int32_t labelWidth);
  // 1 and the size in inches of the first evidence-link item on the "Photo Page" form of the
  // document's zeruriz; else 0, the outputs untouched.
  static int Qry_PhotoPageImageSize(ICasebookDocument& document, double& width, double& height);

private:
  // The first drawing of the attachment with the GUID when it wraps a file; null otherwise.
  kStrmWrapDrawing* Qry_WrappedFile(const std::string& guid) const;
  // The attachment type that property 82 reads as.
  static int TypeOf(const kWrkBk& attachment);
  void TakeSceneTypesOfFirstDrawings();
  void ValidateMetadata(int type, const std::string& formName, int level, ICasebookDocument& document,
                        std::vector<std::unique_ptr<kValidationItem>>& items);

  // The attachment of the GUID and its drawing of that name; null when either is missing.
  kDrawing* Qry_AttachmentDrawing(const std::string& guid, const std::string& drawingName) const;
  // One attachment of CasebookStoreToImplicitXml; nothing when it has no bytes to write.
  void StoreAttachmentXml(XmlCursor& xml, kBroadcastResources& resources, const std::string& guid, int type);

  std::unique_ptr<kWrkBk> m_transient;
  int m_changeCounter = 0;
};
