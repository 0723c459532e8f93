#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Market {

// A record kept in the progress file, filed there under its identifier.
class IItemStorageable {
 public:
  virtual ~IItemStorageable() = default;

  // A new object node with the record's stored members.
  virtual nlohmann::ordered_json Node() const = 0;
  // Applies a node read back from the file; none (no entry for the record) changes
  // nothing, and a missing or unreadable member reads as 0 or false.
  virtual void Parse(const nlohmann::ordered_json* node) = 0;
  // What in `node` this record could not take as its own, empty when it is sound.
  // A file is applied only when every node in it passes, so that a damaged file
  // never leaves half of itself behind.
  virtual std::string Check(const nlohmann::ordered_json& node) const = 0;
};

}  // namespace Market
