#pragma once
// The framework part of a document that the casebook document builds on: title, path name, modified
// flag, its views, the save commands and automatic deletion on close.

#include "afx/CObject.h"
#include "core/documents/OpenNewDocument.h"

#include <functional>
#include <string>
#include <vector>

class IDocumentView;

// What the document base asks of the host's document manager while it saves; the document manager
// installs it, tests answer it.
struct DocumentManagerServices {
  // Asks for the file name of a save: `fileName` comes in as the proposal and goes out as the choice;
  // `replace` is false for a copy. False when the user cancels.
  std::function<bool(std::string& fileName, bool replace)> promptFileName;
  // The document name of the documents' template ("Casebook"), which untitled documents' titles start
  // with.
  std::function<std::string()> templateDocName;
};
// Installs the services and returns the ones they replace.
DocumentManagerServices SetDocumentManagerServices(DocumentManagerServices services);
// The installed services; empty while none are.
DocumentManagerServices GetDocumentManagerServices();

// Writes the object through its Serialize into a new file at the path; false, without a message, when
// the file does not open or the writing fails.
bool SaveDocumentToFlatFile(CObject& object, const std::string& path);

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
  // The frame of the first view; null without views.
  IEditorFrame* GetFirstViewFrame() override;

  // The views in the order they were added; the document does not own them.
  void AddView(IDocumentView* view);
  void RemoveView(IDocumentView* view);
  const std::vector<IDocumentView*>& GetViews() const { return m_views; }
  // Tells every view with the hint.
  void UpdateAllViews(LPARAM hint);

  // Saves into the one file through Serialize on a storing archive and clears the modified flag;
  // false, the reason logged, when the file does not open or the writing fails.
  virtual bool OnSaveDocument(const std::string& path);
  // Saves under `path`; an empty path asks the document manager's prompt, proposing the path name or
  // (with none) the title. With `replace` the document takes the saved name as its path name. A
  // failed save leaves any file the user chose as it is.
  virtual bool DoSave(const std::string& path, bool replace = true);
  // Saves under the path name when the document has one and its file may be written, else asks for a
  // name (DoSave with an empty path).
  virtual bool DoFileSave();
  // The save command: DoFileSave.
  virtual void OnFileSave();
  // The save-as command: DoSave with an empty path, which asks for a name.
  virtual void OnFileSaveAs();
  // The send-mail command: saves a copy (DoSave without taking its name) as "<title>.<extension of
  // the path name, else zqt>" in a new temporary folder of the work folder, keeps the modified flag,
  // and hands the copy to the desktop's mail program as the attachment of a new message. The copy
  // stays for the mail program to read; the purge of expired temporary files removes it. Without a
  // mail program nothing is saved and 61824 is reported; a failed start reports 61826 and removes
  // the copy. Reports go to the log and, when message display is on, to a message box; a failed save
  // reports itself.
  virtual void OnFileSendMail();

  // The question before a modified document closes, "Save changes to <title>?" with Yes, No and
  // Cancel: true to go on (nothing to save, saved, or declined), false to stay (cancelled, or the save
  // failed). While message display is off the question counts as answered No.
  virtual bool SaveModified();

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
  std::vector<IDocumentView*> m_views;
  std::string m_title;
  std::string m_pathName;
  bool m_modified = false;
};
