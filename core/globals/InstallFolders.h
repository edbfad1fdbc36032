#pragma once
// Where the program, its data and the user's files live. The program folder is the module's own
// folder (or $QUENDA_PROGRAM_DIR); the data folders lie under the application-data folders in
// Hembrix/<product> <major version>/ActiveX.

#include <string>

// The folders that discovery starts from; empty means unknown.
struct InstallFolderSources {
  std::string moduleFile;      // the module's own file
  std::string programFolder;   // the folder the module's data is installed in
  std::string roamingAppData;  // the user's application data
  std::string localAppData;    // the user's local application data
  std::string commonAppData;   // application data of all users
};

// The program folder of this process: $QUENDA_PROGRAM_DIR when set, else the module's own folder.
// Reads only; creates nothing.
std::string DefaultProgramFolder();

// A library's own program, data and user folders, each where still empty: the given folder, else
// this process's (DefaultProgramFolder(), the application data of all users, the user's application
// data). The user folder is then created with its missing parents.
void FillLibraryFolders(std::string& program, std::string& data, std::string& user, const std::string& givenProgram,
                        const std::string& givenData, const std::string& givenUser);

// The sources of this process: DefaultProgramFolder() and the application-data folders of FileUtil.
InstallFolderSources GetDefaultInstallFolderSources();
// The application data of all users, in which the maker's folder ("Hembrix") lies; empty when unknown.
std::string CommonAppDataRoot();

struct InstallFolders {
  std::string program;
  std::string data;
  std::string previousData;  // the previous major version's data folder
  std::string shared;
  std::string user;
  std::string userTemplate;       // data + "/System/Template/"
  std::string canonicalTemplate;  // data + "/System/Templates/Data/Canonical/"
  std::string previousTemplate;   // previous data + "/System/Template/"
  std::string customCanonical;    // data + "/System/Templates/Data/Canonical/Custom"
  std::string system;             // program + "/System"
  std::string symbols;            // system + "/Symbols"
  std::string image;              // program + "/Img"
  std::string forms;              // program + "/Forms"
};

// "Moravel 6" and "Moravel 5": the product folder words of this and of the previous major version.
std::string CurrentProductFolderName();
std::string PreviousProductFolderName();

// The per-user installation folders: the user's roaming (first) or local application-data folder,
// else the application data of all users when the shell gives none, followed by
// "Hembrix/<product> <major version>/ActiveX"; the previous one names the previous major version.
// The application-data folder is created when missing; the installation folder is not.
std::string BuildActiveXFolderPath();
std::string BuildLocalActiveXFolderPath();
std::string BuildPreviousActiveXFolderPath();

// Fills `folders` from `sources` and logs the five main folders. A program folder that equals the
// local product folder is a per-user install: its data stay there and nothing is shared. Otherwise
// the data and shared folders lie in the common folder (both stay empty when that is unknown) and
// the data folder is created. True when the user folder is known; false also when the data folder
// cannot be created.
bool DiscoverInstallFolders(const InstallFolderSources& sources, InstallFolders& folders);

// The program folder followed by the sub-folder of a folder kind: 1 system, 3 forms, 4 system/formtools,
// 5 system/symbols, 6 system/symbdev, 9 system/ppt, 10 Img, 11 system/script; any other kind gives
// the program folder alone. Sub-folders are matched ignoring case.
std::string GetSystemFolderOfKind(const std::string& programFolder, unsigned kind);
