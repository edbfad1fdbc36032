#pragma once
// What several parts of the casebook document share: the module number its kResult messages and
// storage error texts carry, and the name of the stream that holds a document inside a compound file.

inline constexpr int kDocumentModule = 15;
inline constexpr char kDocumentStream[] = "Contents";
