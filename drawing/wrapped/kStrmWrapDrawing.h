#pragma once
// The drawing of an attached file that is not a picture (a document, a spreadsheet, any file). It
// wraps the file's bytes: first in memory, read from the file; then, once the casebook has made the
// attachment's storage, in that storage's "Contents" stream, whose storage name the drawing keeps
// while its memory stays empty. A wrapper whose storage could not be made keeps its bytes in memory
// and in its record. The attachment code gives these drawings scene type 11.
//
// Record: schema byte 2, the kDrawing record, the source path, the content length (32 bits; 0 when
// the bytes live in a storage) and that many bytes, then the storage name. Schema 1 has no storage
// name.

#include "afx/CMemFile.h"
#include "core/base/kResult.h"
#include "drawing/drawings/kDrawing.h"

#include <cstdint>
#include <memory>
#include <string>

class CFile;
class ICasebookDocument;

namespace storage {
class Storage;
}

class kStrmWrapDrawing : public kDrawing {
  DECLARE_SERIAL(kStrmWrapDrawing)

public:
  static constexpr BYTE kSchema = 2;
  // The file facts set when the file is read: the desktop's type name, the last write in the user's
  // date and time format, and the size as (bytes + 1024) / 1024 in the user's number format and " KB".
  static constexpr WORD kPropFileType = 1501;
  static constexpr WORD kPropFileDate = 1502;
  static constexpr WORD kPropFileSize = 1503;
  // The stream of an attachment's storage that holds the file's bytes.
  static constexpr const char* kContentsStream = "Contents";
  // The step by which the memory content grows.
  static constexpr UINT kGrowBytes = 4096;
  // The module number of the drawing sources in a result's location.
  static constexpr int kModule = 6;
  // "Unable to open %1", "An error occurred copying %1", "Unable to copy %1 (file is empty)",
  // "Insufficient memory for read activity", "File".
  static constexpr UINT kOpenErrorString = 6791;
  static constexpr UINT kCopyErrorString = 6792;
  static constexpr UINT kEmptyFileString = 6794;
  static constexpr UINT kNoMemoryString = 8500;
  static constexpr UINT kFileString = 8501;

  // No path, no storage name, no bytes.
  kStrmWrapDrawing();
  // The drawing of that name and scale (as kDrawing's), then the file at `path` read into memory.
  // `result` fails with 5195 (the file does not open: its cause and system error, then " (", the
  // path, ") " and the system's text), 6794 (the file is empty), 8500 (no memory for its bytes) or
  // 6792 (it does not read whole); the drawing exists in every case, without bytes unless the result
  // is a success. Unless the file did not open, a local path also sets 1501 to 1503.
  kStrmWrapDrawing(const std::string& name, const std::string& path, const kDgmScale& scale, kResult& result);
  // The drawing part, the source path and the bytes held in memory: not the storage name, so the
  // copy of a wrapper whose bytes live in a storage has no bytes.
  kStrmWrapDrawing(const kStrmWrapDrawing& other);
  kStrmWrapDrawing& operator=(const kStrmWrapDrawing&) = delete;
  ~kStrmWrapDrawing() override;

  // Stores schema 2 with length 0 whenever the storage name is set; loads schemas 1 and 2 (above 2
  // as 2). A content length beyond the bytes that remain is a truncated archive.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<kShape> Clone() const override;
  // "GUIDS_ATTACH_REPLACED" (exactly) while a storage name is set renames the storage from the
  // resources' replacement map (old name to new, the old looked up as it stands and then without
  // regard to case, since storage names are GUIDs) and goes no further; everything else is kDrawing's.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;

  // Writes the bytes held in memory into a new "Contents" stream of the storage, then empties the
  // memory and keeps `storageName`. Nothing happens without bytes; when the stream cannot be made or
  // written the bytes stay in memory and the storage name stays as it was.
  void StoreContents(storage::Storage& storage, const std::string& storageName);
  // The bytes as Base64 text (ReadFileBase64): from the document's stream while the storage name is
  // set and that stream reads, else from memory. False when there are no bytes.
  bool Qry_ContentText(ICasebookDocument& document, std::string& text);
  // Qry_ContentText under the name the casebook XML writer knows it by.
  bool Qry_StreamBase64(ICasebookDocument& document, std::string& text) { return Qry_ContentText(document, text); }

  // Writes a copy of the file into a new temporary file of the work folder ("tmp!" name, the source's
  // extension, readable and writable by the user only, never executable; the purge removes it) and
  // has the desktop open it. A program, library, script or launcher is opened only when the user
  // says yes (Yes/No, No the default and the answer while message boxes are off); otherwise the
  // copy goes again. 1 when the copy was written and opened; 0 when the source path does not split,
  // no name or file could be made or the bytes did not copy (the error text shown).
  int Exec_Open(ICasebookDocument& document);
  // With message boxes on, asks for a target (the source's name and extension proposed, the
  // extension's "<EXT> File" filter, asking before replacing a file) and writes the bytes there; a
  // failed copy leaves no target. An error text (6791 when the target does not open) is shown. 1 when
  // the copy was written; 0 also with message boxes off or when the user cancels.
  int Exec_SaveAs(ICasebookDocument& document);
  // A new 32 x 32 bitmap shape of the desktop's large icon of the file's type (the generic file icon
  // when it has none) on white; null when the path does not split or no icon can be made.
  std::unique_ptr<kShape> Qry_IconShape() const;
  using kDrawing::Qry_IconShape;

  const std::string& Qry_SourcePath() const { return m_sourcePath; }
  // Empty while the bytes are in memory.
  const std::string& Qry_StorageName() const { return m_storageName; }
  // The number of bytes held in memory.
  ULONGLONG Qry_ContentLength() const { return m_content.GetLength(); }

private:
  // The constructor's file reading.
  kResult ReadFile(const std::string& path);
  // 1501 to 1503 from the desktop's facts of the file.
  void SetFileProperties(const std::string& path);
  // Copies every byte into `target`: from the document's stream while the storage name is set, else
  // from memory. False, with the reason in `error` when there is one, when nothing or not everything
  // could be copied; a wrapper without bytes gives 6792.
  bool CopyContents(ICasebookDocument& document, CFile& target, std::string& error);

  std::string m_sourcePath;
  std::string m_storageName;
  CMemFile m_content{kGrowBytes};
};
