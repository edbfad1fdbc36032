/*
 * Logs the version of the OpenSSL headers this was compiled against.
 */
#include "exchange/cloud/OpenSslLocks.h"

#include "core/base/Log.h"

#include <openssl/opensslv.h>

void InitOpenSslLocks()
{
  QLOG(kLogInfo) << "OpenSSL " << OPENSSL_VERSION_STR << " locks its own state; no locking callbacks needed";
}
