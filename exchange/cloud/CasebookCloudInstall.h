#pragma once
// Start-up of the casebook server client: the module object's client and each editor frame's are the
// exchange library's, and the module's load installs the TLS library's locking.

struct ModuleHooks;

// Makes the hooks build a CCasebookCloud as the casebook server client and run InitOpenSslLocks.
void InstallCasebookCloud(ModuleHooks& hooks);
