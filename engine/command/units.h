// Numbered logical units: the engine's only way to files.
//
// A unit is a small integer connected to one open file, like a Fortran unit:
// opened OLD (the file must exist), NEW (it must not) or UNKNOWN (either),
// formatted (text records of at most 80 characters are read; a line is one
// record) or unformatted (records framed by 4-byte length markers), closed
// with KEEP or DELETE. One file can be connected to one unit only.
//
// Names are taken as given, '/' being the separator; a trailing '\r' of a
// text record is dropped. When an existing file is opened to be read (OLD)
// and the exact name is not there, a file whose name differs only in letter
// case is used. A file opened to be written or replaced (NEW, UNKNOWN) is
// always the exact name given: another file is never taken for it.
//
// Status codes (iostat): 0 success, -1 end of file, positive values errors.
#pragma once

#include <cstddef>
#include <string>

namespace nuvek {

// REPLACE is UNKNOWN for a file about to be written from its start: an
// existing name that is no regular file of its own (a link to a file) is
// emptied rather than removed and made anew.
enum class LuStatus { OLD, NEW, UNKNOWN, REPLACE };
enum class LuForm { FORMATTED, UNFORMATTED };

constexpr int LU_EOF = -1;
constexpr int LU_ERR_OPEN = 2;       // the file could not be opened or created
constexpr int LU_ERR_EXISTS = 3;     // NEW on an existing file
constexpr int LU_ERR_MISSING = 4;    // OLD on a missing file
constexpr int LU_ERR_CONNECTED = 5;  // the file is connected to another unit
constexpr int LU_ERR_NOTOPEN = 6;    // the unit is not open
constexpr int LU_ERR_IO = 7;         // read or write failed
constexpr int LU_ERR_FORM = 8;       // formatted access to an unformatted unit or the reverse
constexpr int LU_ERR_DELETE = 9;     // the file could not be removed
constexpr int LU_ERR_LONG = 10;      // a text record longer than LU_MAXRECORD

// The longest text record that is read at all. A record is read into at most
// the characters asked for and the rest skipped; a record longer than this
// (a file without line ends, a device that never ends) is refused instead of
// being skipped for ever.
constexpr long LU_MAXRECORD = 1L << 20;

// Opens the unit on the file name (n characters, trailing blanks ignored). A
// unit connected to another file is closed first; a unit already connected
// to the same file is left as it is. A device (any name that exists and is
// no regular file: a device, a FIFO, a socket) may be connected to several
// units at once; it is written in place, and never removed. Names are
// compared as absolute paths without repeated separators or "." components.
namespace lu {
int openUnit(int unit, const char* name, int n, LuStatus status, LuForm form);
inline int openUnit(int unit, const std::string& name, LuStatus status, LuForm form) {
  return lu::openUnit(unit, name.c_str(), static_cast<int>(name.size()), status, form);
}
// Opens for appending: the file's bytes stay as they are and the next
// record is written behind its last line (a last line without a line end is
// ended first). The file must be writable.
int openAppend(int unit, const char* name, int n);
// Connects the unit to a name without a file: the unit is open and answers
// its full name, but nothing is created, read or written, and closing it
// deletes nothing. Fails like lu::openUnit when the name is connected elsewhere.
int openNoFile(int unit, const char* name, int n);
// Closes the unit, removing its file when del is true (only a regular file:
// never a device or a link, never a unit without a file). A unit that is not open: nothing happens, result 0.
// LU_ERR_IO when any write to the unit failed.
int closeUnit(int unit, bool del);
bool isOpen(int unit);
// True when a write or flush of the open unit has failed (a full disk): the
// file is not whole. The mark stays until the unit is closed.
bool writeFailed(int unit);
// The full name of a file, open or closed since, whose write failed and that
// was not handed out before; false when there is none. Each failure is
// handed out once, so that it is reported once.
bool takeWriteFailure(std::string& name);
// True when the unit is open on a file (not connected by lu::openNoFile).
bool hasFile(int unit);
// Closes every open unit, keeping the files. The open files are the only
// engine state outside the table registry (engine/command/registry.h): they
// hold the system's file handles, which a copy of bytes cannot restore.
void closeAll();
}
namespace lu {
bool isFormatted(int unit);
// The full path of the unit's file into name (blank-filled to n); false when
// the unit is not open.
bool fullName(int unit, char* name, int n);
// True when a file of that name exists: with the letter-case fallback for a
// file to be read, as the exact name for one to be written (exact true).
bool exists(const char* name, int n, bool exact = false);
bool exists(const std::string& name, bool exact = false);
// True when the file of that name (found as lu::exists finds a file to be
// read) is a regular file without a byte: it holds no record.
bool isEmptyFile(const char* name, int n);
// The unit the named file is connected to (the lowest when a device is
// connected to several), or -1 when it is connected to none. The name is
// looked up as lu::exists does.
int unitOf(const char* name, int n, bool exact = false);
// Renames a file that no unit is connected to; 0 on success. A device is
// never the target.
int renameFile(const std::string& from, const std::string& to);

// Formatted records. lu::readRecord fills rec with the next record, blank-filled to
// n; the part of a longer record beyond n is skipped. A record longer than
// LU_MAXRECORD gives LU_ERR_LONG after its first LU_MAXRECORD characters
// (rec then holds its first n characters).
int readRecord(int unit, char* rec, int n);
// Writes one record and flushes it; LU_ERR_IO (and the unit marked, see
// lu::writeFailed) when it did not reach the file.
int writeRecord(int unit, const char* rec, int n);
int rewindUnit(int unit);
int flushUnit(int unit);

// Unformatted records, each flushed as it is written (failures as for
// lu::writeRecord).
int writeBinary(int unit, const void* data, std::size_t size);
// Reads the next record; at most size bytes are stored, got is the record's
// length.
int readBinary(int unit, void* data, std::size_t size, std::size_t& got);
}  // namespace lu

}  // namespace nuvek
