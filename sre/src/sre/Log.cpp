/*
 * Formats printf-style messages and passes them to one replaceable handler. The log functions go
 * through vlog(), which formats into a shared buffer and calls logHandler; failed checks reach the
 * same handler with an empty message. The default handler writes to the standard streams and, for
 * fatal errors and failed assertions, stops a running recording and then throws
 * std::runtime_error.
 */
#include "sre/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "sre/SDLRenderer.hpp"

namespace sre {

LogHandler logHandler = defaultLogHandler;

namespace {
// One buffer serves every vlog() call and the next message overwrites it, so vlog() copies the
// text to a string before calling the handler.
char logBuffer[1024];

std::string header(const char* function, const char* file, int line) {
  return std::string(file ? file : "") + ":" + std::to_string(line) + " in " + (function ? function : "") + "()\n";
}

void vlog(const char* function, const char* file, int line, LogType type, const char* format, va_list args) {
  // vsnprintf cuts a longer message to 1023 characters plus the terminator.
  std::vsnprintf(logBuffer, sizeof logBuffer, format, args);
  std::string message(logBuffer);
  logHandler(function, file, line, type, std::move(message));
}

// Stops a running recording before a fatal error or a failed check is reported.
// Runs no application callback (see SDLRenderer::stopRecordingEventsForFailure).
void stopRecordingForFailure() {
  if (SDLRenderer::instance) {
    // An exception leaving here would take the place of the runtime_error that the default handler
    // is about to throw, so it is swallowed.
    try {
      SDLRenderer::instance->stopRecordingEventsForFailure();
    } catch (...) {
      // The message of a failing stop is dropped.
    }
  }
}
}  // namespace

void defaultLogHandler(const char* function, const char* file, int line, LogType type, std::string message) {
  switch (type) {
    case LogType::Verbose:
      std::cout << "SRE Verbose: " << header(function, file, line) << message << std::endl;
      return;
    case LogType::Warning:
      std::cout << "SRE Warning: " << header(function, file, line) << message << std::endl;
      return;
    case LogType::Error:
      std::cerr << "SRE Error: " << header(function, file, line) << std::flush;
      std::cout << message << std::endl;
      return;
    case LogType::Fatal:
      stopRecordingForFailure();
      std::cerr << "SRE Error: " << header(function, file, line) << std::flush;
      throw std::runtime_error(message);
    case LogType::Assert:
      stopRecordingForFailure();
      std::cerr << " in: " << header(function, file, line) << std::flush;
      throw std::runtime_error("assertion failed");
    case LogType::Info:
    default:
      std::cout << message << std::endl;
      return;
  }
}

// The handler may throw, as the default one does for Fatal, so va_end has to run on that path too
// before the exception goes on. The macro relies on the parameter names function, file, line and
// format.
#define SRE_VLOG(TYPE)            \
  va_list args;                   \
  va_start(args, format);         \
  try {                           \
    vlog(function, file, line, TYPE, format, args); \
  } catch (...) {                 \
    va_end(args);                 \
    throw;                        \
  }                               \
  va_end(args)

void logInfo(const char* function, const char* file, int line, const char* format, ...) { SRE_VLOG(LogType::Info); }
void logWarning(const char* function, const char* file, int line, const char* format, ...) {
  SRE_VLOG(LogType::Warning);
}
void logError(const char* function, const char* file, int line, const char* format, ...) { SRE_VLOG(LogType::Error); }
void logFatal(const char* function, const char* file, int line, const char* format, ...) { SRE_VLOG(LogType::Fatal); }

void reportAssertion(const char* function, const char* file, int line) {
  logHandler(function, file, line, LogType::Assert, std::string());
}

void failedCheck(const char* expression, const char* function, const char* file, int line) {
  // Writes the first half of the line; the default handler adds the place, as in: assertion `n >
  // 0' failed in: a.cpp:12 in f().
  std::cerr << "assertion `" << expression << "' failed";
  reportAssertion(function, file, line);
}

}  // namespace sre
