#pragma once

#include <string>
#include <utility>

// One of the maker's other games: where it is and what it looks like.
class CrossPromotionAd {
 public:
  CrossPromotionAd(std::string link, std::string imageUrl) : link_(std::move(link)), imageUrl_(std::move(imageUrl)) {}
  const std::string& Link() const { return link_; }
  const std::string& ImageUrl() const { return imageUrl_; }

 private:
  std::string link_;
  std::string imageUrl_;
};
