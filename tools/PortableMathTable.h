/*
 * Builds a text of function results that can be compared byte for byte between builds. table()
 * feeds the functions listed in unaries() and binaries() with the shared edges() and with inputs
 * from a Walk, writes the results as hex bits through addLine(), then folds a longer walk into one
 * digest per function with mix(). The seeds, the order of the lists and the ranges all shape the
 * output, so a change to one of them calls for a new stored table.
 */
#pragma once

// The table that shows engine/math gives the same bits on every build: for each function,
// inputs from edge cases and a fixed pseudo-random walk over the ranges the game uses,
// one line each ("sin 3f800000 3f576aa4", bits in hex), and a digest of each function
// over a million more inputs. tests/engine/math holds the native build's table; the
// browser build's is compared to it under Node (tests/web/node_summary_test.sh).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/math/PortableMath.h"

namespace portable_math_table {

inline std::uint32_t bitsOf(float f) {
  // Bits, not values, are compared: as floats, -0 equals 0 and a NaN differs even from itself.
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

inline float floatOf(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// A fixed walk (xorshift32) of floats in [low, high).
class Walk {
 public:
  // The seed must not be zero: shifts and xors of zero stay zero, and the walk would stand still.
  explicit Walk(std::uint32_t seed) : state_(seed) {}
  float next(float low, float high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly and scale to [0, 1). For -40 to 40, top bits of 0x800000
    // give 0.5 and so 0.
    return low + (high - low) * (static_cast<float>(state_ >> 8) * 0x1p-24f);
  }

 private:
  std::uint32_t state_;
};

struct Unary {
  const char* name;
  float (*f)(float);
  float low, high;  // the range of the walk
};

struct Binary {
  const char* name;
  float (*f)(float, float);
  float lowA, highA, lowB, highB;
};

inline const std::vector<Unary>& unaries() {
  static const std::vector<Unary> all = {
      {"sin", engine::math::sin, -40, 40},  {"cos", engine::math::cos, -40, 40}, {"tan", engine::math::tan, -10, 10},
      {"asin", engine::math::asin, -1, 1},  {"acos", engine::math::acos, -1, 1}, {"atan", engine::math::atan, -60, 60},
      {"exp", engine::math::exp, -105, 90}, {"log", engine::math::log, 0, 2000},
  };
  return all;
}

inline const std::vector<Binary>& binaries() {
  static const std::vector<Binary> all = {
      {"atan2", engine::math::atan2, -50, 50, -50, 50},
      {"pow", engine::math::pow, 0, 4, -40, 40},
  };
  return all;
}

// Every function gets these whatever its walk's range, so asin also sees 2 and log sees -1;
// results outside a function's domain must match too.
inline const std::vector<float>& edges() {
  static const std::vector<float> all = {
      0.0f,
      -0.0f,
      1.0f,
      -1.0f,
      0.5f,
      -0.5f,
      2.0f,
      3.0f,
      1e-30f,
      -1e-30f,
      1e-45f,
      0x1p-126f,
      0.7853982f,
      1.5707964f,
      3.1415927f,
      4.712389f,
      6.2831855f,
      100.0f,
      1e6f,
      3e38f,
      floatOf(0x7f800000),
      floatOf(0xff800000),
      floatOf(0x7fc00000),
      88.72f,
      -103.9f,
      1.0000001f,
      0.99999994f,
  };
  return all;
}

inline void addLine(std::string& out, const char* name, std::uint32_t x, std::uint32_t result) {
  // The longest line now, atan2 with three words, takes 33 characters. A much longer name would be
  // cut short by snprintf and lose its newline.
  char line[64];
  std::snprintf(line, sizeof line, "%s %08x %08x\n", name, static_cast<unsigned>(x), static_cast<unsigned>(result));
  out += line;
}

inline void addLine(std::string& out, const char* name, std::uint32_t x, std::uint32_t y, std::uint32_t result) {
  char line[64];
  std::snprintf(line, sizeof line, "%s %08x %08x %08x\n", name, static_cast<unsigned>(x), static_cast<unsigned>(y),
                static_cast<unsigned>(result));
  out += line;
}

inline void addDigest(std::string& out, const char* name, std::uint64_t digest) {
  char line[64];
  std::snprintf(line, sizeof line, "digest %s %016llx\n", name, static_cast<unsigned long long>(digest));
  out += line;
}

// FNV-1a over the result bits.
inline void mix(std::uint64_t& digest, std::uint32_t bits) {
  // Bytes are taken by shifting, lowest first, so the digest does not depend on the machine's byte
  // order.
  for (int i = 0; i < 4; ++i) {
    digest ^= (bits >> (8 * i)) & 0xffu;
    digest *= 0x100000001b3ull;
  }
}

// By default this gives 123 lines for each unary function (27 edges and 96 walked), 339 for each
// binary one (27 times 9, and 96), and 10 digests: 1672 lines.
inline std::string table(int lines = 96, int digestInputs = 1000000) {
  std::string out;
  for (const Unary& u : unaries()) {
    // The walk starts anew for each function, so adding a function leaves the lines of the others
    // as they were.
    Walk walk(0x9e3779b9u);
    std::vector<float> inputs = edges();
    for (int i = 0; i < lines; ++i) inputs.push_back(walk.next(u.low, u.high));
    for (float x : inputs) addLine(out, u.name, bitsOf(x), bitsOf(u.f(x)));
  }
  for (const Binary& b : binaries()) {
    Walk walk(0x85ebca6bu);
    for (float x : edges()) {
      for (float y : {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -2.0f, floatOf(0x7f800000), floatOf(0xff800000)}) {
        addLine(out, b.name, bitsOf(x), bitsOf(y), bitsOf(b.f(x, y)));
      }
    }
    for (int i = 0; i < lines; ++i) {
      // Two declarators run in order, x before y. As arguments of one call, the two next() calls
      // could run in either order, and builds could differ.
      const float x = walk.next(b.lowA, b.highA), y = walk.next(b.lowB, b.highB);
      addLine(out, b.name, bitsOf(x), bitsOf(y), bitsOf(b.f(x, y)));
    }
  }
  for (const Unary& u : unaries()) {
    // A seed other than the listed lines' makes the digest cover a different walk.
    Walk walk(0x27d4eb2fu);
    std::uint64_t digest = 0xcbf29ce484222325ull;
    for (int i = 0; i < digestInputs; ++i) mix(digest, bitsOf(u.f(walk.next(u.low, u.high))));
    addDigest(out, u.name, digest);
  }
  for (const Binary& b : binaries()) {
    Walk walk(0x165667b1u);
    std::uint64_t digest = 0xcbf29ce484222325ull;
    for (int i = 0; i < digestInputs; ++i) {
      const float x = walk.next(b.lowA, b.highA), y = walk.next(b.lowB, b.highB);
      mix(digest, bitsOf(b.f(x, y)));
    }
    addDigest(out, b.name, digest);
  }
  return out;
}

}  // namespace portable_math_table
