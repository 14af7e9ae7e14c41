// Logging and assertion reporting (15.105).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "sre/Log.hpp"
#include "sre/SDLRenderer.hpp"

using namespace sre;

// logInfo prints the bare formatted text to stdout, logWarning puts its location line and the text
// there, and logError splits the two: location to stderr, text to stdout. Reading a captured
// stream also ends its capture, so both are started again before each call.
TEST(Log, StreamsAndTexts) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  logInfo("fn", "file.cpp", 12, "value %d", 5);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "value 5\n");
  EXPECT_EQ(err, "");

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  logWarning("fn", "file.cpp", 12, "careful");
  out = testing::internal::GetCapturedStdout();
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "SRE Warning: file.cpp:12 in fn()\ncareful\n");
  EXPECT_EQ(err, "");

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  logError("fn", "file.cpp", 12, "bad %s", "thing");
  out = testing::internal::GetCapturedStdout();
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "bad thing\n");
  EXPECT_EQ(err, "SRE Error: file.cpp:12 in fn()\n");
}

// Both calls report on stderr and then throw std::runtime_error. logFatal carries its formatted
// text in what(), while failedCheck names the failed expression only in the stderr line. FAIL() is
// reached only if a call returns.
TEST(Log, FatalAndAssertThrow) {
  testing::internal::CaptureStderr();
  try {
    logFatal("fn", "f.cpp", 3, "broken %d", 7);
    FAIL() << "logFatal returned";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "broken 7");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "SRE Error: f.cpp:3 in fn()\n");
  testing::internal::CaptureStderr();
  try {
    failedCheck("a == b", "fn", "f.cpp", 4);
    FAIL() << "failedCheck returned";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "assertion failed");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "assertion `a == b' failed in: f.cpp:4 in fn()\n");
}

TEST(Log, LongMessagesAreCut) {
  std::string received;
  LogHandler saved = logHandler;
  logHandler = [&](const char*, const char*, int, LogType, std::string m) { received = m; };
  std::string longText(2000, 'x');
  logInfo("fn", "f", 1, "%s", longText.c_str());
  // logHandler outlives this test and the lambda refers to the local received, so the saved
  // handler must go back before the test ends.
  logHandler = saved;
  EXPECT_EQ(received.size(), 1023u);
}

TEST(Log, VerboseThroughHandler) {
  testing::internal::CaptureStdout();
  defaultLogHandler("fn", "f.cpp", 9, LogType::Verbose, "v");
  // A type of 42 still has its text printed, but with no location line before it.
  defaultLogHandler("fn", "f.cpp", 9, static_cast<LogType>(42), "other");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "SRE Verbose: f.cpp:9 in fn()\nv\nother\n");
}
