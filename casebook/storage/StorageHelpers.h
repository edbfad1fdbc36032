#pragma once
// The compound-file helpers of every storage-using operation of the casebook: sub-storages, their
// names and copies, and streams holding one archive object or one string. Every failure text is the
// storage error text (StorageErrorText.h) of module 15 for an activity and the element's name,
// " in " and its parent storage's name, unless stated.

#include "afx/CArchive.h"
#include "storage/Storage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Runs `work` on an archive over the stream (the document set on it) and closes the archive; false
// when the archive or the stream fails.
bool SerializeOverStream(std::unique_ptr<storage::Stream> stream, CArchive::Mode mode, void* document,
                         const std::function<void(CArchive&)>& work);

// True when a sub-storage of that name opens; false for "not found" and "invalid name"; for any other
// failure, true when a sub-storage of exactly that name (case-sensitive) is among the elements.
bool StorageHasElement(storage::Storage& parent, const std::string& name);
// Activity "OpenStorage"; null on failure.
std::unique_ptr<storage::Storage> OpenSubStorage(storage::Storage& parent, const std::string& name, std::string& error,
                                                 storage::Access mode);
// Creates the sub-storage read-write, failing when an element of that name exists; activity
// "CreateStorage"; null on failure.
std::unique_ptr<storage::Storage> CreateSubStorage(storage::Storage& parent, const std::string& name,
                                                   std::string& error);
// The file path of a root opened on disk, else the storage's own name; empty when it cannot be read.
std::string GetStorageName(const storage::Storage& storage);
// The names of the elements that are storages, in enumeration order.
void EnumSubStorageNames(const storage::Storage& storage, std::vector<std::string>& names);
// Copies the named sub-storage of `source` whole into the storage of that name in `target`, made
// when missing; activity "CopyTo" on the name, " in " and the source's name.
bool CopyStorageElement(storage::Storage& source, storage::Storage& target, const std::string& name,
                        std::string& error);

// A stream of its own holding one archive object with its class, replaced when it exists. Failure:
// "An error occurred writing to stream <name> in parent storage <storage name>".
bool WriteObjectStream(storage::Storage& storage, const std::string& streamName, const CObject* object,
                       std::string& error);
// Reads the object of such a stream; only a registered class derived from `expected` is created.
// The caller owns the object (null when null was stored). Failure: "An error occurred loading stream
// <name> in parent storage <storage name>".
bool ReadObjectStream(storage::Storage& storage, const std::string& streamName, const CRuntimeClass* expected,
                      std::unique_ptr<CObject>& object, std::string& error);
// A stream holding one length-prefixed string; the failure texts as for the object streams.
bool WriteTextStream(storage::Storage& storage, const std::string& streamName, const std::string& text,
                     std::string& error);
bool ReadTextStream(storage::Storage& storage, const std::string& streamName, std::string& text, std::string& error);
