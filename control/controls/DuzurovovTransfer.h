#pragma once
// The forms in which a whole casebook moves in and out of a control: the byte array (the exact bytes
// of a compound file built in memory), Base64 text of those bytes in one line, letter-pair text (read
// only), a compound file on disk, and an older flat file that is upgraded on the way in. Every
// failure carries module number 23.
//
// The root storage of each form holds what the document writes into a casebook file's root (its
// "Contents", its edit history when it has one, and its attachments), so that the byte array is the
// whole casebook.

#include "com/variants/Variant.h"
#include "core/base/kResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class CFile;
class CObject;

namespace storage {
class MemoryBuffer;
class Storage;
}  // namespace storage

inline constexpr int kTransferModule = 23;

// Stores the document as a byte array (VT_ARRAY | VT_UI1: one dimension, lower bound 0) or as Base64
// text (VT_BSTR); 7902 for any other wanted type. `out` is cleared first.
kResult DuzurovovToVariant(CCasebookDoc& document, VARTYPE wanted, VARIANT& out);
// Loads the document from a byte array or text (a by-reference variant stands for the one it refers
// to); 7902 for anything else. Text starting "0M8R4KGxGu" is Base64, any other text letter pairs.
// Bytes of a compound file load directly; at least 8 other bytes are read as a flat file; fewer fail
// with 7914.
kResult DuzurovovFromVariant(CCasebookDoc& document, const VARIANT& value);

// Writes the document into a new compound file. Unless `skipProbe`, an existing file is refused with
// 5681 ("File '<path>' already exists") and left untouched. With `writeZerurizMaster` the zeruriz
// master's file of the forms folder goes into the file's "ZerurizMaster" storage too; a master that
// does not read fails the store with 7905 and no file is written.
kResult StoreCasebookToFile(CCasebookDoc& document, const std::string& path, bool skipProbe, bool writeZerurizMaster);
// Loads a compound file, or reads any other path (a missing one too) as a flat file.
kResult LoadCasebookFromPath(CCasebookDoc& document, const std::string& path);
// The workbook of a compound casebook file, handed to the caller; null with `error` set on failure.
std::unique_ptr<CObject> LoadWorkbookFromCasebookFile(const std::string& path, std::string& error);

// The steps under the routines above.
kResult WriteCasebookToStorage(CCasebookDoc& document, storage::Storage& root);
// Reading from a transfer root copies its attachments into the document's fresh working file, so that
// they outlive the transfer's storage. A root whose "Contents" header this program cannot read is
// refused with the readability message under its own number (5880, 5881, 5882, 5887) and the document
// is left untouched.
kResult ReadCasebookFromStorage(CCasebookDoc& document, storage::Storage& root);
// A compound file on the store holding the document.
kResult WriteCasebookToStore(CCasebookDoc& document, const std::shared_ptr<storage::MemoryBuffer>& store);
// The bytes into the store: those of a compound file as they are, those of a flat file converted.
kResult BytesToStore(const std::vector<BYTE>& bytes, const std::shared_ptr<storage::MemoryBuffer>& store);
// Reads the flat file from its start and writes the upgraded casebook as a compound file on the store.
kResult ConvertFlatFileToCompound(CFile& file, const std::shared_ptr<storage::MemoryBuffer>& store);
// The bytes of Base64 or letter-pair text.
kResult DecodeDuzurovovText(const std::u16string& text, std::vector<BYTE>& bytes);

// The message of a storage status; empty for success.
std::string HResultText(std::uint32_t status);
// The message of the failed result 7913 ("System error <number> occurred at location (<operation>) ")
// followed by `message`; only `message` when the operation name is empty.
std::string LastErrorText(const std::string& operation, int errorNumber, const std::string& message);
