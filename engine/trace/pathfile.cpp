// The pathline file: recording the points of the pathlines as they are
// traced, reading the file back to draw every pathline or to find the one
// through a picked point (into the pathline store, the section points and
// the plan polyline); the small services the tracing files share.
#include <cmath>
#include <string>

#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"
#include "engine/output/draw.h"
#include "engine/output/records.h"
#include "engine/trace/section.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

// State of the path file being written. The status stays here between calls, so TRRECCODE can see
// that an earlier write failed.
NV_CONSTINIT TrRecording TRRECORDING;

// State of reading and drawing: the last drawn point, from which drawPoint takes the direction of
// a mark, and the previous point read, which readPaths joins to the next one to form a segment.
NV_CONSTINIT TrReading TRREADING;

// TRLINEMOVE uses this as a fraction of the band's half-width: a MINSTEP of 1 gives 0.01, a margin
// of one percent.
float TRSMALLSTEP() { return 0.01f * TRACESETTINGS.MINSTEP; }

// Layers 1 to 4 have line types of their own; any other number, 0 included, shares type 1.
void TRLAYERLINE(const int& layer) {
  int type = 1;
  switch (layer) {
    case 1: type = 4; break;
    case 2: type = 5; break;
    case 3: type = 6; break;
    case 4: type = 2; break;
    default: type = 1; break;
  }
  PLLINETYPE(type);
}

namespace tr {

void setLastDrawn(float x, float y) {
  TRREADING.lastx = x;
  TRREADING.lasty = y;
}

// Codes up to 1 go to PLDRAW as they are, code 3 draws a mark across the path, and any other code
// just moves the pen to the point.
void drawPoint(int code, float x, float y) {
  TrReading& r = TRREADING;
  if (code <= 1) {
    PLDRAW(x, y, code);
  } else if (code == 3) {
    const double dx = static_cast<double>(x) - r.lastx, dy = static_cast<double>(y) - r.lasty;
    const double len = std::sqrt(dx * dx + dy * dy);
    // The mark stands at right angles to the line from the last drawn point. From (0,0) to (3,4)
    // the normal is (-0.8, 0.6); a point that repeats the last one has no direction and gets an
    // upright mark.
    float nx = 0.0f, ny = 1.0f;
    if (len > 0.0) {
      nx = static_cast<float>(-dy / len);
      ny = static_cast<float>(dx / len);
    }
    // MARKSIZE is a fraction of the window's width, so marks keep their size on the plot: 0.02 in
    // a window 100 wide gives a half-length of 1.
    const float h = 0.5f * TRACESETTINGS.MARKSIZE * (PLOTSTATE.x2 - PLOTSTATE.x1);
    const int keep = PLPENS.curLine;
    int one = 1, type = keep;
    // The path is drawn up to the point before the line type changes. Afterwards the type is put
    // back and the pen returned to the point, so the path goes on from there and not from the tip
    // of the mark.
    PLDRAW(x, y, 1);
    PLLINETYPE(one);
    PLDRAW(x - h * nx, y - h * ny, 0);
    PLDRAW(x + h * nx, y + h * ny, 1);
    PLLINETYPE(type);
    PLDRAW(x, y, 0);
  } else {
    PLDRAW(x, y, 0);
  }
  setLastDrawn(x, y);
}

// A backward trace is mirrored in the right edge of the window: with x2 = 100 an s of 30 is drawn
// at 70.
float sectionAbscissa(float s, bool backward) { return backward ? PLOTSTATE.x2 - s : s; }

}  // namespace tr

void TRRECPOINT(const int& code, const std::complex<float>& point, const int& layer, const float& z, const float& s,
                const float& t, const float& c) {
  TrRecording& r = TRRECORDING;
  if (!nv::isTrue(r.recording)) return;
  r.direction = RSWRITE;
  int one = 1, four = 4;
  int cd = code, ly = layer;
  std::complex<float> p = point;
  float zstc[4] = {z, s, t, c};
  // The order code, point, four values, layer is the file's layout, and readPaths reads it back in
  // that order. The values pass through local copies because the inputs are const. Writing stops
  // at the first failure, with the cause left in the status.
  RSBUFI4(&cd, one, r.unit, r.direction, r.status);
  if (r.status != 0) return;
  RSBUFC8(&p, one, r.unit, r.direction, r.status);
  if (r.status != 0) return;
  RSBUFR4C(zstc, four, r.unit, r.direction, r.status);
  if (r.status != 0) return;
  RSBUFI4(&ly, one, r.unit, r.direction, r.status);
  if (r.status != 0) return;
  // Set only once a whole point has been written, so a failed write does not count as a recorded
  // point.
  r.recorded = LTRUE;
}

