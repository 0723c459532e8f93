#pragma once

#include <functional>

namespace services {

class IBannerView {
 public:
  virtual ~IBannerView() = default;
  // `loaded` may come on any thread.
  virtual void load(std::function<void()> loaded) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool visible() const = 0;
};

}  // namespace services
