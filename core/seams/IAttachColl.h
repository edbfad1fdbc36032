#pragma once
// What the casebook document asks of its attachment collection in this layer: the collection's own
// stored form (attachments were kept inside the document content before format 115), emptying and
// whether it holds any. The workbook subsystem's attachment collection implements it.

class CArchive;
class kAttachColl;

class IAttachColl {
public:
  virtual ~IAttachColl() = default;

  // Writes or reads the collection's own record (no class tag in front of it).
  virtual void Serialize(CArchive& ar) = 0;
  // Removes and deletes every attachment.
  virtual void RemoveAll() = 0;
  virtual bool IsEmpty() const = 0;
  // The collection as the drawing context and the core pass it on (ICasebookDocument::GetAttachments).
  virtual kAttachColl* AsAttachColl() = 0;
};
