#pragma once
// The framework part of a document that the casebook document builds on: title, path name, modified
// flag and automatic deletion on close. Documents here have no views of their own: the editor
// windows find their document, so the view list stays empty.

#include "afx/CObject.h"
#include "core/app/OpenNewDocument.h"

#include <string>

class CDocument : public CObject, public ITemplateDocument {
  DECLARE_DYNAMIC(CDocument)

public:
  CDocument() = default;
  ~CDocument() override = default;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  const std::string& GetTitle() const { return m_title; }
  virtual void SetTitle(const std::string& title) { m_title = title; }
  std::string GetPathName() const override { return m_pathName; }
  // Keeps the path and makes its file name the title. This framework keeps no recent file list, so
  // `addToRecent` has no effect here.
  virtual void SetPathName(const std::string& path, bool addToRecent = true);
  // Forgets the path; the title stays.
  void ClearPathName() { m_pathName.clear(); }

  bool IsModified() const override { return m_modified; }
  void SetModifiedFlag(bool modified = true) { m_modified = modified; }
  bool HasVisibleView() const override { return false; }
  IEditorFrame* GetFirstViewFrame() override { return nullptr; }

  // Empties the document's content.
  virtual void DeleteContents() {}
  // Reads the whole file through Serialize on a loading archive with this document set on it, after
  // DeleteContents; the document is then unmodified. False, the reason logged and the document
  // emptied, when the file does not open or reading raises an archive, file or memory error.
  bool ReadDocumentFile(const std::string& path);
  // Empties the content; with automatic deletion set the document then deletes itself, so the caller
  // must not touch it afterwards.
  virtual void OnCloseDocument();

  // Whether closing deletes the document; on by default.
  bool m_bAutoDelete = true;

private:
  std::string m_title;
  std::string m_pathName;
  bool m_modified = false;
};
