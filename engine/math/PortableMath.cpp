#include "engine/math/PortableMath.h"

#include <cstdint>
#include <cstring>

namespace engine::math {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts; the first two have 33 and 29 significant bits, so that n times
// either is exact for n < 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611ap-34;
constexpr double kHalfPi3 = 0x1.898cc51701b84p-64;
// ln 2 in two parts; the first has 32 significant bits.
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kLog2e = 0x1.71547652b82fep+0;

// atan(k / 16), k = 0..16.
constexpr double kAtanSixteenths[17] = {
    0x0.0p+0,
    0x1.ff55bb72cfdeap-5,
    0x1.fd5ba9aac2f6ep-4,
    0x1.7b97b4bce5b02p-3,
    0x1.f5b75f92c80ddp-3,
    0x1.362773707ebccp-2,
    0x1.6f61941e4def1p-2,
    0x1.a64eec3cc23fdp-2,
    0x1.dac670561bb4fp-2,
    0x1.0657e94db30d0p-1,
    0x1.1e00babdefeb4p-1,
    0x1.345f01cce37bbp-1,
    0x1.4978fa3269ee1p-1,
    0x1.5d58987169b18p-1,
    0x1.700a7c5784634p-1,
    0x1.819d0b7158a4dp-1,
    0x1.921fb54442d18p-1,
};

// Taylor series, |r| <= pi/4: the first left-out term is below 2^-45 of the result.
double sinKernel(double r) {
  const double r2 = r * r;
  const double p =
      -1.0 / 6 +
      r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 + r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800.0)))));
  return r + r * r2 * p;
}

double cosKernel(double r) {
  const double r2 = r * r;
  const double p =
      1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 + r2 * (-1.0 / 3628800 +
                                                              r2 * (1.0 / 479001600 + r2 * (-1.0 / 87178291200.0)))));
  return 1.0 - 0.5 * r2 + r2 * r2 * p;
}

// To the nearest integer, ties to even, for |x| < 2^51 (beyond, a value near x): cheaper
// than the library's nearbyint, and exact.
double roundToInteger(double x) {
  constexpr double kShift = 0x1.8p52;
  return x < 0 ? (x - kShift) + kShift : (x + kShift) - kShift;
}

struct Reduced {
  double r;      // x - quadrant * pi/2, in [-pi/4, pi/4]
  int quadrant;  // modulo 4
};

Reduced reduce(double x) {
  if (__builtin_fabs(x) <= kPi / 4) return {x, 0};
  const double n = roundToInteger(x * kTwoOverPi);
  const double r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  return {r, static_cast<int>(n - 4 * __builtin_floor(n * 0.25))};  // beyond 2^53 every n is a multiple of 4
}

// |t| <= 1: from the nearest sixteenth c, atan t = atan c + atan((t - c) / (1 + t c)),
// where the second argument is at most 1/32 and five terms of its series suffice.
double atanKernel(double t) {
  const double a = __builtin_fabs(t);
  const int k = static_cast<int>(a * 16 + 0.5);
  const double c = k / 16.0;
  const double u = (a - c) / (1 + a * c);
  const double u2 = u * u;
  const double series = u + u * u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9))));
  const double result = kAtanSixteenths[k] + series;
  return t < 0 ? -result : result;
}

double atan2Double(double y, double x) {
  if (__builtin_isnan(x) || __builtin_isnan(y)) return x + y;
  if (y == 0) {
    if (__builtin_signbit(x)) return __builtin_signbit(y) ? -kPi : kPi;
    return y;  // keeps the sign of zero
  }
  if (__builtin_isinf(x) && __builtin_isinf(y)) {
    const double a = x > 0 ? kPi / 4 : 3 * kPi / 4;
    return y > 0 ? a : -a;
  }
  if (__builtin_fabs(y) <= __builtin_fabs(x)) {
    const double a = atanKernel(y / x);
    if (x > 0) return a;
    return y > 0 ? a + kPi : a - kPi;
  }
  const double a = atanKernel(x / y);
  return y > 0 ? kHalfPi - a : -kHalfPi - a;
}

