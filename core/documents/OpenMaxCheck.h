#pragma once
// The [Document] OpenMax limit on open casebooks, shared by every path that opens or creates one.

#include <optional>
#include <string>

// The refusal when `openDocuments`, the document being opened or created included, exceeds
// [Document] OpenMax (default 4): string 8504 with `productName` in "%1". Nothing when it may open.
std::optional<std::string> OpenMaxRefusal(int openDocuments, const std::string& productName);
