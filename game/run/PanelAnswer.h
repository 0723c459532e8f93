#pragma once

#include <cstdint>
#include <set>

// Whether a panel has been answered: by a touch that began while the panel was up
// and has ended, or by the back key pressed after the frame the panel opened in (so
// that the press or key that opened it does not also answer it).
class PanelAnswer {
 public:
  // Call once per frame from the panel's update.
  bool answered();

 private:
  bool opened_ = false;
  std::uint64_t openedFrame_ = 0;
  std::set<int> fingers_;  // touches that began on the panel
};
