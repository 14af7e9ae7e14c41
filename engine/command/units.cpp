// Numbered logical units over C streams.
#include "engine/command/units.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace nuvek {

namespace {

struct Unit {
  std::FILE* fp = nullptr;  // null for a unit connected without a file
  std::string path;      // as opened
  std::string fullpath;  // absolute
  LuForm form = LuForm::FORMATTED;
  bool reading = false;  // last access was a read (a write then truncates there)
  bool failed = false;   // a write or flush failed: the file is not whole
  bool reported = false;  // that failure has been handed to lu::takeWriteFailure
};

struct UnitTable {
  std::map<int, Unit> open;
  // The names of files closed after a failed write that was not yet reported.
  std::vector<std::string> unreported;
};

UnitTable& units() {
  static UnitTable table;
  return table;
}

std::map<int, Unit>& openUnits() { return units().open; }

std::string trimmedName(const char* name, int n) {
  int len = 0;
  for (int i = 0; i < n && name[i] != '\0'; ++i) len = i + 1;
  while (len > 0 && name[len - 1] == ' ') --len;
  return std::string(name, len);
}

bool fileExists(const std::string& p) { return !p.empty() && access(p.c_str(), F_OK) == 0; }

// A name that exists and is no regular file: a device, a FIFO, a socket or a
// directory (links followed). Several units may share it.
bool specialFile(const std::string& p) {
  struct stat st;
  return !p.empty() && stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Only a name that is itself a regular file is ever removed. A device, and a
// link such as /dev/stdout, is written in place: the names under /dev serve
// the whole system, however they are spelled.
bool removable(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool equalNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The existing file for a name: the name itself, or (unless exact) a file in
// the same directory whose name differs only in letter case. Empty when none.
std::string existingFile(const std::string& p, bool exact = false) {
  if (fileExists(p)) return p;
  if (exact) return {};
  const std::size_t slash = p.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  const std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
  if (base.empty()) return {};
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return {};
  std::string found;
  while (dirent* e = readdir(d)) {
    if (equalNoCase(base, e->d_name)) {
      found = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

// Repeated separators and "." components name the same file: "//dev/null"
// and "/./dev/null" are "/dev/null".
std::string withoutDots(const std::string& p) {
  std::string out;
  std::size_t i = 0;
  while (i < p.size()) {
    if (p[i] == '/') {
      if (out.empty() || out.back() != '/') out.push_back('/');
      ++i;
      continue;
    }
    std::size_t end = p.find('/', i);
    if (end == std::string::npos) end = p.size();
    if (!(end - i == 1 && p[i] == '.')) out.append(p, i, end - i);
    else if (end == p.size() && out.size() > 1) out.pop_back();  // a final "/."
    i = end;
  }
  return out;
}

std::string absolutePath(const std::string& p) {
  if (!p.empty() && p[0] == '/') return withoutDots(p);
  char buf[4096];
  if (getcwd(buf, sizeof buf) == nullptr) return p;
  return withoutDots(std::string(buf) + "/" + p);
}

// Records a failed write of the unit; the result is the error code.
int writeFailed(Unit& u) {
  u.failed = true;
  return LU_ERR_IO;
}

Unit* unitIfOpen(int unit) {
  auto it = openUnits().find(unit);
  return it == openUnits().end() ? nullptr : &it->second;
}

// Before a write after reads, cut the file at the current position, as a
// sequential file ends with the record last written.
void prepareWrite(Unit& u) {
  if (u.reading) {
    const long pos = std::ftell(u.fp);
    std::fflush(u.fp);
    if (pos >= 0 && ftruncate(fileno(u.fp), pos) == 0) std::fseek(u.fp, pos, SEEK_SET);
    u.reading = false;
  }
}

// The common first steps of an open: the path to use, whether it exists, and
// the unit freed for it. A result other than 0 ends the open; -1 means the
// unit is connected to this very file already.
int prepareOpen(int unit, const char* name, int n, LuStatus status, std::string& path, bool& exists) {
  const std::string wanted = trimmedName(name, n);
  if (wanted.empty()) return LU_ERR_OPEN;
  // Only a file to be read may be found under another letter case: a file
  // to be written or replaced is the name given, never another user's file.
  path = existingFile(wanted, status != LuStatus::OLD);
  exists = !path.empty();
  if (!exists) path = wanted;
  const std::string full = absolutePath(path);

  if (Unit* u = unitIfOpen(unit)) {
    if (u->fullpath == full) return -1;  // already connected to this file
    lu::closeUnit(unit, false);
  }
  // A device may serve several units at once; a file only one.
  const bool device = specialFile(path);
  for (const auto& [number, other] : openUnits()) {
    if (number != unit && other.fullpath == full && !device) return LU_ERR_CONNECTED;
  }
  if (status == LuStatus::NEW && exists) return LU_ERR_EXISTS;
  if (status == LuStatus::OLD && !exists) return LU_ERR_MISSING;
  return 0;
}

}  // namespace

int lu::openUnit(int unit, const char* name, int n, LuStatus status, LuForm form) {
  std::string path;
  bool exists = false;
  const int prepared = prepareOpen(unit, name, n, status, path, exists);
  if (prepared != 0) return prepared < 0 ? 0 : prepared;

  std::FILE* fp = nullptr;
  if (exists && status != LuStatus::REPLACE) {
    fp = std::fopen(path.c_str(), "r+b");
    if (fp == nullptr) fp = std::fopen(path.c_str(), "rb");  // a read-only file can still be read
  } else {
    // A new file, or one written from its start: a name that was not removed
    // first (a device, a link to a file) is emptied in place where it can be.
    fp = std::fopen(path.c_str(), "w+b");
  }
  if (fp == nullptr) return LU_ERR_OPEN;
  Unit u;
  u.fp = fp;
  u.path = path;
  u.fullpath = absolutePath(path);
  u.form = form;
  openUnits()[unit] = u;
  return 0;
}

int lu::openAppend(int unit, const char* name, int n) {
  std::string path;
  bool exists = false;
  const int prepared = prepareOpen(unit, name, n, LuStatus::UNKNOWN, path, exists);
  if (prepared > 0) return prepared;
  if (prepared < 0) lu::closeUnit(unit, false);  // reopened below for writing at the end
  // "a+" never moves or rewrites the old bytes: every write goes to the end.
  std::FILE* fp = std::fopen(path.c_str(), "a+b");
  if (fp == nullptr) return LU_ERR_OPEN;
  // A last line without its line end would take the first new record as its
  // continuation: end it first.
  if (std::fseek(fp, 0, SEEK_END) == 0 && std::ftell(fp) > 0 && std::fseek(fp, -1, SEEK_END) == 0 &&
      std::fgetc(fp) != '\n') {
    if (std::fputc('\n', fp) == EOF || std::fflush(fp) != 0) {
      std::fclose(fp);
      return LU_ERR_IO;
    }
  }
  std::fseek(fp, 0, SEEK_END);
  Unit u;
  u.fp = fp;
  u.path = path;
  u.fullpath = absolutePath(path);
  u.form = LuForm::FORMATTED;
  openUnits()[unit] = u;
  return 0;
}

int lu::openNoFile(int unit, const char* name, int n) {
  const std::string wanted = trimmedName(name, n);
  if (wanted.empty()) return LU_ERR_OPEN;
  const std::string full = absolutePath(wanted);
  if (Unit* u = unitIfOpen(unit)) {
    if (u->fullpath == full) return 0;
    lu::closeUnit(unit, false);
  }
  for (const auto& [number, other] : openUnits()) {
    if (number != unit && other.fullpath == full) return LU_ERR_CONNECTED;
  }
  Unit u;
  u.path = wanted;
  u.fullpath = full;
  openUnits()[unit] = u;
  return 0;
}

int lu::closeUnit(int unit, bool del) {
  Unit* u = unitIfOpen(unit);
  if (u == nullptr) return 0;
  if (u->fp == nullptr) {  // connected without a file: nothing to close or delete
    openUnits().erase(unit);
    return 0;
  }
  int status = std::fclose(u->fp) == 0 && !u->failed ? 0 : LU_ERR_IO;
  if (status != 0 && !u->reported) units().unreported.push_back(u->fullpath);
  // Only a regular file is ever removed: deleting a device such as
  // "/dev/null" (under any spelling) would break it for the whole system.
  if (del && removable(u->path) && std::remove(u->path.c_str()) != 0 && status == 0) status = LU_ERR_DELETE;
  openUnits().erase(unit);
  return status;
}

void lu::closeAll() {
  while (!openUnits().empty()) lu::closeUnit(openUnits().begin()->first, false);
  units().unreported.clear();
}

bool lu::isOpen(int unit) { return unitIfOpen(unit) != nullptr; }

bool lu::writeFailed(int unit) {
  const Unit* u = unitIfOpen(unit);
  return u != nullptr && u->failed;
}

bool lu::takeWriteFailure(std::string& name) {
  for (auto& [number, u] : openUnits()) {
    if (u.failed && !u.reported) {
      u.reported = true;
      name = u.fullpath;
      return true;
    }
  }
  std::vector<std::string>& closed = units().unreported;
  if (closed.empty()) return false;
  name = closed.front();
  closed.erase(closed.begin());
  return true;
}

bool lu::hasFile(int unit) {
  const Unit* u = unitIfOpen(unit);
  return u != nullptr && u->fp != nullptr;
}

bool lu::isFormatted(int unit) {
  const Unit* u = unitIfOpen(unit);
  return u != nullptr && u->form == LuForm::FORMATTED;
}

bool lu::fullName(int unit, char* name, int n) {
  std::memset(name, ' ', n);
  const Unit* u = unitIfOpen(unit);
  if (u == nullptr) return false;
  const int len = static_cast<int>(std::min<std::size_t>(u->fullpath.size(), static_cast<std::size_t>(n)));
  std::memcpy(name, u->fullpath.data(), len);
  return true;
}

bool lu::exists(const char* name, int n, bool exact) { return !existingFile(trimmedName(name, n), exact).empty(); }

bool lu::isEmptyFile(const char* name, int n) {
  const std::string p = existingFile(trimmedName(name, n));
  struct stat st;
  return !p.empty() && stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

bool lu::exists(const std::string& name, bool exact) {
  return lu::exists(name.c_str(), static_cast<int>(name.size()), exact);
}

int lu::unitOf(const char* name, int n, bool exact) {
  const std::string wanted = trimmedName(name, n);
  if (wanted.empty()) return -1;
  std::string path = existingFile(wanted, exact);
  if (path.empty()) path = wanted;
  const std::string full = absolutePath(path);
  for (const auto& [number, u] : openUnits()) {
    if (u.fullpath == full) return number;
  }
  return -1;
}

int lu::renameFile(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return LU_ERR_OPEN;
  if (lu::exists(to, true) && !removable(to)) return LU_ERR_IO;  // a device is never replaced by a file
  const std::string full = absolutePath(from);
  for (const auto& [number, u] : openUnits()) {
    if (u.fullpath == full) return LU_ERR_CONNECTED;
  }
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : LU_ERR_IO;
}

int lu::readRecord(int unit, char* rec, int n) {
  std::memset(rec, ' ', n);
  Unit* u = unitIfOpen(unit);
  if (u == nullptr) return LU_ERR_NOTOPEN;
  if (u->form != LuForm::FORMATTED) return LU_ERR_FORM;
  if (u->fp == nullptr) return LU_ERR_IO;
  u->reading = true;
  int c = std::fgetc(u->fp);
  if (c == EOF) return LU_EOF;
  long len = 0;
  while (c != EOF && c != '\n') {
    if (len < n) rec[len] = static_cast<char>(c);
    if (++len >= LU_MAXRECORD) return LU_ERR_LONG;
    c = std::fgetc(u->fp);
  }
  if (len >= 1 && len <= n && rec[len - 1] == '\r') rec[len - 1] = ' ';
  return 0;
}

int lu::writeRecord(int unit, const char* rec, int n) {
  Unit* u = unitIfOpen(unit);
  if (u == nullptr) return LU_ERR_NOTOPEN;
  if (u->form != LuForm::FORMATTED) return LU_ERR_FORM;
  if (u->fp == nullptr) return LU_ERR_IO;
  prepareWrite(*u);
  // Every record goes out at once, so that a full disk is known before the
  // next message can say that the file was written.
  if (n > 0 && std::fwrite(rec, 1, n, u->fp) != static_cast<std::size_t>(n)) return writeFailed(*u);
  if (std::fputc('\n', u->fp) == EOF || std::fflush(u->fp) != 0) return writeFailed(*u);
  return 0;
}

int lu::rewindUnit(int unit) {
  Unit* u = unitIfOpen(unit);
  if (u == nullptr) return LU_ERR_NOTOPEN;
  if (u->fp == nullptr) return LU_ERR_IO;
  std::fflush(u->fp);
  std::rewind(u->fp);
  u->reading = true;
  return 0;
}

int lu::flushUnit(int unit) {
  Unit* u = unitIfOpen(unit);
  if (u == nullptr) return LU_ERR_NOTOPEN;
  if (u->fp == nullptr) return LU_ERR_IO;
  if (std::fflush(u->fp) != 0) writeFailed(*u);
  return u->failed ? LU_ERR_IO : 0;
}

int lu::writeBinary(int unit, const void* data, std::size_t size) {
  Unit* u = unitIfOpen(unit);
  if (u == nullptr) return LU_ERR_NOTOPEN;
  if (u->form != LuForm::UNFORMATTED) return LU_ERR_FORM;
  if (size > 0x7FFFFFFFu || u->fp == nullptr) return LU_ERR_IO;
  prepareWrite(*u);
  const std::int32_t marker = static_cast<std::int32_t>(size);
  if (std::fwrite(&marker, 4, 1, u->fp) != 1) return writeFailed(*u);
  if (size > 0 && std::fwrite(data, 1, size, u->fp) != size) return writeFailed(*u);
  if (std::fwrite(&marker, 4, 1, u->fp) != 1 || std::fflush(u->fp) != 0) return writeFailed(*u);
  return 0;
}

int lu::readBinary(int unit, void* data, std::size_t size, std::size_t& got) {
  got = 0;
  Unit* u = unitIfOpen(unit);
  if (u == nullptr) return LU_ERR_NOTOPEN;
  if (u->form != LuForm::UNFORMATTED) return LU_ERR_FORM;
  if (u->fp == nullptr) return LU_ERR_IO;
  u->reading = true;
  std::int32_t head = 0;
  const std::size_t r = std::fread(&head, 1, 4, u->fp);
  if (r == 0) return LU_EOF;
  if (r != 4 || head < 0) return LU_ERR_IO;
  const std::size_t len = static_cast<std::size_t>(head);
  const std::size_t take = len < size ? len : size;
  if (take > 0 && std::fread(data, 1, take, u->fp) != take) return LU_ERR_IO;
  if (len > take && std::fseek(u->fp, static_cast<long>(len - take), SEEK_CUR) != 0) return LU_ERR_IO;
  std::int32_t tail = 0;
  if (std::fread(&tail, 1, 4, u->fp) != 4 || tail != head) return LU_ERR_IO;
  got = len;
  return 0;
}

}  // namespace nuvek
