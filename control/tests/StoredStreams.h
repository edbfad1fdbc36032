#pragma once
// A stored casebook compared by its content: every stream by its path, without the time stamps the
// compound file gives its elements at each store.

#include "com/variants/COleVariant.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using StreamMap = std::map<std::string, std::vector<std::uint8_t>>;

// The bytes of a byte-array variant; empty for any other.
std::vector<std::uint8_t> Bytes(const COleVariant& value);
// The streams of a compound file's bytes; empty when it does not open.
StreamMap Streams(const std::vector<std::uint8_t>& bytes);
