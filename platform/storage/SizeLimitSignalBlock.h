#pragma once
// Holds the file-size limit's signal (SIGXFSZ) back on the current thread while it lives. A write past
// the limit set for the process (RLIMIT_FSIZE, `ulimit -f`) then fails with EFBIG, which the store
// reports, instead of the signal ending the host program. IgnoreSizeLimitSignal does so for every
// thread of the process, also those of libraries that write on their own (the database's journal).

#include <csignal>

namespace storage {

class SizeLimitSignalBlock {
public:
  SizeLimitSignalBlock();
  // Takes the signal a write past the limit left pending, then restores the thread's signal mask.
  ~SizeLimitSignalBlock();
  SizeLimitSignalBlock(const SizeLimitSignalBlock&) = delete;
  SizeLimitSignalBlock& operator=(const SizeLimitSignalBlock&) = delete;

private:
  sigset_t previous_;
};

// Has the process ignore the signal, unless its program handles the signal itself: each write past the
// limit then fails with EFBIG in whichever thread made it.
void IgnoreSizeLimitSignal();

}  // namespace storage
