#pragma once

namespace web {

// Picks the share of the window's pixels, each way, that the 3-D views are drawn at so
// that frames keep up with the display (60 a second): a run of slow frames steps it
// down, to a floor, the further the slower they were; a long run of frames on time
// tries a step up, and each try that turns out slow goes back and makes the next wait
// twice as long. A fixed scale never moves.
class ResolutionGovernor {
 public:
  static constexpr float kFloor = 0.5f;
  // Screens of three device pixels a point may go as low as one drawn pixel a point.
  static constexpr float kLowestFloor = 1.0f / 3.0f;
  static constexpr int kWindowFrames = 30;  // frames judged together (or half a second's)

  // The floor for a screen of `devicePixelRatio` device pixels a CSS pixel: no fewer
  // pixels drawn than CSS pixels, between kLowestFloor and kFloor.
  static float floorFor(double devicePixelRatio);

  // Adapting from full resolution; or held at `fixed` (kept within the floor and 1).
  ResolutionGovernor() = default;
  explicit ResolutionGovernor(float fixed);

  // A frame took `seconds` from the one before; returns the scale for the next. Gaps
  // longer than a quarter of a second (a hidden tab, a load) are not frames to judge.
  float frameDone(double seconds);
  // An adapting scale goes no lower than `floor` (kLowestFloor to kFloor) from here on.
  void setFloor(float floor);
  float floor() const { return floor_; }
  float scale() const { return scale_; }
  bool adapting() const { return adapting_; }

 private:
  float scale_ = 1.0f;
  float floor_ = kFloor;
  bool adapting_ = true;
  int frames_ = 0;
  double seconds_ = 0;
  int windowsOnTime_ = 0;
  int windowsBeforeTry_ = 4;  // windows on time before the next try up
  bool trying_ = false;
  float beforeTry_ = 1.0f;
};

}  // namespace web
