// Color (15.106) and cameras (15.111), without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "sre/Camera.hpp"
#include "sre/Color.hpp"

using namespace sre;

// Checks colour conversion and comparison, then camera projection, picking, zoom, change tracking
// and movement, using numeric results alone. Colour cases convert to linear and back and compare
// against fixed values. Many camera cases start from one shared orthographic setup, whose half
// height of 3.5 and position at z 10 give the expected numbers; the others build a perspective,
// window-coordinate or flying camera in place. Each case makes its own objects, so no state passes
// between them.
TEST(Color, ToLinearAndBack) {
  Color c(0.5f, 0.5f, 0.5f, 0.3f);
  glm::vec4 l = c.toLinear();
  EXPECT_NEAR(l.x, 0.2140411f, 2e-7f);
  EXPECT_FLOAT_EQ(l.w, 0.3f);
  EXPECT_NEAR(Color(0.04045f, 0, 0, 1).toLinear().x, 0.0031308f, 1e-7f);
  EXPECT_NEAR(Color(1, 1, 1, 1).toLinear().x, 1.0f, 1.2e-7f);
  struct Row { float in, out; };
  // The last two rows lie outside 0 to 1 and must clamp: 1.5 gives 1 and -0.2 gives 0. The 0.002
  // row falls on the straight part of the sRGB curve, 0.002 * 12.92 = 0.02584. Alpha is passed
  // through unconverted.
  for (Row r : {Row{0.214f, 0.499961f}, Row{0.5f, 0.735361f}, Row{0.002f, 0.02584f}, Row{1.5f, 1.0f}, Row{-0.2f, 0.0f}}) {
    Color s;
    s.setLinear(glm::vec4(r.in, r.in, r.in, 0.7f));
    EXPECT_NEAR(s.r, r.out, 2e-6f) << r.in;
    EXPECT_FLOAT_EQ(s.a, 0.7f);
  }
  Color back;
  back.setLinear(Color(0.5f, 0.5f, 0.5f, 1).toLinear());
  EXPECT_NEAR(back.r, 0.5f, 1e-5f);
}

TEST(Color, Equality) {
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 1), Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_NE(Color(0.1f, 0.2f, 0.3f, 1), Color(0.1f, 0.2f, 0.3f, 0.5f));
  // NaN never equals itself, so equality must compare the components as floats; a bytewise
  // comparison would call these two equal.
  EXPECT_NE(Color(NAN, 0, 0, 1), Color(NAN, 0, 0, 1));
}

namespace {
std::shared_ptr<FPS_Camera> mapCamera() {
  return FPS_Camera::create()
      .withPosition({0, 0, 10})
      .withDirection({0, 0, -1})
      .withUpDirection({0, 1, 0})
      .withWorldUpDirection({0, 1, 0})
      .withWorldHalfHeight(3.5f)
      .build();
}
}  // namespace

TEST(Camera, OrthographicSpan) {
  auto cam = mapCamera();
  glm::mat4 p = cam->getProjectionTransform({1130, 625});
  // The half height is fixed and the width follows the window's aspect ratio: 3.5 * 1130 / 625 =
  // 6.328. That world point must land on the clip-space edge at 1.
  float halfWidth = 3.5f * 1130.0f / 625.0f;
  EXPECT_NEAR(halfWidth, 6.328f, 1e-3f);
  glm::vec4 right = p * glm::vec4(halfWidth, 3.5f, 0, 1);
  EXPECT_NEAR(right.x, 1.0f, 1e-6f);
  EXPECT_NEAR(right.y, 1.0f, 1e-6f);
  glm::vec4 left = p * glm::vec4(-halfWidth, -3.5f, 0, 1);
  EXPECT_NEAR(left.x, -1.0f, 1e-6f);
}

TEST(Camera, ScreenPointToRayCorners) {
  auto cam = mapCamera();
  const glm::ivec2 window(1130, 625);
  float hw = 3.5f * 1130.0f / 625.0f;
  // Screen y grows upwards here: point (0, 0) maps to the lower left corner, at world y -3.5.
  // Element 0 of the result is the ray's origin and element 1 its direction.
  auto low = cam->screenPointToRay({0, 0}, window);
  auto high = cam->screenPointToRay({1130, 625}, window);
  EXPECT_NEAR(low[0].x, -hw, 1e-4f);
  EXPECT_NEAR(low[0].y, -3.5f, 1e-4f);
  EXPECT_NEAR(high[0].x, hw, 1e-4f);
  EXPECT_NEAR(high[0].y, 3.5f, 1e-4f);
  for (auto& ray : {low, high}) {
    EXPECT_NEAR(ray[1].z, -1.0f, 1e-6f);
    EXPECT_NEAR(ray[0].z, 10.0f - 0.1f, 1e-4f);  // on the near plane
  }
}

TEST(Camera, WindowCoordinates) {
  Camera c;
  c.setWindowCoordinates();
  glm::mat4 p = c.getProjectionTransform({200, 100});
  // One world unit is one pixel, with (0, 0) at clip corner (-1, -1) and the window size at (1,
  // 1).
  glm::vec4 a = p * glm::vec4(0, 0, 0, 1), b = p * glm::vec4(200, 100, 0, 1);
  EXPECT_FLOAT_EQ(a.x, -1);
  EXPECT_FLOAT_EQ(a.y, -1);
  EXPECT_FLOAT_EQ(b.x, 1);
  EXPECT_FLOAT_EQ(b.y, 1);
}

