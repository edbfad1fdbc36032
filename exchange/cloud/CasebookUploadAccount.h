#pragma once
// The account every upload to the casebook server signs in with: [Explorer] FtpUser and FtpPassword of
// the settings, read at each upload, with the account the servers have always been set up with as
// defaults. The program never writes these keys, and the password goes nowhere but to the transfer.

#include <string>

struct CasebookUploadAccount {
  std::string user;
  std::string password;
};

CasebookUploadAccount ReadCasebookUploadAccount();
