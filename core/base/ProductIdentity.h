#pragma once
// The product's fixed identity words, shared by the globals, the log folder and the location tag of
// every failure text.

inline constexpr char kMakerFolderWord[] = "Hembrix";  // first folder under every per-user data folder
inline constexpr char kProductName[] = "Moravel";
inline constexpr char kShortProductName[] = "Quenda";
inline constexpr char kProductAcronym[] = "ZQT";
inline constexpr char kInstallKind[] = "ActiveX";
inline constexpr char kControlName[] = "QuendaX";  // the short name followed by "X"
inline constexpr char kMajorVersion[] = "6";

// The product's full version, four dot-separated numbers fixed at build time ("6.0.0.0").
extern const char kFullVersionText[];
