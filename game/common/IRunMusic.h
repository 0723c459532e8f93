#pragma once

// The music player as the run switches it. Implemented by a component on the object
// named "MusicSource"; the run finds it there with getComponent.
class IRunMusic {
 public:
  virtual ~IRunMusic() = default;

  // The next in-game tune, in turn.
  virtual void setInGameMusic() = 0;
  virtual void setMenuMusic() = 0;
};
