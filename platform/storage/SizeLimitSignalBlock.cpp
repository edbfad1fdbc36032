#include "storage/SizeLimitSignalBlock.h"

#include <ctime>
#include <pthread.h>

namespace storage {

namespace {

sigset_t SizeLimitSignal()
{
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGXFSZ);
  return set;
}

}  // namespace

SizeLimitSignalBlock::SizeLimitSignalBlock()
{
  const sigset_t set = SizeLimitSignal();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SizeLimitSignalBlock::~SizeLimitSignalBlock()
{
  // Blocked by the caller already: whatever is pending stays the caller's.
  if (sigismember(&previous_, SIGXFSZ) == 0) {
    sigset_t pending;
    // The write's EFBIG has told the store; the signal it raised would end the program once unblocked.
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
      const sigset_t set = SizeLimitSignal();
      const timespec now{};
      sigtimedwait(&set, nullptr, &now);
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void IgnoreSizeLimitSignal()
{
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
    return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace storage
