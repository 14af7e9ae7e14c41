// The base map under Xvfb: a PNG placed by its world file at start-up is
// drawn under the model in the tint of the mode's brightness, and the view
// shows the map's extent. Pixels are checked at the places the camera gives
// the map's and the model's points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/gui/window/events.h"
#include "tests/gui/window/program.h"

namespace basemap_window_test {

using window_test::Events;
using window_test::Hidden;
using window_test::Image;
using window_test::Near;
using window_test::PixelsOf;
using window_test::ReadPng;
using window_test::RunNuvek;
using window_test::View;

void Big(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

// The bytes as a zlib stream of stored (uncompressed) blocks.
std::string Stored(const std::string& raw) {
  std::string z = "\x78\x01";
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    z += static_cast<char>(at + n == raw.size() ? 1 : 0);
    const auto len = static_cast<std::uint16_t>(n);
    const auto nlen = static_cast<std::uint16_t>(~len);
    z += static_cast<char>(len & 0xFF);
    z += static_cast<char>(len >> 8);
    z += static_cast<char>(nlen & 0xFF);
    z += static_cast<char>(nlen >> 8);
    z += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  Big(z, (b << 16) | a);
  return z;
}

// A PNG of w x h pixels of one colour (8-bit RGB, no filter).
void WritePng(const std::string& path, int w, int h, std::array<int, 3> rgb) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw += '\0';
    for (int x = 0; x < w; ++x)
      for (int c : rgb) raw += static_cast<char>(c);
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  const auto chunk = [&](const std::string& type, const std::string& data) {
    Big(png, static_cast<std::uint32_t>(data.size()));
    png += type + data;
    Big(png, Crc32(type + data));
  };
  std::string header;
  Big(header, static_cast<std::uint32_t>(w));
  Big(header, static_cast<std::uint32_t>(h));
  header += std::string("\x08\x02\x00\x00\x00", 5);
  chunk("IHDR", header);
  chunk("IDAT", Stored(raw));
  chunk("IEND", "");
  std::ofstream(path, std::ios::binary) << png;
}

using window_test::kHeight;
using window_test::kWidth;
const std::array<int, 3> kMap = {200, 40, 40}, kGrey = {150, 150, 150}, kBlack = {0, 0, 0}, kGreen = {20, 100, 20};

// A map of 64 x 64 pixels of 5 units whose upper-left pixel is centred at
// (-150, 150): it covers x from -152.5 to 167.5 and y from -167.5 to 152.5.
// A given well stands at (-100, 100). In Input Mode the map is tinted to 80
// percent of its colour, in Results Mode to 40, on the mode's background.
TEST(BasemapWindow, ThePngLiesUnderTheModelInItsTint) {
  nuvek_test::TempDir dir;
  WritePng(dir.path() + "/map.png", 64, 64, kMap);
  dir.write("map.pgw", "5\n0\n0\n-5\n-150\n150\n");
  dir.write("settings.json", Hidden(R"(, "basemap file": "map.png")"));
  Events e;
  for (const char* line : {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "GIVE",
                           "-100 100 100 0.1 [g1]", "RETU"})
    e.Type(line);
  const View view(kWidth, kHeight, -152.5, -167.5, 167.5, 152.5);
  // A click on the map outside the model takes the focus from the console,
  // so that the container reads the well back.
  e.Click(static_cast<int>(view.Column(-120)), static_cast<int>(view.Row(-120))).Idle(10).F(8).Idle(5);
  e.F(2).Idle(10).F(8).Idle(5).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const auto r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Image input = ReadPng(dir.path() + "/capture/1.png");
  const Image results = ReadPng(dir.path() + "/capture/2.png");
  ASSERT_EQ(input.w, static_cast<int>(kWidth));
  ASSERT_EQ(results.w, static_cast<int>(kWidth));
  // The map's red in the tint's share, its green and blue below their own
  // share (the shading darkens the small values a little more).
  const auto tinted = [](const Image& img, const View& v, double x, double y, double f) {
    const std::array<int, 3> c = img.At(static_cast<int>(v.Column(x)), static_cast<int>(v.Row(y)));
    return std::abs(c[0] - static_cast<int>(kMap[0] * f)) <= 4 && c[1] == c[2] && c[1] <= kMap[1] * f + 2;
  };
  const struct {
    const Image& image;
    double f;
    std::array<int, 3> background;
  } modes[] = {{input, 0.8, kGrey}, {results, 0.4, kBlack}};
  for (const auto& m : modes) {
    for (const auto& [x, y] : {std::pair{60.0, 60.0}, std::pair{120.0, 100.0}, std::pair{-60.0, -120.0}})
      EXPECT_TRUE(tinted(m.image, view, x, y, m.f)) << m.f << " at " << x << "," << y;
    // Beside the map the mode's background.
    EXPECT_EQ(PixelsOf(m.image, view, 200, 100, m.background, 3), 25) << m.f;
  }
  // The well's marker over the map in Input Mode.
  EXPECT_GE(PixelsOf(input, view, -100, 100, kGreen, 6), 8);
}

// In section mode F7 (here the engine's F7 command) is refused with its
// box, which Enter closes: the map stays switched on, so that once the
// section is left it lies under the plan view again.
TEST(BasemapWindow, F7IsRefusedInSectionMode) {
  nuvek_test::TempDir dir;
  WritePng(dir.path() + "/map.png", 64, 64, kMap);
  dir.write("map.pgw", "5\n0\n0\n-5\n-150\n150\n");
  dir.write("settings.json", Hidden(R"(, "basemap file": "map.png")"));
  Events e;
  for (const char* line :
       {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "SECT -100 0 100 0", "PLOT", "F7"})
    e.Type(line);
  e.Idle(10).Key(SDLK_RETURN, SDL_SCANCODE_RETURN).Idle(10);
  e.Type("RETU").Idle(10).F(8).Idle(5).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const auto r = RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Image input = ReadPng(dir.path() + "/capture/1.png");
  ASSERT_EQ(input.w, static_cast<int>(kWidth));
  const View view(kWidth, kHeight, -152.5, -167.5, 167.5, 152.5);
  for (const auto& [x, y] : {std::pair{60.0, 60.0}, std::pair{-60.0, -120.0}}) {
    const std::array<int, 3> c = input.At(static_cast<int>(view.Column(x)), static_cast<int>(view.Row(y)));
    EXPECT_LE(std::abs(c[0] - static_cast<int>(kMap[0] * 0.8)), 4) << x << "," << y;
  }
}

}  // namespace basemap_window_test