double twoTo(int k) {  // k in [-1022, 1023]
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

// e^z for |z| < 700: z = k ln 2 + r, |r| <= ln2 / 2, and the series of e^r.
double expDouble(double z) {
  const double k = roundToInteger(z * kLog2e);
  const double r = (z - k * kLn2High) - k * kLn2Low;
  const double p =
      1 +
      r * (1 +
           r * (1.0 / 2 +
                r * (1.0 / 6 +
                     r * (1.0 / 24 +
                          r * (1.0 / 120 +
                               r * (1.0 / 720 +
                                    r * (1.0 / 5040 +
                                         r * (1.0 / 40320 +
                                              r * (1.0 / 362880 + r * (1.0 / 3628800 + r * (1.0 / 39916800.0)))))))))));
  const int ki = static_cast<int>(k);
  // Two steps, so that 2^k underflowing to below the normal range stays exact enough.
  return p * twoTo(ki / 2) * twoTo(ki - ki / 2);
}

// ln a for a finite a > 0 from a float: a = 2^e m, m in [sqrt(1/2), sqrt 2], and
// ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172.
double logDouble(double a) {
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  int e = static_cast<int>(bits >> 52) - 1023;  // a is normal as a double
  bits = (bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull;
  double m;  // [1, 2)
  std::memcpy(&m, &bits, sizeof m);
  if (m > 0x1.6a09e667f3bcdp+0) {
    m *= 0.5;
    ++e;
  }
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  const double series =
      1 +
      s2 * (1.0 / 3 +
            s2 * (1.0 / 5 +
                  s2 * (1.0 / 7 +
                        s2 * (1.0 / 9 +
                              s2 * (1.0 / 11 +
                                    s2 * (1.0 / 13 +
                                          s2 * (1.0 / 15 + s2 * (1.0 / 17 + s2 * (1.0 / 19 + s2 * (1.0 / 21))))))))));
  return e * kLn2High + (2 * s * series + e * kLn2Low);
}

// Every float from 2^24 up is even.
bool isOddInteger(float y) {
  if (!(__builtin_fabs(y) < 0x1p24f)) return false;
  const auto whole = static_cast<std::int32_t>(y);
  return static_cast<float>(whole) == y && (whole & 1) != 0;
}

}  // namespace

float sin(float x) {
  if (x == 0) return x;  // keeps the sign of zero
  if (!__builtin_isfinite(x)) return x - x;
  const Reduced v = reduce(x);
  switch (v.quadrant) {
    case 0: return static_cast<float>(sinKernel(v.r));
    case 1: return static_cast<float>(cosKernel(v.r));
    case 2: return static_cast<float>(-sinKernel(v.r));
    default: return static_cast<float>(-cosKernel(v.r));
  }
}

float cos(float x) {
  if (!__builtin_isfinite(x)) return x - x;
  const Reduced v = reduce(x);
  switch (v.quadrant) {
    case 0: return static_cast<float>(cosKernel(v.r));
    case 1: return static_cast<float>(-sinKernel(v.r));
    case 2: return static_cast<float>(-cosKernel(v.r));
    default: return static_cast<float>(sinKernel(v.r));
  }
}

float tan(float x) {
  if (x == 0) return x;  // keeps the sign of zero
  if (!__builtin_isfinite(x)) return x - x;
  const Reduced v = reduce(x);
  const double s = sinKernel(v.r), c = cosKernel(v.r);
  return static_cast<float>(v.quadrant % 2 == 0 ? s / c : -c / s);
}

float asin(float x) {
  if (!(__builtin_fabs(x) <= 1)) return __builtin_nanf("");
  const double d = x;
  return static_cast<float>(atan2Double(d, __builtin_sqrt((1 - d) * (1 + d))));
}

float acos(float x) {
  if (!(__builtin_fabs(x) <= 1)) return __builtin_nanf("");
  const double d = x;
  return static_cast<float>(atan2Double(__builtin_sqrt((1 - d) * (1 + d)), d));
}

float atan(float x) { return static_cast<float>(atan2Double(x, 1.0)); }

float atan2(float y, float x) { return static_cast<float>(atan2Double(y, x)); }

float exp(float x) {
  if (__builtin_isnan(x)) return x;
  if (x > 89) return __builtin_inff();
  if (x < -104) return 0;
  return static_cast<float>(expDouble(x));
}

float log(float x) {
  if (__builtin_isnan(x)) return x;
  if (x < 0) return __builtin_nanf("");
  if (x == 0) return -__builtin_inff();
  if (__builtin_isinf(x)) return x;
  return static_cast<float>(logDouble(x));
}

float pow(float x, float y) {
  if (y == 0 || x == 1) return 1;
  if (__builtin_isnan(x) || __builtin_isnan(y)) return x + y;
  const bool negative = __builtin_signbit(x) && isOddInteger(y);
  if (x < 0 && __builtin_isfinite(y) && __builtin_truncf(y) != y) return __builtin_nanf("");
  const float a = __builtin_fabs(x);
  if (__builtin_isinf(y)) {
    if (a == 1) return 1;
    return (a < 1) == (y < 0) ? __builtin_inff() : 0.0f;
  }
  float magnitude;
  if (a == 0) {
    magnitude = y < 0 ? __builtin_inff() : 0.0f;
  } else if (__builtin_isinf(a)) {
    magnitude = y < 0 ? 0.0f : __builtin_inff();
  } else {
    const double z = y * logDouble(a);
    magnitude = z > 89 ? __builtin_inff() : z < -104 ? 0.0f : static_cast<float>(expDouble(z));
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace engine::math

// Every caller in the process, Bullet's libraries among them, gets these under the C
// library's names; this file includes none of its headers, whose declarations of the
// same names would differ in their exception specifications.
extern "C" {
float sinf(float x) { return engine::math::sin(x); }
float cosf(float x) { return engine::math::cos(x); }
void sincosf(float x, float* sine, float* cosine) {
  *sine = engine::math::sin(x);
  *cosine = engine::math::cos(x);
}
float tanf(float x) { return engine::math::tan(x); }
float asinf(float x) { return engine::math::asin(x); }
float acosf(float x) { return engine::math::acos(x); }
float atanf(float x) { return engine::math::atan(x); }
float atan2f(float y, float x) { return engine::math::atan2(y, x); }
float expf(float x) { return engine::math::exp(x); }
float logf(float x) { return engine::math::log(x); }
float powf(float x, float y) { return engine::math::pow(x, y); }
}
