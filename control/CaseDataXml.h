#pragma once
// The case data (document property 26) of an older flat casebook in today's form.

#include <string>

// The converted case data; empty when there is nothing to convert, and the text then stays as it is.
// This build converts nothing.
std::string ConvertCaseDataXml(const std::string& caseData);
