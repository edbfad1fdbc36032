#pragma once
// The query and path texts of a URL: decoding and encoding of query text, and the splitting of a path
// into its segments and of a query into its name/value pairs (names and values are not decoded).

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// "+" becomes a blank and "%" with two hexadecimal digits (either case) the byte they give. Empty
// text when a "%" is not followed by two hexadecimal digits.
std::string UrlQueryDecode(std::string_view text);

// Letters, digits and "*", "-", ".", "_" stay, a blank becomes "+", every other byte "%XX" in upper
// case.
std::string UrlQueryEncode(std::string_view text);

// The segments between the "/" of a path that starts with "/"; a trailing "/" gives no empty last
// segment, and a path that does not start with "/" gives none.
std::vector<std::string> SplitUrlPath(std::string_view path);

// Cuts the query (leading blanks skipped) at every "&"; a piece's name is the text before its first
// "=", its value the text after; a piece without "=" is a value without a name. A pair is passed on
// when its name or its value is not empty, in the strict mode only when both are not. Both answer the
// number of pairs passed on; the map keeps the later of two pairs of one name, the list appends.
int SplitUrlQuery(std::map<std::string, std::string>& pairs, std::string_view query, bool strict);
int SplitUrlQuery(std::vector<std::pair<std::string, std::string>>& pairs, std::string_view query, bool strict);
