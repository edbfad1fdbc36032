#pragma once
// GraphicsMagick's one initialisation for the process, before the first image it reads or writes:
// only the coders of the formats this program reads and writes stay registered, and the library
// starts no program and fetches no address.

void InitializeImaging();

// Marks the current thread as decoding bytes held in memory for as long as it lives: the library may
// then read no file, whatever the bytes name (an SVG's linked image, a MIFF's or MVG's file
// reference), so that a picture can neither take in a local file nor tell whether a path exists.
class BlobDecoding {
public:
  BlobDecoding();
  ~BlobDecoding();
  BlobDecoding(const BlobDecoding&) = delete;
  BlobDecoding& operator=(const BlobDecoding&) = delete;
};
