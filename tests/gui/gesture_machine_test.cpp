// The gesture's machine over sequences of events, headless: every sequence
// of three events (each in every context that changes its meaning) and long
// random ones. A small stand-in follows the effects as the view's door does
// (a tool's gesture open or not, a pan open or not, the tool's open shape)
// and checks the promises: a gesture has exactly one end; only the release
// takes a tool's gesture, every other end puts back what its press found;
// a tool moves an object only inside its gesture (never with no button
// held); a pan's cursor goes as often as it came; the shape a tool builds
// between its clicks is no gesture: it goes with Escape (whatever else the
// Escape ends) and with nothing else, not with a change of the tool or the
// model. The door (Gesture_c) with a fake host and a tool that notes its
// calls: what comes while the tool works waits until it returns; a shape
// open between clicks stays across a tool change and goes with Escape.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gui/tools/Gesture.h"
#include "gui/tools/Toolkit.h"
#include "tests/gui/fake_host.h"

namespace {

using aem::GestureContext;
using aem::GestureEvent;
using aem::GestureMachine_c;
using aem::GesturePhase;

constexpr GestureEvent kEvents[] = {
    GestureEvent::Press,      GestureEvent::Move,         GestureEvent::Release,        GestureEvent::Escape,
    GestureEvent::ToolChange, GestureEvent::FocusLost,    GestureEvent::Minimised,      GestureEvent::MenuOpened,
    GestureEvent::BoxOpened,  GestureEvent::DialogOpened, GestureEvent::ObjectsDeleted, GestureEvent::FileOpened,
    GestureEvent::Saved,      GestureEvent::EngineCommand,  GestureEvent::ModelReadBack};
static_assert(sizeof kEvents / sizeof kEvents[0] == aem::kGestureEvents);

const char* NameOf(GestureEvent e) {
  static const char* const names[] = {"Press",      "Move",         "Release",    "Escape",         "ToolChange",
                                      "FocusLost",  "Minimised",    "MenuOpened", "BoxOpened",      "DialogOpened",
                                      "ObjectsDeleted", "FileOpened", "Saved",    "EngineCommand", "ModelReadBack"};
  return names[static_cast<int>(e)];
}

struct Step {
  GestureEvent event;
  GestureContext context;
};

std::string Describe(const std::vector<Step>& steps) {
  std::ostringstream s;
  for (const Step& st : steps)
    s << NameOf(st.event) << (st.context.ctrl ? "+ctrl" : "") << (st.context.tool ? "+tool" : "")
      << (st.context.building ? "+building" : "") << " ";
  return s.str();
}

// The program around the machine as the door drives it, checking each
// step's effects against the promises.
class GestureRun {
 public:
  void Hear(const Step& step) {
    const GesturePhase before = machine_.Phase();
    const bool wasPressed = before == GesturePhase::Pressed;
    const unsigned e = machine_.Hear(step.event, step.context);
    const bool putBack = (e & aem::kGesturePutBack) != 0, finish = (e & aem::kGestureFinish) != 0;
    const bool drop = (e & aem::kGestureDropShape) != 0;
    // One end for an open gesture, none without one.
    EXPECT_FALSE(putBack && finish);
    if (finish) {
      EXPECT_TRUE(wasPressed && step.event == GestureEvent::Release) << "only the release takes a gesture";
    }
    if (wasPressed && step.event != GestureEvent::Move) {
      EXPECT_TRUE(putBack || finish) << "a gesture's end is its release or a put back";
    }
    if (putBack) {
      EXPECT_TRUE(wasPressed) << "only a gesture is put back";
    }
    // The shape open between a tool's clicks goes with Escape, and with
    // nothing else.
    EXPECT_EQ(drop, step.event == GestureEvent::Escape && step.context.building);
    // A tool moves an object only inside its own gesture.
    if ((e & aem::kGestureToolMove) != 0) {
      EXPECT_TRUE(wasPressed && step.event == GestureEvent::Move);
    }
    if ((e & aem::kGestureHover) != 0) {
      EXPECT_EQ(before, GesturePhase::Idle);
      EXPECT_TRUE(step.context.tool && !step.context.ctrl);
    }
    // The pan's cursor: shown once, hidden once.
    if ((e & aem::kGesturePanEnd) != 0) {
      EXPECT_EQ(before, GesturePhase::Panning);
      --pans_;
    }
    if ((e & aem::kGesturePanStart) != 0) {
      EXPECT_TRUE(step.event == GestureEvent::Press && step.context.ctrl);
      ++pans_;
    }
    if ((e & aem::kGesturePanMove) != 0) {
      EXPECT_EQ(before, GesturePhase::Panning);
    }
    if ((e & aem::kGestureToolPress) != 0) {
      EXPECT_TRUE(step.event == GestureEvent::Press && step.context.tool && !step.context.ctrl);
    }
    // Escape is taken only where it ended something.
    if ((e & aem::kGestureTakeEscape) != 0) {
      EXPECT_EQ(step.event, GestureEvent::Escape);
      EXPECT_TRUE(putBack || drop || (e & aem::kGesturePanEnd) != 0);
    }
    if (step.event == GestureEvent::Escape && before != GesturePhase::Idle) {
      EXPECT_NE(e & aem::kGestureTakeEscape, 0u);
    }
    // Where the machine goes: a press opens what its context says, a move
    // keeps what is open, everything else leaves nothing open.
    const GesturePhase after = machine_.Phase();
    if (step.event == GestureEvent::Press) {
      EXPECT_EQ(after, step.context.ctrl   ? GesturePhase::Panning
                       : step.context.tool ? GesturePhase::Pressed
                                           : GesturePhase::Idle);
    } else if (step.event == GestureEvent::Move) {
      EXPECT_EQ(after, before);
    } else {
      EXPECT_EQ(after, GesturePhase::Idle);
    }
    EXPECT_EQ(pans_, after == GesturePhase::Panning ? 1 : 0);
  }

