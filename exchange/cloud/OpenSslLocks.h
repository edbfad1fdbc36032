#pragma once
// The TLS library's locking for the transfers, installed once while the module loads, right after
// libcurl's global initialisation.

// OpenSSL 3 locks its shared state itself, so there is nothing to install; one information record
// says so.
void InitOpenSslLocks();
