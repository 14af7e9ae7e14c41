// Helpers shared by the output module's command loops and files.
#pragma once

#include <initializer_list>
#include <string>

namespace nuvek {

namespace out {

// The start of a menu pass: registers the entry path (unless the console
// replays one; nullptr for none), reports the line before with the menu's
// two refusal lines and clears the flags.
void passStart(const char* path, const char* illegal, const char* missing);
// Reads one line and tokenizes it.
void readLine();
// Matches word 1 against the keyword list; false for a blank line, a missing
// word or no match (the flags then tell the next pass).
bool match(const char* keywords, int& key);
// Several lines to one stream.
void lines(int stream, std::initializer_list<std::string> text);
// Shows a help file page by page.
void showHelp(const char* name);
// Puts a name into the string buffer, blank-filled.
void setName(const char* name);

// Takes a temporary unit and creates (write) or opens (read) a binary or
// text file named by the user on it; false (the unit released) when no unit
// is free or the user aborted.
bool createFile(int& unit, int type, int prefix);
bool openFile(int& unit, int type, int prefix);
// Releases a temporary unit, keeping its file.
void releaseUnit(int& unit);

// The first banner line of a level-1 menu (three backslashes, "Module=GRID", ..., "///"), 72
// characters, and of a level-2 GRID menu.
std::string banner1(const std::string& module, const std::string& routine);
std::string banner2(const std::string& module, const std::string& routine);

// Writes one text record to a unit.
void writeText(int unit, const std::string& line);

}  // namespace out

}  // namespace nuvek
