#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/interfaces/IBannerView.h"
#include "services/interfaces/IFullScreenAd.h"

namespace services {

// The ad network SDK: start-up, the banner and the full-screen units. Called on the
// main thread; its callbacks may come on any thread.
class IAdNetwork {
 public:
  struct AdapterStatus {
    std::string name;
    std::string status;
  };
  struct BannerSize {
    int width = 0;
    int height = 0;
  };
  enum class BannerPlacement { Top, Bottom };
  // What one ad request carries besides its unit: whether the player allowed ads
  // chosen from data about them. A request that does not say so gets a
  // non-personalised ad.
  struct AdRequest {
    bool personalised = false;
  };
  // Either `ad` or `error` is set.
  struct LoadResult {
    std::shared_ptr<IFullScreenAd> ad;
    std::string error;
  };

  virtual ~IAdNetwork() = default;

  virtual void setPauseAppWhileFullScreen(bool pause) = 0;
  virtual void setTestDeviceIds(const std::vector<std::string>& ids) = 0;
  virtual void initialize(std::function<void(const std::vector<AdapterStatus>&)> done) = 0;

  virtual int safeAreaWidth() const = 0;
  virtual BannerSize anchoredAdaptiveBannerSize(int width) const = 0;
  virtual std::unique_ptr<IBannerView> createBanner(const std::string& unitId, BannerSize size,
                                                    BannerPlacement placement, const AdRequest& request) = 0;

  virtual void load(AdFormat format, const std::string& unitId, const AdRequest& request,
                    std::function<void(const LoadResult&)> done) = 0;
};

}  // namespace services