// Writes a code with no point behind it. In reading, -100 separates pathlines and -1000 ends the
// file.
void TRRECCODE(const int& code) {
  TrRecording& r = TRRECORDING;
  if (!nv::isTrue(r.recording)) return;
  int one = 1, cd = code;
  r.direction = RSWRITE;
  if (r.status == 0) RSBUFI4(&cd, one, r.unit, r.direction, r.status);
  // The stream is ended even if an earlier write failed, otherwise it would stay open.
  if (code == -1000) RSBUFEND(r.direction, r.unit, r.status);
  if (r.status != 0) tr::line(STREAM_ERROR, "+++ERROR DETECTED IN WRITING FLOW PATH+++");
}

namespace {

// The one reading routine behind the two entries.
void readPaths(bool lookup, float* store, const int& n, int& count, float* planx, float* plany, const int& planCap,
               const int& unitIn, const std::complex<float>& pick, const float& tol, int& found) {
  ScSettings& sc = SCSETTINGS;
  TrReading& rd = TRREADING;
  int unit = unitIn, dir = RSREAD, status = 0, one = 1, four = 4;
  RSBUFBEGIN(dir, unit, status);
  // The stream is this reading's unless another one was open.
  const bool begun = status != RSBUSY;
  if (status == 0) RSWINDOWIO(dir, unit, status);
  if (status != 0) {
    tr::line(STREAM_ERROR, "+++ERROR IN READING GRID COMMON BLOCK WHILE READING PATHS+++");
    // A stream this reading began is ended, so that the record engine is
    // free for the next one.
    if (begun) {
      int st = 0;
      RSBUFEND(dir, unit, st);
    }
    // Nothing has been stored, counted or drawn at this stage, and found still holds the caller's
    // value.
    return;
  }
  found = LFALSE;
  bool ended = false, storing = false, sectionFull = false;
  int pen = lookup ? 7 : 3;
  PLPENCOLOR(pen);
  PLLINETYPE(pen);
  // The store holds n by n words; the product is formed in 64 bits because it overflows an int for
  // n above 46340.
  const long long capWords = static_cast<long long>(n) * n;
  // The next free word, counted from 1. A found pathline begins with two records of eight words,
  // so the third starts at word 17.
  long long next = 17;
  int sectionCount = 0;
  rd.havePrev = LFALSE;
  for (;;) {
    int code = 0;
    RSBUFI4(&code, one, unit, dir, status);
    // Several separators may follow one another. Once a pathline has been found, the first
    // separator after it completes it.
    while (status == 0 && code == -100) {
      if (nv::isTrue(found)) {
        ended = true;
        storing = false;
      }
      RSBUFI4(&code, one, unit, dir, status);
    }
    if (status == 0 && code == -1000) {
      RSBUFEND(dir, unit, status);
      break;
    }
    std::complex<float> p;
    float zstc[4] = {};
    int layer = 0;
    if (status == 0) RSBUFC8(&p, one, unit, dir, status);
    if (status == 0) RSBUFR4C(zstc, four, unit, dir, status);
    if (status == 0) RSBUFI4(&layer, one, unit, dir, status);
    if (status != 0) {
      tr::line(STREAM_ERROR, "+++ERROR IN READING POINTS ON PATHLINES+++");
      int st = 0;
      RSBUFEND(dir, unit, st);
      break;
    }
    const float x = p.real(), y = p.imag(), z = zstc[0], s = zstc[1], t = zstc[2], c = zstc[3];
    if (storing) {
      // The whole record must fit. With n = 10 there are 100 words, the twelfth record ends at
      // word 96, and a thirteenth would need word 104.
      if (next + 7 <= capWords) {
        // Eight words a point: code, x, y, s, z, t, c, layer. Here s comes before z, while the
        // file has z first.
        float* w = store + (next - 1);
        w[0] = static_cast<float>(code);
        w[1] = x;
        w[2] = y;
        w[3] = s;
        w[4] = z;
        w[5] = t;
        w[6] = c;
        w[7] = static_cast<float>(layer);
        next += 8;
        ++count;
      } else {
        tr::lines(STREAM_ERROR, {"+++TOO MANY POINTS ON PATHLINE (MAX NUMBER= " + fmt::iw(capWords / 8, 6) + ")",
                                 "REMAINING POINTS NOT STORED+++"});
        // Only the store is closed; the section points, the plan polyline and the drawing go on.
        storing = false;
      }
    }
    if (!lookup) {
      tr::drawPoint(code, x, y);
    } else if (ended) {
      // The found pathline is complete: the rest of the file is skipped.
    } else if (nv::isTrue(found) && sectionFull) {
      ++sectionCount;
      tr::drawPoint(code, x, y);
    } else if (nv::isTrue(found)) {
      // Points with higher codes are drawn but do not become vertices of the section or of the
      // plan polyline.
      if (code <= 1) {
        ++sectionCount;
        if (sectionCount <= SCMAXPOINTS) {
          sc.SECTX[sectionCount - 1] = x;
          sc.SECTY[sectionCount - 1] = y;
          sc.SECTS[sectionCount - 1] = s;
        } else {
          sectionFull = true;
        }
        // The plan arrays have a capacity of their own, tested apart from that of the section
        // arrays.
        if (sectionCount <= planCap) {
          planx[sectionCount - 1] = x;
          plany[sectionCount - 1] = y;
        }
        tr::drawPoint(code, x, y);
      } else {
        tr::drawPoint(code, x, y);
      }
    } else if (code != 0 && nv::isTrue(rd.havePrev) && (x != rd.prev[0] || y != rd.prev[1])) {
      const double dx = static_cast<double>(x) - rd.prev[0], dy = static_cast<double>(y) - rd.prev[1];
      const double qx = static_cast<double>(pick.real()) - rd.prev[0],
                   qy = static_cast<double>(pick.imag()) - rd.prev[1];
      const double across = std::fabs(dx * qy - dy * qx) / (dx * dx + dy * dy);
      const double dist = std::hypot(static_cast<double>(x) - pick.real(), static_cast<double>(y) - pick.imag());
      // Two records are written at once without further tests, so the store needs at least 16
      // words, which means an n of 4 or more.
      if (across <= tol && dist <= tol && capWords >= 16) {
        float* w = store;
        w[0] = 0.0f;
        w[1] = rd.prev[0];
        w[2] = rd.prev[1];
        w[3] = rd.prev[2];
        w[4] = rd.prev[3];
        // The previous point is remembered without its t and c, so the first record takes those of
        // the new point.
        w[5] = t;
        w[6] = c;
        w[7] = rd.prev[4];
        w[8] = 1.0f;
        w[9] = x;
        w[10] = y;
        w[11] = s;
        w[12] = z;
        w[13] = t;
        w[14] = c;
        w[15] = static_cast<float>(layer);
        next = 17;
        count = 2;
        sc.SECTX[0] = rd.prev[0];
        sc.SECTY[0] = rd.prev[1];
        sc.SECTS[0] = rd.prev[2];
        sc.SECTX[1] = x;
        sc.SECTY[1] = y;
        sc.SECTS[1] = s;
        if (planCap >= 2) {
          planx[0] = rd.prev[0];
          plany[0] = rd.prev[1];
          planx[1] = x;
          plany[1] = y;
        }
        sectionCount = 2;
        found = LTRUE;
        // Storing starts with the next point read, since this one has just been written as the
        // second record.
        storing = true;
        // Drawing begins at the found segment, so what shows is the pathline from there to its
        // end.
        tr::drawPoint(0, rd.prev[0], rd.prev[1]);
        tr::drawPoint(1, x, y);
      }
    }
    // Kept for every point that is read, drawn or not, so the next point can form a segment with
    // it.
    rd.prev[0] = x;
    rd.prev[1] = y;
    rd.prev[2] = s;
    rd.prev[3] = z;
    rd.prev[4] = static_cast<float>(layer);
    rd.havePrev = LTRUE;
    // The counts stop following at SCMAXPOINTS, so they never exceed the number of points actually
    // stored.
    if (lookup && nv::isTrue(found) && sectionCount <= SCMAXPOINTS)
      sc.NSECT1 = sc.NSECT2 = sc.NSECT3 = sectionCount;
  }
  if (lookup && sectionFull)
    tr::lines(STREAM_ERROR, {"+++MAX NR. OF POINTS (= " + fmt::iw(SCMAXPOINTS, 4) + ") ON STREAMLINE EXCEEDED",
                             "TOTAL NUMBER OF POINTS ON STREAMLINE= " + fmt::iw(sectionCount, 4) + " ONLY THE FIRST",
                             fmt::iw(SCMAXPOINTS, 4) + " POINTS ARE STORED+++"});
  int twelve = 12;
  PLSETPEN(twelve);
}

}  // namespace

