// The buffered record stream: the items of every binary file but the plot
// recording, packed back to back as 16-bit words into one block buffer and
// moved as whole 25,600-byte records.
#include <cstring>

#include "engine/command/common.h"
#include "engine/command/lineio.h"
#include "engine/command/units.h"
#include "engine/output/records.h"

namespace nuvek {

BufferBlock BUFFERBLOCK;

namespace {

// Reads the next block; a record of another length is a broken file.
int readBlock(int unit) {
  std::size_t got = 0;
  const int status = lu::readBinary(unit, BUFFERBLOCK.block, RSBLOCKBYTES, got);
  if (status != 0) return status;
  return got == static_cast<std::size_t>(RSBLOCKBYTES) ? 0 : LU_ERR_IO;
}

// Moves `words` 16-bit words between the caller's items and the stream. A
// block is read or written only when the next word needs it, so a stream
// never writes an empty block; a failure stops the transfer there.
void move(void* items, long long words, int unit, int direction, int& status) {
  BufferBlock& b = BUFFERBLOCK;
  auto* w = static_cast<unsigned char*>(items);
  while (words > 0 && status == 0) {
    if (b.position >= RSBLOCKWORDS) {
      status = direction == RSREAD ? readBlock(unit) : lu::writeBinary(unit, b.block, RSBLOCKBYTES);
      b.position = 0;
      if (status != 0) return;
    }
    const long long room = RSBLOCKWORDS - b.position;
    const int n = static_cast<int>(words < room ? words : room);
    const std::size_t bytes = static_cast<std::size_t>(n) * 2;
    if (direction == RSREAD) std::memcpy(w, &b.block[b.position], bytes);
    else std::memcpy(&b.block[b.position], w, bytes);
    b.position += n;
    w += bytes;
    words -= n;
  }
}

void transfer(void* items, int n, int itemBytes, int unit, int direction, int& status) {
  if (n <= 0 || status != 0) return;
  move(items, static_cast<long long>(n) * (itemBytes / 2), unit, direction, status);
}

}  // namespace

void RSBUFBEGIN(int& direction, int& unit, int& status) {
  BufferBlock& b = BUFFERBLOCK;
  if (nv::isTrue(b.inProgress)) {
    io::message(STREAM_ERROR, "+++BUFFERED IO ATTEMPTED BEFORE COMPLETION OF PREVIOUS I/O; I/O ABORTED+++");
    status = RSBUSY;
    return;
  }
  b.position = 0;
  status = 0;
  b.inProgress = LTRUE;
  if (direction == RSREAD) status = readBlock(unit);
}

void RSBUFEND(int& direction, int& unit, int& status) {
  BufferBlock& b = BUFFERBLOCK;
  b.inProgress = LFALSE;
  if (status != 0 || direction == RSREAD || b.position == 0) return;
  std::memset(&b.block[b.position], 0, static_cast<std::size_t>(RSBLOCKWORDS - b.position) * 2);
  status = lu::writeBinary(unit, b.block, RSBLOCKBYTES);
  b.position = 0;
}

void RSBUFC16(std::complex<double>* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 16, unit, d, s); }
void RSBUFC16B(std::complex<double>* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 16, unit, d, s); }
void RSBUFR8(double* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 8, unit, d, s); }
void RSBUFD(double* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 8, unit, d, s); }
void RSBUFC8(std::complex<float>* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 8, unit, d, s); }
void RSBUFC8B(std::complex<float>* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 8, unit, d, s); }
void RSBUFR4A(void* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 4, unit, d, s); }
void RSBUFR4B(void* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 4, unit, d, s); }
void RSBUFR4C(void* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 4, unit, d, s); }
void RSBUFR(float* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 4, unit, d, s); }
void RSBUFI4(int* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 4, unit, d, s); }
void RSBUFIO(void* a, int& n, int& unit, int& d, int& s) { transfer(a, n, 4, unit, d, s); }

}  // namespace nuvek
