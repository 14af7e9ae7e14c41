// A program's standard output read line by line as it comes, each line with
// its time of arrival: for the benchmarks that time what a program run
// under a virtual display does between two of its lines.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct TimedLine {
  double at;  // seconds on the steady clock
  std::string text;
};

// The standard output of a command run by the shell in dir, line by line,
// each with its time of arrival (line ends, carriage returns and bells
// left out); empty when the command did not end with exit code 0.
inline std::vector<TimedLine> LinesWithTimes(const std::filesystem::path& dir, const std::string& command) {
  const std::string shell = "cd '" + dir.string() + "' && exec " + command + " 2>/dev/null";
  FILE* out = popen(shell.c_str(), "r");
  if (out == nullptr) return {};
  std::vector<TimedLine> lines;
  char* text = nullptr;
  std::size_t room = 0;
  for (ssize_t n; (n = getline(&text, &room, out)) >= 0;) {
    const double at = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::string line(text, static_cast<std::size_t>(n));
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\a'; }),
               line.end());
    lines.push_back({at, std::move(line)});
  }
  std::free(text);
  return pclose(out) == 0 ? lines : std::vector<TimedLine>{};
}

}  // namespace bench
