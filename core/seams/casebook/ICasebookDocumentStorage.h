#pragma once
// The casebook document as the core's loading, saving, console and template code use it, beyond the
// properties, zeruriz and workbook of ICasebookDocument. The casebook document implements it.

#include "core/seams/casebook/ICasebookDocument.h"

#include <map>
#include <string>

class CFile;

class ICasebookDocumentStorage : public ICasebookDocument {
public:
  // Stores the number as its decimal text.
  virtual void SetDocPropertyInt(std::uint16_t number, int value) = 0;

  // Loads the document from a casebook file of any supported kind (compound file, older flat file,
  // text form); false with a user message in `error` when it cannot.
  virtual bool LoadFromPath(const std::string& path, std::string& error) = 0;
  // Loads the document from an open file positioned at its start (a memory file or a stream file
  // too); false with the message in `error`.
  virtual bool LoadFromFile(CFile& file, std::string& error) = 0;
  // Serialises the whole document into the one file; false when it cannot be written.
  virtual bool OnSaveDocument(const std::string& path) = 0;

  // Applies the zeruriz's text file for the user-interface language (bit 1) and the user's
  // customization file (bit 2), each only when the document has not applied it yet.
  virtual void LoadZerurizCustomizations(unsigned flags) = 0;
  // Replaces the logo attachment of a document without compound files (a zeruriz master) by the image
  // file; false when nothing was attached.
  virtual bool Attachments_SetLogo(const std::string& imagePath) = 0;
  // Gives the attachments and items new identifiers; `replaced` maps what changed. False with the
  // reason in `error`.
  virtual bool Exec_ReplaceAttachmentGuids(std::map<std::string, std::string>& replaced, std::string& error) = 0;
  // Writes the casebook as implicit casebook XML; a non-empty options text is the schema location the
  // root names. The map is not read. False when no file was written.
  virtual bool CasebookStoreToImplicitXml(const std::string& path, const std::string& options,
                                          const std::map<std::string, std::string>& values) = 0;
};
