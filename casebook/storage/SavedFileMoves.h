#pragma once
// The file steps of a casebook save: the working file moved to the chosen path, and a saved file
// replaced by a rewritten one. Both put the new file under its name in one rename, so a reader of the
// target sees either the old file whole or the new one whole, and a failure leaves the old target and
// the source as they were.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Tests make single steps fail: each step asks the slot with its name ("sync source", "rename",
// "create copy", "copy", "sync copy", "rename copy", "sync folder", "remove source", and the saved
// file's "commit saved") before it runs and fails with the errno value the function answers; 0 lets
// it run.
using FileStepFault = std::function<int(std::string_view step)>;
// Installs the services and returns the ones they replace.
FileStepFault SetFileStepFault(FileStepFault services);
// The installed services; empty while none are.
FileStepFault GetFileStepFault();

// The errno value the slot makes the step fail with; 0 without a slot.
int FileStepFailure(std::string_view step);

// The copied share of a move across file systems, in whole percent.
using MoveProgress = std::function<void(int percent)>;

// done / total in whole percent, rounded half away from zero; 100 for an empty total.
int WholePercent(std::uint64_t done, std::uint64_t total);

// Moves the source file to the target, replacing an existing target: the source is flushed to disk,
// then renamed over the target and the target's folder flushed. Across file systems the bytes are
// copied into a new file beside the target (the progress hears each block), flushed and renamed over
// the target, and the source is removed. False with the system's text in `error` when the target was
// not replaced; then the source is still there and no partial file is left.
bool MoveFileToTarget(const std::string& source, const std::string& target, std::string& error,
                      const MoveProgress& progress = {});

// Replaces the saved file at `target` by the rewritten file `source` in the same way, keeping no
// backup of the old file. True once the new file is in place.
bool ReplaceSavedFile(const std::string& source, const std::string& target, std::string& error);
