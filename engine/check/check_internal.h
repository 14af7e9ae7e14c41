// The frame that the check loops share, and small helpers of the check
// module's listings.
#pragma once

#include <string>
#include <string_view>

namespace ck {

// What makes one level-2 loop distinct in its frame.
struct Loop {
  const char* path;     // entry path from the main menu, e.g. "check#well#"
  const char* illegal;  // the loop's illegal-command line
  const char* missing;  // the loop's illegal-or-missing-parameters line
};

// The start of a pass: registers the entry path (unless the console is
// replaying one), reports the line before (the missing flag first, else
// the illegal flag), then the range-needed flag, which it clears, and
// clears the parser's flags.
void passStart(const Loop& loop, int& needRange);
// Reads one line and matches word 1 against the keyword list. False when the
// line is blank, a comment or refused: the next pass reports a refusal.
bool readKey(const char* keywords, int& key);
// Shows a help file of the check menus (with the help-file prefix).
void showHelp(const char* name);
// One line to the ERROR stream.
void errorLine(std::string_view text);
// True when the parser's missing or illegal flag is set.
bool flagged();
bool isLayer(int layer);
// The model's active layer, clamped to 1..6 (with the clamp's message)
// should it name no layer, so that it never indexes past a table.
int activeLayer();
// A 16-character label as it stands in a table.
std::string label16(const char* text);

}  // namespace ck
