/*
 * Starts child processes with posix_spawn, and lets a replaceable starter stand in front of that.
 * StartProgram copies the starter under the mutex and calls it after unlocking, falling back to
 * SpawnDetached without a PATH search. SpawnDetached reports a failed start to its caller and
 * leaves the child's end to a background thread.
 */
#include "shell/StartProgram.h"

#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace shell {

namespace {

std::mutex g_starterMutex;
ProgramStarter g_starter;

int StartWithSystem(const std::string& program, const std::vector<std::string>& arguments)
{
  return SpawnDetached(program, arguments, false);
}

}  // namespace

int SpawnDetached(const std::string& program, const std::vector<std::string>& arguments, bool searchPath)
{
  std::vector<std::string> texts;
  texts.reserve(arguments.size() + 1);
  texts.push_back(program);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into these strings, so texts must be complete before this loop and outlive the
  // spawn call.
  for (std::string& text : texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);

  // Descriptors of ours (casebook files, sockets) stay ours.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Closes descriptors from 3 upwards in the child; 0, 1 and 2 are the standard streams.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  // Both calls return the error number itself instead of setting errno.
  const int error = searchPath ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                               : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    return error;
  // waitpid blocks until the child ends, hence a thread of its own; pid is captured by value
  // because this function returns first.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return 0;
}

ProgramStarter SetProgramStarter(ProgramStarter starter)
{
  std::lock_guard lock(g_starterMutex);
  ProgramStarter previous = std::exchange(g_starter, std::move(starter));
  return previous ? previous : ProgramStarter(StartWithSystem);
}

int StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
  ProgramStarter starter;
  {
    std::lock_guard lock(g_starterMutex);
    starter = g_starter;
  }
  return starter ? starter(program, arguments) : StartWithSystem(program, arguments);
}

}  // namespace shell
