#pragma once
// Logging and assertion reporting of the rendering layer.
#include <functional>
#include <string>

namespace sre {

enum class LogType : int { Verbose = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4, Assert = 5 };

using LogHandler = std::function<void(const char* function, const char* file, int line, LogType type,
                                      std::string message)>;

// The process-wide replaceable handler; holds defaultLogHandler from program start.
extern LogHandler logHandler;

void defaultLogHandler(const char* function, const char* file, int line, LogType type, std::string message);

void logInfo(const char* function, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void logWarning(const char* function, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void logError(const char* function, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Never returns: the default handler throws std::runtime_error with the message.
void logFatal(const char* function, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Never returns: the default handler throws std::runtime_error("assertion failed").
void reportAssertion(const char* function, const char* file, int line);

// Writes "assertion `EXPR' failed" to standard error and reports the assertion.
void failedCheck(const char* expression, const char* function, const char* file, int line);

}  // namespace sre

#define SRE_LOG_INFO(...) ::sre::logInfo(__func__, __FILE__, __LINE__, __VA_ARGS__)
#define SRE_LOG_WARNING(...) ::sre::logWarning(__func__, __FILE__, __LINE__, __VA_ARGS__)
#define SRE_LOG_ERROR(...) ::sre::logError(__func__, __FILE__, __LINE__, __VA_ARGS__)
#define SRE_LOG_FATAL(...) ::sre::logFatal(__func__, __FILE__, __LINE__, __VA_ARGS__)
// The internal check of the layer (and of the shell): never compiled out.
#define SRE_ASSERT(expr) \
  do { \
    if (!(expr)) ::sre::failedCheck(#expr, __func__, __FILE__, __LINE__); \
  } while (0)
