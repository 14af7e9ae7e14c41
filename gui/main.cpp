// The program: one main view with one window. The view's set-up reads the
// settings and opens the window; the rendering layer's loop runs until the
// user or the engine ends the program, whose process then ends at once.
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>

#include <sysexits.h>
#include <unistd.h>

#include "gui/NuvekView.h"
#include "gui/ftran/FortranRoutines.h"
#include "sre/SDLRenderer.hpp"
#include "sre/Watchdog.hpp"

namespace {

// An abort (a failed internal check of the shell among others) ends the
// process at once with exit code 1, without exit handlers or destructors.
extern "C" void AbortHandler(int) { _exit(1); }

bool InstallAbortHandler() {
  std::signal(SIGABRT, AbortHandler);
  return true;
}

const bool g_abortHandlerInstalled = InstallAbortHandler();

// SIGTERM and SIGINT end the program whatever dialog is open: the loop's next
// pass hands the signal to the view, whose exit writes a running event
// recording and the captured frames, ends every wait and stops the loop; the
// process then ends by the signal. However slow the machine, that exit runs
// to its end while it moves: a watchdog woken by the alarm every few seconds
// ends the process only once it has made no progress at all (no frame run,
// no captured image written) for a generous stretch, as a long computation
// that never yields would. A second signal ends the process at once.
volatile std::sig_atomic_t g_terminationSignal = 0;

constexpr unsigned kWatchdogTickSeconds = 2;
// Ten still ticks: twenty seconds without a frame.
sre::ProgressWatchdog g_watchdog(10);

extern "C" void WatchdogAlarmHandler(int) {
  if (g_watchdog.tick(sre::progressCount())) alarm(kWatchdogTickSeconds);
  else _exit(128 + g_terminationSignal);
}

extern "C" void TerminationHandler(int signal) {
  if (g_terminationSignal != 0) _exit(128 + signal);
  g_terminationSignal = signal;
  g_watchdog.start(sre::progressCount());
  sre::SDLRenderer::requestTermination(signal);
  alarm(kWatchdogTickSeconds);
}

// Installed before SDL starts, which then keeps its own handlers (they would
// turn the signal into a close request that an open dialog refuses).
bool InstallTerminationHandlers() {
  std::signal(SIGALRM, WatchdogAlarmHandler);
  std::signal(SIGTERM, TerminationHandler);
  std::signal(SIGINT, TerminationHandler);
  return true;
}

const bool g_terminationHandlersInstalled = InstallTerminationHandlers();

}  // namespace

int main(int, char** argv) {
  // Mesa's on-disk shader cache writes from a thread of its own at the
  // lowest priority (SCHED_IDLE): on a processor busy with other work that
  // thread gets no time, and the process, which ends only once each of its
  // threads has, outlived its window by a second or more at its end. The
  // program's few small shaders cost little to compile at each start: the
  // cache stays off, unless the user has set MESA_SHADER_CACHE_DISABLE.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  // The dense solve's kernels on what the processor offers: may start the
  // program again, once, before the window or the engine does anything.
  FTRANblascore(argv);
  // HELP answers wherever the program is started.
  FTRANhelpbesideprogram();
  auto* view = new aem::NuvekView;
  aem::theNuvekView = view;
  bool ready = false;
  // A display that did not answer ends the start with EX_TEMPFAIL: whoever
  // started the program may start it again once the display is less busy.
  int failedStart = 1;
  try {
    ready = view->Setup();
  } catch (const sre::DisplayNotAnswered& e) {
    std::cerr << e.what() << std::endl;
    failedStart = EX_TEMPFAIL;
  } catch (const std::exception& e) {
    // The window, the OpenGL context or the event recorder could not be set
    // up: the reason has been reported by the rendering layer.
    std::cerr << "The program could not start: " << e.what() << std::endl;
  }
  // The loop ends with the process once the exit is carried out (the view's
  // EndProgram); the window and the renderer are never torn down, the
  // system reclaims them with the process (gui/app/Exit.cpp, EndProcess).
  if (ready) {
    view->StartEventLoop();
    view->EndProgram();
  }
  aem::EndProcess(failedStart, 0);
}