TEST(Camera, InfiniteProjectionBits) {
  Camera c;
  c.setPerspectiveProjection(60, 0.5f, 100);
  glm::mat4 m = c.getInfiniteProjectionTransform({800, 600});
  uint32_t bits;
  std::memcpy(&bits, &m[2][2], 4);
  // These bits are -1 + 2^-23, two float steps from -1. EXPECT_FLOAT_EQ allows four steps and
  // would also accept a plain -1, so the exact pattern is compared.
  EXPECT_EQ(bits, 0xBF7FFFFEu);
  EXPECT_FLOAT_EQ(m[2][3], -1.0f);
  EXPECT_FLOAT_EQ(m[3][2], (1.1920929e-7f - 2.0f) * 0.5f);
  EXPECT_FLOAT_EQ(m[3][3], 0.0f);
  // Any other kind: the ordinary projection.
  Camera o;
  o.setOrthographicProjection(2, -1, 1);
  EXPECT_EQ(o.getInfiniteProjectionTransform({10, 10}), o.getProjectionTransform({10, 10}));
}

TEST(Camera, ZoomScalesAndRefusesDegenerateFactors) {
  auto cam = mapCamera();
  cam->resetChangedFlag();
  cam->zoom(0.1f);
  // For this orthographic camera zoom multiplies the half height by 1 + amount: 3.5 * 1.1 = 3.85,
  // then 3.85 * 0.9 = 3.465.
  EXPECT_NEAR(cam->getWorldHalfHeight(), 3.85f, 1e-5f);
  EXPECT_TRUE(cam->isChanged());
  cam->zoom(-0.1f);
  EXPECT_NEAR(cam->getWorldHalfHeight(), 3.465f, 1e-5f);
  // These would make the factor 0, -0.5 or NaN, collapsing, mirroring or poisoning the projection.
  // The call must then leave the half height, matrix and changed flag exactly as they were.
  for (float bad : {-1.0f, -1.5f, NAN}) {
    float before = cam->getWorldHalfHeight();
    glm::mat4 p = cam->getProjectionTransform({100, 100});
    cam->resetChangedFlag();
    cam->zoom(bad);
    EXPECT_EQ(cam->getWorldHalfHeight(), before);
    EXPECT_EQ(cam->getProjectionTransform({100, 100}), p);
    EXPECT_FALSE(cam->isChanged());
  }
}

TEST(Camera, ChangedFlag) {
  auto cam = mapCamera();
  // A newly built camera already counts as changed, so the flag has to be reset before a later
  // change can be observed.
  EXPECT_TRUE(cam->isChanged());
  cam->resetChangedFlag();
  EXPECT_FALSE(cam->isChanged());
  cam->move({1, 0, 0});
  EXPECT_TRUE(cam->isChanged());
  EXPECT_NEAR(cam->getPosition().x, 1.0f, 1e-5f);
  cam->resetChangedFlag();
  cam->setPosition({2, 3, 10});
  EXPECT_TRUE(cam->isChanged());
  EXPECT_NEAR(cam->getPosition().y, 3.0f, 1e-5f);
}

TEST(Camera, FpsDirectionParallelToWorldUpStaysFinite) {
  // Looking straight along the up axis makes the cross product zero, and normalising that would
  // spread NaN through the view matrix.
  auto cam = FPS_Camera::create().withPosition({0, 10, 0}).withDirection({0, -1, 0}).withUpDirection({0, 1, 0}).build();
  glm::mat4 v = cam->getViewTransform();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(v[c][r]));
  EXPECT_TRUE(std::isfinite(cam->getHorizontalDirection().x));
  cam->move(1, FPS_Camera::Direction::Forward);
  cam->pitchAndYaw(10, 10);
  v = cam->getViewTransform();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(v[c][r]));
}

TEST(Camera, FpsPitchNeverTurnsOver) {
  auto cam = FPS_Camera::create().withDirection({0, 0, -1}).withUpDirection({0, 1, 0}).build();
  for (int i = 0; i < 30; ++i) {
    // The heading is taken before each pitch, because once the view tipped past vertical a fresh
    // heading would have flipped with it and the dot product would stay positive.
    glm::vec3 h = cam->getHorizontalDirection();
    cam->pitchAndYaw(10, 0);
    EXPECT_GT(glm::dot(cam->getDirection(), h), 0.0f);
  }
  glm::vec3 before = cam->getDirection();
  // Yaw must still turn the view after the repeated pitching.
  cam->pitchAndYaw(0, 20);
  EXPECT_GT(glm::length(cam->getDirection() - before), 1e-6f);
  glm::vec3 p0 = cam->getCameraPosition();
  cam->move(1, FPS_Camera::Direction::Forward);
  EXPECT_NEAR(cam->getCameraPosition().y, p0.y, 1e-5f);  // in the ground plane only
}

TEST(Camera, BuildersAndDefaults) {
  auto builder = FPS_Camera::create();
  auto a = builder.withWorldHalfHeight(2).build();
  auto b = builder.build();
  // Repeated build calls on one builder return the same camera, so a second camera needs a new
  // create call.
  EXPECT_EQ(a.get(), b.get());
  auto flight = FlightCamera::create().build();
  EXPECT_EQ(flight->getProjectionKind(), Camera::ProjectionKind::Perspective);
  EXPECT_FLOAT_EQ(flight->getFieldOfView(), 45.0f);
  auto persp = FlightCamera::create().build();
  // This switches to orthographic but keeps the 45 degree field of view, which zoom then reduces
  // by its argument: 45 - 5 = 40, returning the camera to perspective.
  persp->setWorldHalfHeight(3);
  EXPECT_EQ(persp->getProjectionKind(), Camera::ProjectionKind::Orthographic);
  persp->zoom(5);  // field of view still set: the perspective branch
  EXPECT_EQ(persp->getProjectionKind(), Camera::ProjectionKind::Perspective);
  EXPECT_FLOAT_EQ(persp->getFieldOfView(), 40.0f);
}
