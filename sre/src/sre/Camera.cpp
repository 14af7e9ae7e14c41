/*
 * Keeps a camera's view matrix and projection settings, and turns window positions into
 * world-space rays and points. The projection matrix is not stored for the standard kinds but
 * computed from the settings for the viewport size passed in. The FPS and flight cameras keep a
 * position and a frame of direction, up and right, change that frame, and rebuild the view through
 * lookAt(); their builders must run init() before use. Changes to the view or projection end with
 * setChangedFlag(). The define has to precede the GLM includes, because the gtx headers refuse to
 * compile without it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "sre/Camera.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "sre/Log.hpp"
#include "sre/Renderer.hpp"

namespace sre {

namespace {
constexpr float degToRad = 0.017453292f;

std::string vecText(glm::vec3 v) {
  // Holds the longest case: a float prints in at most 47 characters with %f, so three of them with
  // the fixed text and the end mark need 152.
  char buf[160];
  std::snprintf(buf, sizeof buf, "vec3(%f, %f, %f)", v.x, v.y, v.z);
  return buf;
}

// Any unit vector perpendicular to v (v of non-zero length).
glm::vec3 anyPerpendicular(glm::vec3 v) {
  // The x axis serves unless v lies close to it, which keeps the cross product well away from
  // zero. For v = (0, 1, 0) the result is (0, 0, -1).
  glm::vec3 axis = std::fabs(v.x) < 0.9f * glm::length(v) ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
  return glm::normalize(glm::cross(v, axis));
}
}  // namespace

Camera::Camera() {
  projectionValue.projectionValue = 1.0f;
  projectionValue.nearPlane = -1.0f;
  projectionValue.farPlane = 1.0f;
  for (int i = 3; i < 16; ++i) customProjection[i] = 0;
}

// Equal points bring a warning but do not stop the call, so the caller must keep eye and at apart:
// glm::lookAt normalises their difference.
void Camera::lookAt(glm::vec3 eye, glm::vec3 at, glm::vec3 up) {
  if (glm::length(eye - at) < FLT_EPSILON) {
    std::string e = vecText(eye), a = vecText(at);
    SRE_LOG_WARNING("Camera::lookAt() invalid parameters. eye (%s) must be different from at (%s)", e.c_str(),
                    a.c_str());
  }
  viewTransform = glm::lookAt(eye, at, up);
  setChangedFlag();
}

// Angles are in degrees. The camera's place in the world is translation times rotation, and the
// view matrix is the inverse of that. The rotation is X * Y * Z, so the turn about z acts on a
// point first.
void Camera::setPositionAndRotation(glm::vec3 position, glm::vec3 rotationEuler) {
  glm::vec3 r = rotationEuler * degToRad;
  glm::mat4 rot = glm::eulerAngleXYZ(r.x, r.y, r.z);
  viewTransform = glm::inverse(glm::translate(glm::mat4(1.0f), position) * rot);
  setChangedFlag();
}

// The inverse of the view matrix takes camera space to world space, so its translation is the eye.
// Being derived from the matrix, the result also holds after setViewTransform().
glm::vec3 Camera::getPosition() {
  glm::vec3 scale, translation, skew;
  glm::quat rotation;
  glm::vec4 perspective;
  glm::decompose(glm::inverse(viewTransform), scale, rotation, translation, skew, perspective);
  return translation;
}

glm::vec3 Camera::getRotationEuler() {
  glm::vec3 scale, translation, skew;
  glm::quat rotation;
  glm::vec4 perspective;
  glm::decompose(glm::inverse(viewTransform), scale, rotation, translation, skew, perspective);
  // 57.29578 is 180/pi, giving degrees as setPositionAndRotation() takes them.
  return -glm::eulerAngles(rotation) * 57.29578f;
}

void Camera::setViewTransform(const glm::mat4& v) {
  viewTransform = v;
  setChangedFlag();
}

glm::mat4 Camera::getProjectionTransform(glm::uvec2 viewportSize_) const { return projection<float>(viewportSize_); }

// A template so that unproject<double>() works in double from end to end. The viewport height must
// not be 0, since the aspect divides by it.
template <typename T>
glm::mat<4, 4, T> Camera::projection(glm::uvec2 viewportSize_) const {
  const T w = static_cast<T>(viewportSize_.x), h = static_cast<T>(viewportSize_.y);
  const T aspect = w / h;
  const T value = static_cast<T>(projectionValue.projectionValue);
  const T nearP = static_cast<T>(projectionValue.nearPlane), farP = static_cast<T>(projectionValue.farPlane);
  switch (projectionKind) {
    case ProjectionKind::Perspective:
      return glm::perspective(value, aspect, nearP, farP);
    case ProjectionKind::Orthographic:
      // The value is half the visible height: 5 in an 800 x 400 viewport shows x from -10 to 10
      // and y from -5 to 5.
      return glm::ortho(-value * aspect, value * aspect, -value, value, nearP, farP);
    case ProjectionKind::WindowCoordinates:
      // One unit is one pixel with the origin at the lower left. Near 1 and far -1 leave the sign
      // of z unchanged, where the usual order would flip it.
      return glm::ortho(T(0), w, T(0), h, T(1), T(-1));
    case ProjectionKind::Custom: {
      glm::mat<4, 4, T> m;
      // Stored column by column, matching the c * 4 + r order that setProjectionTransform()
      // writes.
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = static_cast<T>(customProjection[c * 4 + r]);
      return m;
    }
  }
  return glm::mat<4, 4, T>(T(1));
}

// Other kinds of projection fall back to their normal matrix; the far plane is left out for
// perspective alone.
glm::mat4 Camera::getInfiniteProjectionTransform(glm::uvec2 viewportSize_) const {
  if (projectionKind != ProjectionKind::Perspective) return getProjectionTransform(viewportSize_);
  float aspect = static_cast<float>(viewportSize_.x) / static_cast<float>(viewportSize_.y);
  float n = projectionValue.nearPlane;
  // Half the height of the near plane. At a 90 degree field of view it equals n, so m[1][1] is 1.
  float range = std::tan(projectionValue.projectionValue / 2.0f) * n;
  const float eps = FLT_EPSILON;
  glm::mat4 m(0.0f);
  m[0][0] = n / (range * aspect);
  m[1][1] = n / range;
  // The limit of a perspective matrix as far goes to infinity, moved by eps. A point at distance n
  // still lands on depth -1, and very distant ones approach 1 - eps, just inside the clip limit
  // instead of on it.
  m[2][2] = eps - 1.0f;
  m[2][3] = -1.0f;
  m[3][2] = (eps - 2.0f) * n;
  return m;
}

void Camera::setProjectionTransform(const glm::mat4& p) {
  projectionKind = ProjectionKind::Custom;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) customProjection[c * 4 + r] = p[c][r];
  setChangedFlag();
}

void Camera::setPerspectiveProjection(float fieldOfViewY, float nearPlane, float farPlane) {
  projectionKind = ProjectionKind::Perspective;
  // The same field holds radians for perspective and a half height for orthographic, so it has to
  // be read together with projectionKind.
  projectionValue.projectionValue = fieldOfViewY * degToRad;
  projectionValue.nearPlane = nearPlane;
  projectionValue.farPlane = farPlane;
  setChangedFlag();
}

void Camera::setOrthographicProjection(float halfHeight, float nearPlane, float farPlane) {
  projectionKind = ProjectionKind::Orthographic;
  projectionValue.projectionValue = halfHeight;
  projectionValue.nearPlane = nearPlane;
  projectionValue.farPlane = farPlane;
  setChangedFlag();
}

void Camera::setWindowCoordinates() {
  projectionKind = ProjectionKind::WindowCoordinates;
  setChangedFlag();
}

// Offset and size are fractions of the window, not pixels: unproject() multiplies the size by the
// window size.
void Camera::setViewport(glm::vec2 offset, glm::vec2 size) {
  viewportOffset = offset;
  viewportSize = size;
  setChangedFlag();
}

std::array<glm::vec3, 2> Camera::screenPointToRay(glm::vec2 position) const {
  if (Renderer::instance == nullptr) {
    SRE_LOG_ERROR("Camera::screenPointToRay() needs the Renderer for the window size");
    // Without a Renderer the caller still gets a well-formed ray, from the origin along -z.
    return {glm::vec3(0), glm::vec3(0, 0, -1)};
  }
  return screenPointToRay(position, Renderer::instance->getWindowSizeInPixels());
}

// The ray starts on the near plane, not at the eye, and its direction has unit length.
std::array<glm::vec3, 2> Camera::screenPointToRay(glm::vec2 position, glm::ivec2 window) const {
  const std::array<glm::vec3, 2> ends = unproject<float>(position, window);
  return {ends[0], glm::normalize(ends[1] - ends[0])};
}

// Returns the point on the near plane under the position, computed in double throughout.
glm::dvec3 Camera::screenPointToWorld(glm::dvec2 position, glm::ivec2 window) const {
  return unproject<double>(position, window)[0];
}

template <typename T>
std::array<glm::vec<3, T>, 2> Camera::unproject(glm::vec<2, T> position, glm::ivec2 window) const {
  using V4 = glm::vec<4, T>;
  const T W = static_cast<T>(window.x), H = static_cast<T>(window.y);
  const glm::vec<2, T> size(viewportSize), offset(viewportOffset);
  const glm::vec<2, T> vp(W * size.x, H * size.y);
  // Cut to whole pixels, because projection() takes an unsigned size.
  const glm::uvec2 vpInt(static_cast<unsigned>(vp.x), static_cast<unsigned>(vp.y));
  // Maps the position to -1..1 within the viewport. In a window 800 wide with offset 0.5 and size
  // 0.5, vp.x is 400, and position 600 gives (1.5 - 1) * 2 - 1 = 0, the viewport's middle. y
  // counts from the bottom, so positions measured from the top must be flipped first.
  const T x = (position.x / vp.x - offset.x / size.x) * T(2) - T(1);
  const T y = (position.y / vp.y - offset.y / size.y) * T(2) - T(1);
  const glm::mat<4, 4, T> M = glm::inverse(projection<T>(vpInt) * glm::mat<4, 4, T>(viewTransform));
  // Clip depth -1 is the near plane and 1 the far plane; the division by w below undoes the
  // perspective.
  const V4 nearP = M * V4(x, y, -1, 1), farP = M * V4(x, y, 1, 1);
  return {glm::vec<3, T>(nearP) / nearP.w, glm::vec<3, T>(farP) / farP.w};
}

// ---- CustomCamera ----

template <typename B>
void CustomCamera<B>::init() {
  direction = glm::normalize(direction);
  upDirection = glm::normalize(upDirection);
  right = glm::cross(direction, upDirection);
  // With both set, clearing worldHalfHeight lets perspective win here and keeps the two from both
  // being set later.
  if (worldHalfHeight > 0 && fieldOfView > 0) {
    SRE_LOG_ERROR(
        "Should not set both worldHalfHeight (for Orthographic Projection) and fieldOfView (for Perspective "
        "Projection). Choosing Perspective");
    worldHalfHeight = 0;
  }
  if (worldHalfHeight > 0) {
    projectionKind = ProjectionKind::Orthographic;
    Camera::projectionValue.projectionValue = worldHalfHeight;
  } else {
    projectionKind = ProjectionKind::Perspective;
    if (fieldOfView > 0) {
      Camera::projectionValue.projectionValue = fieldOfView * degToRad;
    } else {
      // Neither was set: 45 degrees is also stored in fieldOfView, so zoom() takes the perspective
      // branch. 0.7853982 is the same angle in radians.
      fieldOfView = 45;
      Camera::projectionValue.projectionValue = 0.7853982f;
    }
  }
  Camera::projectionValue.nearPlane = nearPlane;
  Camera::projectionValue.farPlane = farPlane;
  lookAt(position, position + direction, upDirection);
  setChangedFlag();
}

template <typename B>
void CustomCamera<B>::move(glm::vec3 delta) {
  position += delta;
  lookAt(position, position + direction, upDirection);
  setChangedFlag();
}

template <typename B>
void CustomCamera<B>::setPosition(glm::vec3 p) {
  position = p;
  lookAt(position, position + direction, upDirection);
  setChangedFlag();
}

template <typename B>
void CustomCamera<B>::setWorldHalfHeight(float h) {
  worldHalfHeight = h;
  setOrthographicProjection(h, nearPlane, farPlane);
  setChangedFlag();
}

template <typename B>
void CustomCamera<B>::zoom(float a) {
  if (fieldOfView > 0) {
    // maxFieldOfView 0 means "not set": the bound is then 179 degrees.
    float upper = maxFieldOfView > 0 ? maxFieldOfView : 179.0f;
    // A positive a narrows the view, held between 1 degree and the upper bound: 45 with a = 50
    // would be -5 and becomes 1.
    fieldOfView = std::max(1.0f, std::min(upper, fieldOfView - a));
    setPerspectiveProjection(fieldOfView, nearPlane, farPlane);
  } else if (worldHalfHeight > 0) {
    // Written as a negated comparison so that NaN is refused as well; isfinite() then stops
    // infinity.
    if (!(a > -1.0f) || !std::isfinite(a)) {
      SRE_LOG_WARNING("Camera zoom factor %f refused: the half height must stay positive", a);
      return;
    }
    // Here a is a relative change: 0.5 makes the half height 1.5 times as large and shows more,
    // -0.5 halves it.
    worldHalfHeight = (1.0f + a) * worldHalfHeight;
    setOrthographicProjection(worldHalfHeight, nearPlane, farPlane);
  }
  setChangedFlag();
}

// The member bodies live in this source file, so a camera with another builder type needs its own
// line here or it will not link.
template class CustomCamera<FPS_CameraBuilder>;
template class CustomCamera<FlightCameraBuilder>;

// ---- FPS_Camera ----

struct FPS_Camera::MakeSharedEnabler : public FPS_Camera {
  // The public constructor of this derived type is what std::make_shared calls, as it cannot reach
  // a non-public one.
  MakeSharedEnabler() = default;
};

FPS_CameraBuilder::FPS_CameraBuilder() { camera = std::make_shared<FPS_Camera::MakeSharedEnabler>(); }

FPS_CameraBuilder FPS_Camera::create() { return FPS_CameraBuilder(); }

FPS_CameraBuilder& FPS_CameraBuilder::withWorldHalfHeight(float h) {
  // The cast holds because the builder's constructor made the object as an FPS_Camera.
  static_cast<FPS_Camera*>(camera.get())->worldHalfHeight = h;
  return *this;
}

FPS_CameraBuilder& FPS_CameraBuilder::withWorldUpDirection(glm::vec3 up) {
  static_cast<FPS_Camera*>(camera.get())->worldUpDirection = up;
  return *this;
}

std::shared_ptr<FPS_Camera> FPS_CameraBuilder::build() {
  // The result is the builder's own object, not a copy, so a with* call after build() alters the
  // returned camera without running init() again.
  auto fps = std::static_pointer_cast<FPS_Camera>(camera);
  fps->init();
  return fps;
}

void FPS_Camera::updateHorizontal() {
  // Takes away the part along the world up, which must have unit length. What remains has the
  // cosine of the pitch as its length: 0.5 when looking 60 degrees up.
  glm::vec3 h = direction - worldUpDirection * glm::dot(direction, worldUpDirection);
  horizontalLength = glm::length(h);
  if (horizontalLength > 1e-6f) {
    horizontalDirection = h / horizontalLength;
  } else {
    // The view is along the world up: no horizontal part. Keep the previous horizontal
    // direction when it is still horizontal, else take one that is.
    horizontalLength = 0;
    glm::vec3 prev = horizontalDirection - worldUpDirection * glm::dot(horizontalDirection, worldUpDirection);
    horizontalDirection = glm::length(prev) > 1e-6f ? glm::normalize(prev) : anyPerpendicular(worldUpDirection);
  }
}

void FPS_Camera::init() {
  direction = glm::normalize(direction);
  upDirection = glm::normalize(upDirection);
  // The world up given to the builder, or else the up direction (the shell gives both the same).
  worldUpDirection = glm::length(worldUpDirection) > 0 ? glm::normalize(worldUpDirection) : upDirection;
  // Cleared so that updateHorizontal() has no earlier direction to keep and picks a perpendicular
  // one if the view is vertical.
  horizontalDirection = glm::vec3(0);
  updateHorizontal();
  if (horizontalLength == 0) {
    SRE_LOG_WARNING("FPS_Camera direction is parallel to the world up direction; choosing a horizontal direction");
  }
  if (glm::length(glm::cross(direction, upDirection)) < 1e-6f) {
    // Looking along the up direction leaves no frame: the horizontal direction becomes up.
    upDirection = horizontalDirection;
  }
  right = glm::cross(direction, upDirection);
  CustomCamera<FPS_CameraBuilder>::init();
  setChangedFlag();
}

// Forward and backward follow the horizontal direction, so looking down does not change the
// height. Up and down follow the camera's own up, which tilts with the pitch.
void FPS_Camera::move(float distance, Direction d) {
  glm::vec3 delta(0);
  switch (d) {
    case Direction::Forward: delta = horizontalDirection; break;
    case Direction::Backward: delta = -horizontalDirection; break;
    case Direction::Left: delta = -right; break;
    case Direction::Right: delta = right; break;
    case Direction::Up: delta = upDirection; break;
    case Direction::Down: delta = -upDirection; break;
  }
  CustomCamera<FPS_CameraBuilder>::move(delta * distance);
  setChangedFlag();
}

void FPS_Camera::pitchAndYaw(float pitch, float yaw) {
  // Adding tan(pitch) times the perpendicular up and normalising turns the unit direction by
  // exactly that angle, for angles below 90 degrees.
  direction = glm::normalize(direction + upDirection * std::tan(pitch * degToRad));
  upDirection = glm::cross(right, direction);
  // The angle is 89.9 degrees, so c is about 0.0017, the smallest horizontal part the view may
  // keep.
  const float c = static_cast<float>(std::cos(1.5690509975429023));
  float d = glm::dot(horizontalDirection, direction);
  if (d < c) {
    // Pitching past the limit makes d smaller than c, or negative beyond the vertical. Adding the
    // difference brings the horizontal part back to c before normalising, so the view does not tip
    // over.
    direction = glm::normalize(direction + horizontalDirection * (c - d));
    upDirection = glm::cross(right, direction);
  }
  // Scaled because a sideways step counts for more when the view is steep. With horizontalLength
  // 0.5, a yaw of 2 degrees becomes a 1 degree step, about 2 degrees around the world up. The
  // length used is the one from before this call's pitch.
  direction = glm::normalize(direction + right * std::tan(yaw * degToRad * horizontalLength));
  // Taking right from the world up keeps it horizontal, so repeated turns do not build up roll.
  right = glm::normalize(glm::cross(direction, worldUpDirection));
  upDirection = glm::cross(right, direction);
  // Has to follow the last change of direction, since move() and the next turn use its results.
  updateHorizontal();
  lookAt(position, position + direction, upDirection);
  setChangedFlag();
}

// ---- FlightCamera ----

struct FlightCamera::MakeSharedEnabler : public FlightCamera {
  MakeSharedEnabler() = default;
};

FlightCameraBuilder::FlightCameraBuilder() { camera = std::make_shared<FlightCamera::MakeSharedEnabler>(); }

FlightCameraBuilder FlightCamera::create() { return FlightCameraBuilder(); }

std::shared_ptr<FlightCamera> FlightCameraBuilder::build() {
  auto flight = std::static_pointer_cast<FlightCamera>(camera);
  flight->init();
  return flight;
}

void FlightCamera::move(float distance) {
  CustomCamera<FlightCameraBuilder>::move(direction * distance);
  setChangedFlag();
}

// Turns about the camera's own axes without a world up or a pitch limit, so it can loop over. The
// yaw moves direction within the plane of direction and right, so it stays perpendicular to up.
void FlightCamera::pitchAndYaw(float pitch, float yaw) {
  direction = glm::normalize(direction + upDirection * std::tan(pitch * degToRad));
  upDirection = glm::cross(right, direction);
  direction = glm::normalize(direction + right * std::tan(yaw * degToRad));
  right = glm::cross(direction, upDirection);
  lookAt(position, position + direction, upDirection);
  setChangedFlag();
}

// Leans up towards right for a positive angle below 90 degrees; direction stays as it is, and
// right is rebuilt from the new up.
void FlightCamera::roll(float angle) {
  upDirection = glm::normalize(upDirection + right * std::tan(angle * degToRad));
  right = glm::cross(direction, upDirection);
  lookAt(position, position + direction, upDirection);
  setChangedFlag();
}

}  // namespace sre
