// The end after Yes, in a shown window on the display, by a person's input:
// the window's close, and the exit question answered Yes with the pointer
// where it waits, once at the top of the frame loop (the question asked in
// the exit's own wait) and once with the engine waiting for a line inside a
// module (the question asked on the frames of the console's wait, the
// engine then climbing out). The program ends without drawing another
// frame once its exit goes ahead: in testing mode it tells, as it ends, how
// many frames it drew since ("Exit carried out: 0 frames drawn after it
// went ahead"), and ends with exit code 0.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/gui/window/exit_places.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"
#include "tests/support/x_window.h"

namespace end_after_yes_window_test {

const char* const kHeard = "Exit heard: the close button, at rest, asked";
const char* const kNoFrame = "Exit carried out: 0 frames drawn after it went ahead";

struct Case {
  const char* name;
  // Typed before the close: the engine then waits for a line in a module.
  const char* typed;
};

// The program's window and its pixels, as the person sees them.
class Screen {
 public:
  explicit Screen(const nuvek_test::TempDir& dir) {
    const std::vector<std::string> ids = nuvek_test::splitLines(dir.read("window.txt"));
    if (!ids.empty()) window_ = ids.front();
  }
  bool Found() const { return !window_.empty(); }
  bool Shows(ImVec2 at, std::array<int, 3> colour) const {
    std::array<int, 3> rgb{};
    return at.x >= 0 &&
           nuvek_test::WindowPixel(window_, static_cast<int>(at.x), static_cast<int>(at.y), rgb) &&
           window_test::Near(rgb, colour);
  }
  bool Click(ImVec2 at) const {
    const std::string command = "xdotool mousemove --window " + window_ + " " + std::to_string(static_cast<int>(at.x)) +
                                " " + std::to_string(static_cast<int>(at.y)) + " click 1";
    return std::system(command.c_str()) == 0;
  }
  void Close() const { nuvek_test::CloseWindow(window_); }

 private:
  std::string window_;
};

TEST(EndAfterYes, TheProgramEndsWithoutAnotherFrame) {
  const window_test::ExitPlaces at = window_test::FindExitPlaces();
  ASSERT_GE(at.questionTitle.x, 0.0f);
  const Case cases[] = {{"at the top of the frame loop", nullptr}, {"the engine waiting for a line in WELL", "WELL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nuvek_test::TempDir dir;
    window_test::WriteLoggedStart(dir);
    window_test::VisibleNuvek program(dir);
    std::string why;
    ASSERT_TRUE(program.ReadyToType(&why)) << why;
    const Screen screen(dir);
    ASSERT_TRUE(screen.Found());
    const auto log = [&] { return nuvek_test::splitLines(dir.read("log.txt")); };
    if (c.typed != nullptr) {
      ASSERT_TRUE(program.Type(std::string(c.typed) + "\n", 20));
      ASSERT_TRUE(window_test::WaitUntil([&] { return nuvek_test::contains(log(), c.typed); },
                                         window_test::kHangSeconds))
          << "the engine did not take the line";
    } else {
      // A click on the map takes the keys from the console: the engine
      // leaves its wait for a line.
      ASSERT_TRUE(screen.Click(at.map));
    }
    screen.Close();
    const auto out = [&] { return nuvek_test::splitLines(dir.read("out.txt")); };
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return nuvek_test::contains(out(), kHeard) && screen.Shows(at.questionTitle, at.titleColour); },
        window_test::kHangSeconds))
        << "no exit question";
    ASSERT_TRUE(screen.Click(at.yes));
    const window_test::Outcome r = program.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(window_test::Has(r.out, kNoFrame)) << dir.read("out.txt");
  }
}

}  // namespace end_after_yes_window_test