// Draws all pathlines. Once the file is open found is set false, and the store, count and plan
// arrays are not written.
void TRDRAWPATHS(float* store, const int& n, int& count, float* planx, float* plany, const int& planCap,
                 const int& unit, const std::complex<float>& pick, const float& tol, int& found) {
  readPaths(false, store, n, count, planx, plany, planCap, unit, pick, tol, found);
}

// Finds the first pathline that passes the pick test, then stores and draws it from the matching
// segment on; later pathlines are read but ignored.
void TRREADPATHS(float* store, const int& n, int& count, float* planx, float* plany, const int& planCap,
                 const int& unit, const std::complex<float>& pick, const float& tol, int& found) {
  readPaths(true, store, n, count, planx, plany, planCap, unit, pick, tol, found);
}

// The layer is the eighth word of a record. Values of 0 or less are passed over, and 0 in the
// results means none seen yet: layers 0, 3, 2, 0 give lowest 2 and highest 3.
void TRLAYERRANGE(const float* store, const int& count, int& lowest, int& highest) {
  lowest = 0;
  highest = 0;
  for (int k = 0; k < count; ++k) {
    const int layer = PLNINT(store[8 * k + 7]);
    if (layer <= 0) continue;
    if (lowest == 0 || layer < lowest) lowest = layer;
    if (highest == 0 || layer > highest) highest = layer;
  }
  // A pathline that never lies in a layer shows the first layer.
  if (lowest == 0) lowest = highest = 1;
}

}  // namespace nuvek
