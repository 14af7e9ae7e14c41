// The settings file: each key read in its order and echoed, wrong types and
// unknown keys ignored, and the combinations that stop the program.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gui/app/Settings.h"
#include "tests/support/transcript.h"

namespace settings_test {

using aem::StartupSettings;

// Holds what one reading gives: the result, the echo as separate lines, the error text unsplit so
// that a test can match its line breaks, and the settings. The settings start as a default
// StartupSettings, so a key that was not taken shows its default there.
struct Read {
  bool ok;
  std::vector<std::string> out;
  std::string err;
  StartupSettings s;
};

// Runs the reader on a string in place of a file on disk, with a separate stream for the echo and
// for errors, so that a test can tell which of the two a message went to. Each call starts from
// fresh settings; nothing carries over between cases.
Read ReadText(const std::string& text) {
  Read r;
  std::ostringstream out, err;
  r.ok = aem::ReadSettingsText(text, r.s, out, err);
  r.out = nuvek_test::splitLines(out.str());
  r.err = err.str();
  return r;
}

// One row of the echo test. An empty echo means that the key was passed over without a word, which
// is not a failure.
struct EchoCase {
  const char* name;
  const char* json;
  std::vector<std::string> echo;
};

// Every key echoes one line in the file's reading order, whatever the order
// in the file.
TEST(Settings, EachKeyIsEchoedInReadingOrder) {
  // Positions are rounded and layer counts truncated: x 100.5 gives 101 and -2.5 gives -3, but 2.9
  // layers give 2. The limit on layers comes after the truncation, so -0.5 is reported as 0 and
  // then raised to 1. A size counts only as a pair of numbers: without its height, or with "800"
  // as a string, neither half is echoed.
  const EchoCase cases[] = {
      {"empty object", "{}", {}},
      {"display scale", R"({"display scale": 1.5})", {"  ... display scale: 1.5"}},
      {"position rounded half away from zero", R"({"initial app position": {"x": 100.5, "y": -3}})",
       {"  ... initial app position: 101, -3"}},
      {"negative half", R"({"initial app position": {"x": -2.5, "y": 7.49}})", {"  ... initial app position: -3, 7"}},
      {"size", R"({"initial app size": {"width": 800, "height": 600}})", {"  ... initial app size: 800, 600"}},
      {"size without height", R"({"initial app size": {"width": 800}})", {}},
      {"size of strings", R"({"initial app size": {"width": "800", "height": 600}})", {}},
      {"layers truncated", R"({"number of layers to show": 2.9})", {"  ... number of layers to show: 2"}},
      {"layers above six", R"({"number of layers to show": 9})",
       {"  ... number of layers to show: 9 is outside 1 to 6; 6 is used"}},
      {"layers below one", R"({"number of layers to show": -0.5})",
       {"  ... number of layers to show: 0 is outside 1 to 6; 1 is used"}},
      {"font of another case", R"({"font": "proggyclean"})", {"  ... use ProggyClean font: false"}},
      {"font", R"({"font": "ProggyClean"})", {"  ... use ProggyClean font: true"}},
      {"basemap path escaped", R"({"basemap file": "C:\\maps\\a \"b\".png"})",
       {R"(  ... basemap file: "C:\\maps\\a \"b\".png")"}},
      {"booleans in reading order",
       R"({"time marks": true, "show boundary of bottom layer": false, "hidden": true, "testing": true,
           "automatically plot after grid": false, "automatically grid after solve": false,
           "initialize dialogs from file": true})",
       {"  ... testing: true", "  ... initialize dialogs from file: true", "  ... hidden: true",
        "  ... automatically grid after solve: false", "  ... automatically plot after grid: false",
        "  ... show boundary of bottom layer: false", "  ... time marks: true"}},
      {"wrong types and unknown keys", R"({"testing": 1, "hidden": "yes", "display scale": "2", "colour": 3})", {}},
  };
  for (const EchoCase& c : cases) {
    const Read r = ReadText(c.json);
    // Wrong types and unknown keys also pass here. So does "hidden" without events to play, since
    // that combination has its own check, CheckHiddenHasEvents.
    EXPECT_TRUE(r.ok) << c.name;
    EXPECT_EQ(r.out, c.echo) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
  }
}

