// The start-up settings of the program, read once from "settings.json" in
// the working directory before the window exists. Every value read is
// echoed as one line on standard output, so that a run's log shows the
// settings in force; nothing ever writes the file.
#pragma once

#include <ostream>
#include <string>

namespace aem {

struct StartupSettings {
  float displayScale = 1.0f;
  // Follow the display's scale; cleared when the file gives one.
  bool autoDisplayScale = true;
  int positionX = -1, positionY = -1;
  int width = 1130, height = 625;
  bool testing = false;
  std::string eventsFile;
  bool playEvents = false;
  bool recordEvents = false;
  bool initDialogsFromFile = false;
  bool hidden = false;
  bool proggyClean = false;
  bool autoGridAfterSolve = true;
  bool autoPlotAfterGrid = true;
  // A basemap to load on the first frame (empty: none).
  std::string basemapFile;
  int layersToShow = 3;
  bool showBottomBoundary = true;
  // The console's time marks on standard output (NuvekConsole::SetTimeMarks).
  bool timeMarks = false;
};

// The settings' file name and the range of the display scale and of the
// layer tool's column that the program accepts.
inline constexpr char kSettingsFile[] = "settings.json";
inline constexpr float kMinDisplayScale = 0.25f;
inline constexpr float kMaxDisplayScale = 8.0f;
inline constexpr int kMaxLayersToShow = 6;

// Reads "settings.json" of the working directory into s (a missing file
// keeps every default). False when the program must stop with exit code 1:
// a malformed file (the parser's text on err), play and record together.
bool ReadSettingsFile(StartupSettings& s, std::ostream& out, std::ostream& err);
// The same for the file's text, once it has been opened.
bool ReadSettingsText(const std::string& text, StartupSettings& s, std::ostream& out, std::ostream& err);
// A hidden window needs events to play: false with the message otherwise.
bool CheckHiddenHasEvents(const StartupSettings& s, std::ostream& out);

// x rounded to the nearest whole number, halves away from zero, saturated
// to the range of int.
int RoundToInt(double x);

}  // namespace aem
