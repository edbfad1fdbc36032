/*
 * Keeps the installed customer table in one slot that is exchanged as a whole, and answers lookups
 * from its rows and names.
 */
#include "casebook/zeruriz/CustomerZerurizTable.h"

#include "core/seams/module/ServiceSlot.h"

#include <boost/algorithm/string/predicate.hpp>
#include <utility>

namespace {
ServiceSlot<CustomerZerurizTable> gCustomerZerurizTable;
}  // namespace

CustomerZerurizTable SetCustomerZerurizTable(CustomerZerurizTable services)
{
  return gCustomerZerurizTable.Exchange(std::move(services));
}

CustomerZerurizTable GetCustomerZerurizTable()
{
  return gCustomerZerurizTable.Get();
}

bool CustomerZerurizTable::Qry_Code(const std::string& fileName, int& code) const
{
  // Row order decides: with prefixes "Ab" then "Abc", the name "abcd" gets the code of "Ab". An
  // empty prefix matches every name, and `code` is left untouched when no row matches.
  for (const Row& row : rows)
    if (boost::algorithm::istarts_with(fileName, row.prefix)) {
      code = row.code;
      return true;
    }
  return false;
}

std::string CustomerZerurizTable::Qry_Name(int code) const
{
  const auto it = names.find(code);
  return it == names.end() ? std::string() : it->second;
}