TEST(Settings, ValuesTakenFromTheFile) {
  Read r = ReadText(R"({"display scale": 1.5, "initial app position": {"x": 100.5, "y": -3},
                        "initial app size": {"width": 900.4, "height": 700.5}, "number of layers to show": 2.9,
                        "basemap file": "map.png", "show boundary of bottom layer": false})");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.s.displayScale, 1.5f);
  // A scale given in the file switches off following the display's scale; the default, tested
  // below, is to follow it.
  EXPECT_FALSE(r.s.autoDisplayScale);
  EXPECT_EQ(r.s.positionX, 101);
  EXPECT_EQ(r.s.positionY, -3);
  EXPECT_EQ(r.s.width, 900);
  // Sizes round as positions do: 700.5 gives 701, while the width of 900.4 gives 900.
  EXPECT_EQ(r.s.height, 701);
  EXPECT_EQ(r.s.layersToShow, 2);
  EXPECT_EQ(r.s.basemapFile, "map.png");
  EXPECT_FALSE(r.s.showBottomBoundary);
  // The defaults of what the file leaves out.
  r = ReadText("{}");
  const StartupSettings d;
  EXPECT_EQ(r.s.displayScale, 1.0f);
  EXPECT_TRUE(r.s.autoDisplayScale);
  EXPECT_EQ(r.s.positionX, -1);
  EXPECT_EQ(r.s.positionY, -1);
  EXPECT_EQ(r.s.width, 1130);
  EXPECT_EQ(r.s.height, 625);
  EXPECT_EQ(r.s.layersToShow, 3);
  // The flags are joined in one expectation, so a failure tells that one of them has changed but
  // not which.
  EXPECT_TRUE(r.s.showBottomBoundary && r.s.autoGridAfterSolve && r.s.autoPlotAfterGrid);
  EXPECT_FALSE(r.s.testing || r.s.hidden || r.s.playEvents || r.s.recordEvents || r.s.proggyClean || r.s.timeMarks);
  EXPECT_EQ(d.layersToShow, r.s.layersToShow);
}

// A display scale that would leave no usable window (a font of no size or
// of thousands of pixels) is not taken; the display's scale is followed.
TEST(Settings, ADisplayScaleOutOfRangeIsNotTaken) {
  // Values on both sides of the range 0.25 to 8, with 0.2 and 8.5 just outside it. std::to_string
  // writes 1e300 out in full digits, still a valid number within a double's range, so it is the
  // scale's limits that turn it down and not the parser.
  const double scales[] = {0.0, -1.0, 0.2, 8.5, 1e300};
  for (double scale : scales) {
    const Read r = ReadText("{\"display scale\": " + std::to_string(scale) + "}");
    ASSERT_TRUE(r.ok) << scale;
    EXPECT_EQ(r.s.displayScale, 1.0f) << scale;
    EXPECT_TRUE(r.s.autoDisplayScale) << scale;
    // The size is asserted first because the next line indexes the second entry: the explanation
    // follows the key's own echo.
    ASSERT_EQ(r.out.size(), 2u) << scale;
    EXPECT_EQ(r.out[1], "      display scale outside 0.25 to 8: 1 is used and the display's scale followed") << scale;
  }
  // The upper limit itself is accepted, and it counts as a chosen scale.
  const Read edge = ReadText(R"({"display scale": 8})");
  EXPECT_EQ(edge.s.displayScale, 8.0f);
  EXPECT_FALSE(edge.s.autoDisplayScale);
}

TEST(Settings, NumbersBeyondTheRangeOfIntSaturate) {
  const Read r = ReadText(R"({"initial app position": {"x": 1e300, "y": -1e300}, "number of layers to show": 1e300})");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.s.positionX, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
  // applied only after the literal had its type.
  EXPECT_EQ(r.s.positionY, -2147483647 - 1);
  // The layer count ends at its own cap of 6, not at the largest int.
  EXPECT_EQ(r.s.layersToShow, 6);
}

TEST(Settings, AMalformedFileGivesTheParsersText) {
  const Read r = ReadText("{bad");
  EXPECT_FALSE(r.ok);
  // Nothing is echoed before the text has parsed, so a malformed file leaves no half-finished list
  // of settings.
  EXPECT_TRUE(r.out.empty());
  const std::vector<std::string> err = nuvek_test::splitLines(r.err);
  ASSERT_EQ(err.size(), 2u);
  EXPECT_EQ(err[0], "Error reading 'settings.json' file, error below:");
  // The second line is the parser's own wording, so it is only required to be there.
  EXPECT_FALSE(err[1].empty());
}

