// The console-only shell: the engine's callbacks without a window, for the
// tests and the headless driver nuvek_console.
//
// Console lines are collected in `lines` (and printed to standard output when
// `toStdout` is set). Lines for the engine to read come from `input`, then
// from `source` (a script or standard input); when both are exhausted the
// shell types STOP, as a user closing the program would.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace console_shell {

struct State {
  // Input
  std::deque<std::string> input;
  std::FILE* source = nullptr;
  int stopsTyped = 0;  // STOP lines typed after the end of input
  // Output
  std::vector<std::string> lines;  // every console line, errors included
  std::string partial;             // the current row of EPUTCHAR characters
  bool toStdout = false;
  std::vector<std::string> boxes;  // "[Error] text" / "[Information] text"
  std::vector<std::string> calls;  // notable callbacks: keys, STOP, notices
  bool recordDrawing = false;
  std::vector<std::string> drawing;
  std::vector<int> markerSizes;  // the size of each recorded marker
  int deviceWidth = 800, deviceHeight = 600;  // the canvas size in pixels
  std::vector<std::string> modelLines;  // lines of the model file being written
  // The bounding polygon the engine handed over (empty at start).
  std::vector<double> boundPoints;  // x, y pairs
  std::vector<int> boundCodes;
  int boundValue = 0;
  int errorNotes = 0;
  int yields = 0;
  std::string entryPath;
  // Settable conditions of the shell
  bool exitRequested = false;
  bool replaying = false;
  int runningStored = 0;
  bool bellSuppressed = false;
  bool loadingFile = false;
  std::string loadingName;
  // The shell's inhomogeneity settings: zones get their doublets.
  bool aqAuto = true;
  int aqOrder = 6;
  int aqOver = 4;
  bool inSection = false;
  bool inTrace = false;
  bool cursorInput = false;
  bool toolHasCoordinate = false;
  float toolX = 0.0f, toolY = 0.0f;
};

State& state();
// Back to a fresh shell (input, output and conditions).
void reset();
// The shell's set-up: creates the curvilinear value store (once).
void setUp();
// Queues a line for the engine to read.
void typeLine(const std::string& line);
// Returns the console lines collected so far and clears them.
std::vector<std::string> takeLines();

}  // namespace console_shell
