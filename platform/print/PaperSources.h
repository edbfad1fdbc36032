#pragma once
// The paper source codes of stored printer setups (the Windows device mode's bins) and the source
// names printers describe (the print system's media-source keywords).

#include <string>
#include <vector>

// The printer's own spelling of the first name listed for the code among `offered` (compared
// without regard to ASCII case); empty, the printer's default source, when the code has no name
// there.
std::string PaperSourceName(int code, const std::vector<std::string>& offered);

// The code of a source name (ASCII case ignored); nothing, 0, for an empty or unknown name.
int PaperSourceCode(const std::string& name);