 private:
  GestureMachine_c machine_;
  int pans_ = 0;
};

// The contexts that change what an event means: Ctrl and a current tool
// for a press or a move, an open shape for the rest.
std::vector<GestureContext> ContextsOf(GestureEvent e) {
  if (e == GestureEvent::Press || e == GestureEvent::Move)
    return {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, false},
            {false, true, true}};
  return {{false, true, false}, {false, true, true}};
}

std::vector<Step> AllSteps() {
  std::vector<Step> steps;
  for (GestureEvent e : kEvents)
    for (const GestureContext& c : ContextsOf(e)) steps.push_back({e, c});
  return steps;
}

TEST(GestureMachineTest, EverySequenceOfThreeEventsKeepsThePromises) {
  const std::vector<Step> steps = AllSteps();
  for (const Step& a : steps)
    for (const Step& b : steps)
      for (const Step& c : steps) {
        GestureRun run;
        for (const Step& s : {a, b, c}) run.Hear(s);
        if (::testing::Test::HasFailure()) FAIL() << Describe({a, b, c});
      }
}

TEST(GestureMachineTest, LongRandomSequencesKeepThePromises) {
  const std::vector<Step> steps = AllSteps();
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, steps.size() - 1);
  for (int run = 0; run < 2000; ++run) {
    GestureRun g;
    std::vector<Step> seen;
    for (int i = 0; i < 40; ++i) {
      seen.push_back(steps[pick(random)]);
      g.Hear(seen.back());
      if (::testing::Test::HasFailure()) FAIL() << Describe(seen);
    }
  }
}

// The gesture: a drag whose button is let go with Ctrl held is
// the tool's release all the same; the moves after it are no drag.
TEST(GestureMachineTest, AReleaseWithCtrlHeldIsTheToolsRelease) {
  GestureMachine_c m;
  const GestureContext plain{false, true, false}, ctrl{true, true, false};
  EXPECT_EQ(m.Hear(GestureEvent::Press, plain), aem::kGestureToolPress);
  EXPECT_EQ(m.Hear(GestureEvent::Move, plain), aem::kGestureToolMove);
  EXPECT_EQ(m.Hear(GestureEvent::Move, ctrl), aem::kGestureToolMove) << "Ctrl held in a drag does not pan";
  EXPECT_EQ(m.Hear(GestureEvent::Release, ctrl), aem::kGestureFinish);
  EXPECT_EQ(m.Hear(GestureEvent::Move, plain), aem::kGestureHover);
  EXPECT_EQ(m.Hear(GestureEvent::Release, plain), aem::kGestureNothing) << "a second release ends nothing";
  // A pan begun with Ctrl ends at its release without Ctrl.
  EXPECT_EQ(m.Hear(GestureEvent::Press, ctrl), aem::kGesturePanStart);
  EXPECT_EQ(m.Hear(GestureEvent::Move, plain), aem::kGesturePanMove);
  EXPECT_EQ(m.Hear(GestureEvent::Release, plain), aem::kGesturePanEnd);
  EXPECT_EQ(m.Phase(), GesturePhase::Idle);
}

// A press while a gesture is on: its release was lost; the gesture is put
// back before the new one begins.
TEST(GestureMachineTest, APressWhileAGestureIsOnPutsItBackFirst) {
  GestureMachine_c m;
  const GestureContext plain{false, true, false};
  m.Hear(GestureEvent::Press, plain);
  EXPECT_EQ(m.Hear(GestureEvent::Press, plain), aem::kGesturePutBack | aem::kGestureToolPress);
  EXPECT_EQ(m.Phase(), GesturePhase::Pressed);
}