// A number beyond the range of a double, under any key, known or not, and
// inside objects and arrays, refuses the file with a text that says why.
TEST(Settings, ANumberBeyondTheRangeOfADoubleIsRefusedWithItsText) {
  // The largest double is about 1.797e308, so 1.8e308 is just beyond it, and the 1.7e308 below is
  // still taken. The unknown keys "foo" and "a" show that the whole text is checked, not just the
  // settings in use.
  for (const char* text : {R"({"display scale": 1e400})", R"({"foo": -1e400})",
                           R"({"initial app position": {"x": 1e400, "y": 5}})", R"({"a": [1, 2e308]})",
                           R"({"number of layers to show": 1.8e308})"}) {
    const Read r = ReadText(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_EQ(r.err,
              "Error reading 'settings.json' file, error below:\n"
              "a number is beyond the range of numbers (about 1.8e308)\n")
        << text;
  }
  EXPECT_TRUE(ReadText(R"({"foo": 1.7e308})").ok);
}

// These texts are valid JSON, so they get a message of their own in place of the parser's.
TEST(Settings, ATopLevelThatIsNotAnObjectIsRefused) {
  for (const char* text : {"[1, 2]", "3", "\"settings\"", "null"}) {
    const Read r = ReadText(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_EQ(r.err, "Error reading 'settings.json' file, error below:\nthe top-level value is not a JSON object\n")
        << text;
  }
}

TEST(Settings, PlayAndRecordTogetherStop) {
  const Read r = ReadText(R"({"play events file": "a.txt", "record events file": "b.txt", "hidden": true})");
  EXPECT_FALSE(r.ok);
  // The error goes to the echo stream, after the two keys that conflict. "hidden" is in the text
  // but not echoed: reading stops at the conflict.
  EXPECT_EQ(r.out, (std::vector<std::string>{
                       "  ... play events file: a.txt", "  ... record events file: b.txt",
                       "Error: cannot specify both \"play events file\" and \"record events file\" in "
                       "'settings.json'."}));
}

TEST(Settings, PlayingWithTheLayoutFileGivesTheNote) {
  const Read r = ReadText(R"({"play events file": "a.txt", "initialize dialogs from file": true})");
  ASSERT_TRUE(r.ok);
  // The key is echoed as true, as the file has it, and then overruled with a note. The reading
  // still succeeds.
  EXPECT_FALSE(r.s.initDialogsFromFile);
  EXPECT_TRUE(r.s.playEvents);
  EXPECT_EQ(r.out, (std::vector<std::string>{
                       "  ... play events file: a.txt", "  ... initialize dialogs from file: true",
                       "      ----------------------------------",
                       "      NOTE: dialogs cannot be initialized from a file while playing events;",
                       "      dialogs will be initialized from the events file instead.",
                       "      ----------------------------------"}));
  // Recording keeps the layout file.
  const Read rec = ReadText(R"({"record events file": "a.txt", "initialize dialogs from file": true})");
  EXPECT_TRUE(rec.s.initDialogsFromFile);
  EXPECT_EQ(rec.out.size(), 2u);
}

// Calls the check directly on settings built by hand, since reading a file does not apply it.
// Hidden alone is refused; hidden with events to play passes.
TEST(Settings, HiddenNeedsEventsToPlay) {
  StartupSettings s;
  std::ostringstream out;
  EXPECT_TRUE(aem::CheckHiddenHasEvents(s, out));
  s.hidden = true;
  EXPECT_FALSE(aem::CheckHiddenHasEvents(s, out));
  EXPECT_EQ(out.str(),
            "Error: cannot specify \"hidden\" without also specifying \"play events file\" in 'settings.json'.\n");
  s.playEvents = true;
  // Empties the stream, which would otherwise still hold the refusal's text when the last
  // expectation looks for silence.
  out.str("");
  EXPECT_TRUE(aem::CheckHiddenHasEvents(s, out));
  EXPECT_EQ(out.str(), "");
}

TEST(Settings, RoundingHalvesAwayFromZero) {
  // The negative halves tell this rule from adding 0.5 and taking the floor, which would turn -1.5
  // into -1; 2.5 tells it from rounding halves to even, which would give 2.
  const std::pair<double, int> cases[] = {{0.5, 1}, {-0.5, -1}, {1.49, 1}, {-1.5, -2}, {2.5, 3}, {0.0, 0}};
  for (const auto& [x, n] : cases) EXPECT_EQ(aem::RoundToInt(x), n) << x;
}

}  // namespace settings_test
