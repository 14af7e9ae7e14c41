// Helpers shared by the output module's command loops and files.
#include <cstring>
#include <string>

#include "engine/command/common.h"
#include "engine/command/files.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "engine/output/output_internal.h"

namespace nuvek {

namespace out {

// Gives the command loops a thin layer over menu input, message output, temporary units and text
// records. A menu pass calls passStart, then readLine, then match, whose failure flags the
// following passStart reports. A unit from createFile or openFile stays with the caller until
// releaseUnit; when either returns false there is nothing left to release.
void passStart(const char* path, const char* illegal, const char* missing) {
  menu::passStart(menu::Frame{path, illegal, missing});
}

void readLine() { menu::readLine(); }

bool match(const char* keywords, int& key) { return menu::match(keywords, key); }

void lines(int stream, std::initializer_list<std::string> text) {
  int i = 0;
  // Message lines are numbered from 1, so i ends as the count handed to IOLINE.
  for (const std::string& t : text) io::messageSet(++i, t);
  IOLINE(stream, i);
}

void setName(const char* name) {
  std::memset(STRBUF, ' ', STRBUFLEN);
  const int n = static_cast<int>(std::strlen(name));
  // The name goes in without its terminating zero; STRLEN carries its length instead.
  std::memcpy(STRBUF, name, static_cast<std::size_t>(n));
  PARSESTATE.STRLEN = n;
}

void showHelp(const char* name) { nv::showHelp(name); }

namespace {
bool takeUnit(int& unit) {
  int ignored = 0, status = 0;
  unit = IOGETTMPLU(ignored, status);
  return status == 0;
}
}  // namespace

void releaseUnit(int& unit) {
  int keep = 1, status = 0;
  IOFREETMPLU(unit, keep, status);
}

bool createFile(int& unit, int type, int prefix) {
  if (!takeUnit(unit)) return false;
  int status = 0;
  CRFILEP(unit, type, status, prefix);
  if (status != 0) {
    releaseUnit(unit);
    return false;
  }
  return true;
}

bool openFile(int& unit, int type, int prefix) {
  if (!takeUnit(unit)) return false;
  int status = 0;
  OPFILUP(unit, type, status, prefix);
  if (status != 0) {
    releaseUnit(unit);
    return false;
  }
  return true;
}

namespace {
std::string blanks(std::size_t used, std::size_t width) {
  // The test keeps the unsigned subtraction from wrapping when the text is wider than its field.
  return std::string(used < width ? width - used : 0, ' ');
}
}  // namespace

std::string banner1(const std::string& module, const std::string& routine) {
  // The widths add up to 72 as 12 + 20 + 11 + 26 + 3, so MAP is followed by 17 blanks. Text wider
  // than its field lengthens the line.
  return "\\\\\\  Module=" + module + blanks(module.size(), 20) + "Level=1    " + routine +
         blanks(routine.size(), 26) + "///";
}

std::string banner2(const std::string& module, const std::string& routine) {
  return "\\\\\\  Module=" + module + blanks(module.size(), 13) + "Level=2  " + routine +
         blanks(routine.size(), 35) + "///";
}

void writeText(int unit, const std::string& line) {
  lu::writeRecord(unit, line.data(), static_cast<int>(line.size()));
}

}  // namespace out

}  // namespace nuvek
