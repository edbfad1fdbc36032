#pragma once
// The customer table by which a casebook without a zeruriz file name (document property 1) finds its
// zeruriz from the file names of its form pages (property 9): rows of a file-name prefix and a zeruriz
// code, and a zeruriz name per code. It is data only: the program ships it empty, and whoever knows
// the rows installs them through SetCustomerZerurizTable (tests install their own).

#include <map>
#include <string>
#include <vector>

struct CustomerZerurizTable {
  struct Row {
    // At most 31 characters; compared with the beginning of a form's file name, ignoring case.
    std::string prefix;
    int code = 0;
  };

  // The code of the first row whose prefix begins `fileName`; false when none does.
  bool Qry_Code(const std::string& fileName, int& code) const;
  // The zeruriz name of the code; empty when the code has none.
  std::string Qry_Name(int code) const;

  std::vector<Row> rows;
  std::map<int, std::string> names;
};

// Installs the services and returns the ones they replace.
CustomerZerurizTable SetCustomerZerurizTable(CustomerZerurizTable services);
// The installed services; empty while none are.
CustomerZerurizTable GetCustomerZerurizTable();
