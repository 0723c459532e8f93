/*
 * Turns the places where skid marks show, frame by frame, into strips of quads that fade with age.
 * A frame runs begin(), extend() for each showing mark, then end(); append() only reads the
 * result. heads_ holds where each mark's strip last reached, and segments_ the pieces laid, oldest
 * first.
 */
#include "desktop/render/SkidMarkTrail.h"

#include <algorithm>

namespace desktop {

namespace {
constexpr vec4 kRubber{0.03f, 0.03f, 0.03f, 0.75f};
constexpr float kLift = 0.02f;        // above the surface the mark lies on
constexpr float kLongestMove = 3.0f;  // farther in one frame is a jump, not a skid
}  // namespace

void SkidMarkTrail::begin(float dt) {
  for (Segment& s : segments_) s.age += dt;
  std::erase_if(segments_, [](const Segment& s) { return s.age >= kLifetime || !s.mark; });
  for (auto& [key, head] : heads_) head.seen = false;
}

void SkidMarkTrail::extend(const engine::GameObject& mark, const vec3& point, int layer) {
  auto [at, added] = heads_.try_emplace(&mark, Head{point, true});
  Head& head = at->second;
  head.seen = true;
  if (added) return;
  const float length = glm::distance(head.point, point);
  if (length < kSegmentLength) return;
  // A jump lays no segment but still moves the head, so the strip resumes at the new place. Moves
  // under kSegmentLength leave the head alone and add up: three of 0.1 in a line lay one segment
  // of 0.3.
  if (length <= kLongestMove) {
    segments_.push_back(Segment{&mark, head.point, point, layer, 0});
    if (segments_.size() > kMaxSegments) segments_.pop_front();
  }
  head.point = point;
}

void SkidMarkTrail::end() {
  std::erase_if(heads_, [](const auto& entry) { return !entry.second.seen; });
}

void SkidMarkTrail::append(std::uint32_t mask, std::vector<QuadVertex>& out) const {
  for (const Segment& s : segments_) {
    if (!((mask >> static_cast<unsigned>(s.layer)) & 1u)) continue;
    const vec3 along = s.to - s.from;
    vec3 side = glm::cross(vec3{0, 1, 0}, along);
    const float sideLength = glm::length(side);
    if (sideLength < 1e-6f) continue;
    side *= kWidth * 0.5f / sideLength;
    const vec3 lift{0, kLift, 0};
    vec4 color = kRubber;
    // At age 5 of 20 seconds alpha is 0.75 * 0.75 = 0.5625.
    color.a *= 1.0f - s.age / kLifetime;
    const QuadVertex a{s.from - side + lift, {0, 0}, color, 0}, b{s.from + side + lift, {1, 0}, color, 0};
    const QuadVertex c{s.to + side + lift, {1, 1}, color, 0}, d{s.to - side + lift, {0, 1}, color, 0};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

}  // namespace desktop
