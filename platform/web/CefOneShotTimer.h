#pragma once
// Runs a task once on the main thread after a delay, unless stopped or destroyed first. The task may
// destroy the timer.

#include <chrono>
#include <functional>
#include <memory>

class CefOneShotTimer {
public:
  CefOneShotTimer();
  ~CefOneShotTimer();
  CefOneShotTimer(const CefOneShotTimer&) = delete;
  CefOneShotTimer& operator=(const CefOneShotTimer&) = delete;

  // Starts anew, dropping a task not yet run.
  void Start(std::chrono::milliseconds delay, std::function<void()> task);
  void Stop();
  bool IsRunning() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