// A tool that notes its calls; `during` runs inside its press, as the
// frames of a box it waits for run there.
class NotingTool : public aem::Tool_c {
 public:
  NotingTool(aem::Host_c& host, aem::Toolkit_c* kit, const char* code = "N") : Tool_c(code, host, kit) {}
  bool MouseDown(double, double) override {
    calls.push_back("down");
    if (during) during();
    calls.push_back("down returns");
    return true;
  }
  bool MouseMoved(double, double, bool leftDown) override {
    calls.push_back(leftDown ? "drag" : "hover");
    return true;
  }
  bool MouseUp(double x, double y) override {
    calls.push_back("up " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    return true;
  }
  void PutBack() override { calls.push_back("put back"); }
  bool Building() const override { return building; }
  void DropShape() override {
    calls.push_back("drop");
    building = false;
  }
  std::vector<std::string> calls;
  bool building = false;
  std::function<void()> during;
};

class GestureDoorTest : public ::testing::Test {
 protected:
  gui_test::FakeHost host_;
  aem::Toolkit_c kit_{"K"};
  NotingTool tool_{host_, &kit_};
  aem::Gesture_c gesture_{host_, [this] { return &kit_; }};
  void SetUp() override {
    kit_.SetGesture(&gesture_);
    ASSERT_TRUE(kit_.SetCurTool("N"));
  }
};

// A release and a tool change that come while the tool's press waits (its
// own box is no interruption) reach it once the press returns, in order;
// moves meanwhile are dropped.
TEST_F(GestureDoorTest, WhatComesWhileTheToolWorksWaitsUntilItReturns) {
  struct Case {
    const char* name;
    std::function<void(aem::Gesture_c&, aem::Toolkit_c&)> during;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"its own box, a move and the release",
       [](aem::Gesture_c& g, aem::Toolkit_c&) {
         g.Interrupt(GestureEvent::BoxOpened);
         g.Move(3, 3, false);
         g.Release(5, 6);
       },
       {"down", "down returns", "up 5 6"}},
      {"a tool change, then the release",
       [](aem::Gesture_c& g, aem::Toolkit_c& kit) {
         kit.ClearCurTool();
         g.Release(5, 6);
       },
       {"down", "down returns", "put back"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(kit_.SetCurTool("N"));
    tool_.calls.clear();
    tool_.during = [&] { c.during(gesture_, kit_); };
    gesture_.Press(1, 1, false);
    EXPECT_EQ(tool_.calls, c.calls) << c.name;
    EXPECT_EQ(gesture_.Phase(), GesturePhase::Idle) << c.name;
    EXPECT_EQ(gesture_.Owner(), nullptr) << c.name;
  }
}

// The door hands the tool its moves with the button held only inside its
// gesture, whatever the event said of the button; Escape ends the gesture
// and is taken.
TEST_F(GestureDoorTest, OnlyTheGesturesOwnMovesAreDrags) {
  gesture_.Move(1, 1, false);
  gesture_.Press(1, 1, false);
  gesture_.Move(2, 2, true);
  host_.escape = true;
  gesture_.Interrupt(GestureEvent::Escape);
  EXPECT_FALSE(host_.escape) << "the Escape is taken";
  gesture_.Move(3, 3, false);
  gesture_.Release(3, 3);
  EXPECT_EQ(tool_.calls, (std::vector<std::string>{"hover", "down", "down returns", "drag", "put back", "hover"}));
}

// A shape open between the tool's clicks is no gesture: a change of the
// tool, of the model or a typed command leaves it to the tool; Escape drops
// it and is taken, and the next Escape is the toolkit's. Escape during a
// press puts the press back and drops the shape.
TEST_F(GestureDoorTest, AShapeOpenBetweenClicksGoesOnlyWithEscape) {
  tool_.building = true;
  for (GestureEvent e : {GestureEvent::ToolChange, GestureEvent::EngineCommand, GestureEvent::ModelReadBack,
                         GestureEvent::FileOpened, GestureEvent::ObjectsDeleted, GestureEvent::FocusLost})
    gesture_.Interrupt(e);
  EXPECT_TRUE(tool_.calls.empty());
  host_.escape = true;
  gesture_.Interrupt(GestureEvent::Escape);
  EXPECT_FALSE(host_.escape) << "the Escape is taken";
  host_.escape = true;
  gesture_.Interrupt(GestureEvent::Escape);
  EXPECT_TRUE(host_.escape) << "with no shape and no gesture the Escape is the toolkit's";
  tool_.building = true;
  gesture_.Press(1, 1, false);
  gesture_.Interrupt(GestureEvent::ToolChange);
  gesture_.Press(2, 2, false);
  gesture_.Interrupt(GestureEvent::Escape);
  EXPECT_EQ(tool_.calls, (std::vector<std::string>{"drop", "down", "down returns", "put back", "down",
                                                   "down returns", "put back", "drop"}));
  EXPECT_EQ(gesture_.Phase(), GesturePhase::Idle);
}

}  // namespace
