/*
 * Holds engine::math to exact results in four ways: its printed table against a checked-in text,
 * its error against the long double C functions, its special values, and its use from inside
 * Bullet. The long sweeps draw their inputs from portable_math_table::Walk, started from fixed
 * numbers, and keep the worst error that ulpsOff gives. Where two floats must be identical, their
 * bit patterns are compared through bitsOf, not their values.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/math/PortableMath.h"
#include "tools/PortableMathTable.h"

namespace {

using portable_math_table::bitsOf;

std::string checkedInTable() {
  std::ifstream in(SKARVEL_SOURCE_DIR "/tests/engine/math/portable_math_table.txt");
  std::stringstream text;
  // A file that cannot be opened puts nothing into the stream, so the result is an empty string,
  // which the caller's ASSERT_FALSE stops on.
  text << in.rdbuf();
  return text.str();
}

// The browser build is held to the same file under Node; a change of any bit here
// changes every run's stateHash.
TEST(PortableMath, GivesTheCheckedInTableToTheBit) {
  const std::string table = portable_math_table::table();
  const std::string expected = checkedInTable();
  ASSERT_FALSE(expected.empty());
  if (table == expected) return;
  std::istringstream got(table), want(expected);
  std::string a, b;
  while (std::getline(want, b)) {
    std::getline(got, a);
    ASSERT_EQ(a, b) << "the first line that differs (regenerate with build/release/app/portable_math_table)";
  }
  // Reached only when the texts differ although each checked-in line had its match.
  FAIL() << "the table has more lines than the checked-in one";
}

// Error in units of the float's last place, against long double.
double ulpsOff(float got, long double exact) {
  if (std::isnan(got) && std::isnan(exact)) return 0;
  const float nearest = static_cast<float>(exact);
  // Past the float range there is no last place to measure, so only the same infinity counts as
  // right; 1e9 fails the limits used below.
  if (!std::isfinite(nearest)) return got == nearest ? 0 : 1e9;
  // The step upwards from the rounded exact value. Near 1 it is 2^-23, so a result one float off
  // scores about 1 and a correctly rounded one at most 0.5.
  const long double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

TEST(PortableMath, IsCorrectlyRoundedOverTheRangesTheGameUses) {
  struct Case {
    const char* name;
    float (*f)(float);
    long double (*exact)(long double);
    float low, high;
  };
  // The ends for exp keep its result representable: e^88 is about 1.7e38, under the float maximum
  // of 3.4e38, and e^-103 is about 1.9e-45, just above the smallest subnormal, 1.4e-45.
  const Case cases[] = {
      {"sin", engine::math::sin, sinl, -100, 100},
      {"sin near zero", engine::math::sin, sinl, -1e-3f, 1e-3f},
      {"sin far out", engine::math::sin, sinl, -1e6f, 1e6f},
      {"cos", engine::math::cos, cosl, -100, 100},
      {"tan", engine::math::tan, tanl, -10, 10},
      {"asin", engine::math::asin, asinl, -1, 1},
      {"acos", engine::math::acos, acosl, -1, 1},
      {"atan", engine::math::atan, atanl, -100, 100},
      {"exp", engine::math::exp, expl, -103, 88},
      {"log", engine::math::log, logl, 1e-20f, 1e4f},
  };
  for (const Case& c : cases) {
    portable_math_table::Walk walk(12345);
    double worst = 0;
    for (int i = 0; i < 200000; ++i) {
      const float x = walk.next(c.low, c.high);
      worst = std::max(worst, ulpsOff(c.f(x), c.exact(x)));
    }
    EXPECT_LE(worst, 0.501) << c.name;
  }
  portable_math_table::Walk walk(678);
  double worstAtan2 = 0, worstPow = 0;
  for (int i = 0; i < 200000; ++i) {
    const float y = walk.next(-50, 50), x = walk.next(-50, 50);
    worstAtan2 = std::max(worstAtan2, ulpsOff(engine::math::atan2(y, x), atan2l(y, x)));
    // The base is not negative, since a fractional power of a negative number is NaN. The result
    // can still overflow: 0.01 to the power -30 is 1e60, for which ulpsOff wants infinity.
    const float base = walk.next(0, 4), power = walk.next(-30, 30);
    worstPow = std::max(worstPow, ulpsOff(engine::math::pow(base, power), powl(base, power)));
  }
  EXPECT_LE(worstAtan2, 0.501);
  EXPECT_LE(worstPow, 0.501);
}

TEST(PortableMath, KeepsTheCLibrarysSpecialValues) {
  const float inf = INFINITY, nan = NAN;
  struct Case {
    const char* what;
    float got, expected;
  };
  const Case cases[] = {
      {"sin -0", engine::math::sin(-0.0f), -0.0f},
      {"tan -0", engine::math::tan(-0.0f), -0.0f},
      {"sin inf", engine::math::sin(inf), nan},
      {"cos nan", engine::math::cos(nan), nan},
      {"asin beyond 1", engine::math::asin(1.5f), nan},
      {"acos -1", engine::math::acos(-1), static_cast<float>(M_PI)},
      {"atan -inf", engine::math::atan(-inf), static_cast<float>(-M_PI / 2)},
      {"atan2 +0 -0", engine::math::atan2(0.0f, -0.0f), static_cast<float>(M_PI)},
      {"atan2 -0 -1", engine::math::atan2(-0.0f, -1), static_cast<float>(-M_PI)},
      {"atan2 -0 +0", engine::math::atan2(-0.0f, 0.0f), -0.0f},
      {"atan2 inf -inf", engine::math::atan2(inf, -inf), static_cast<float>(3 * M_PI / 4)},
      {"exp -inf", engine::math::exp(-inf), 0},
      {"exp of an overflow", engine::math::exp(89), inf},
      {"log 0", engine::math::log(0), -inf},
      {"log -1", engine::math::log(-1), nan},
      {"pow nan 0", engine::math::pow(nan, 0), 1},
      {"pow -2 3", engine::math::pow(-2, 3), -8},
      {"pow -8 1/3", engine::math::pow(-8, 1.0f / 3), nan},
      {"pow -0 -1", engine::math::pow(-0.0f, -1), -inf},
      {"pow -1 inf", engine::math::pow(-1, inf), 1},
      {"pow 0.5 -inf", engine::math::pow(0.5f, -inf), inf},
      {"pow -inf 3", engine::math::pow(-inf, 3), -inf},
  };
  for (const Case& c : cases) {
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(c.got)) << c.what;
    } else {
      // Comparing bits tells -0 from +0, which == calls equal. NaN has many bit patterns, so it is
      // tested by kind above.
      EXPECT_EQ(bitsOf(c.got), bitsOf(c.expected)) << c.what << ": " << c.got;
    }
  }
}

// Bullet's shared library turns a spinning body by the exponential map, with sincosf:
// the dynamic linker must give it the game's, not the C library's, which rounds a few
// of these in a hundred the other way.
TEST(PortableMath, IsWhatBulletsOwnLibraryCalls) {
  btBoxShape box(btVector3(1, 1, 1));
  btRigidBody body(1, nullptr, &box);
  portable_math_table::Walk walk(99);
  for (int i = 0; i < 4000; ++i) {
    // The fastest spin is 20 * sqrt(3), about 34.6 rad/s, or 0.69 rad in one step. That stays
    // below the quarter of pi (0.785) at which Bullet limits the turn, so the steps below need no
    // limit.
    const btVector3 spin(walk.next(-20, 20), walk.next(-20, 20), walk.next(-20, 20));
    const btScalar dt = 1.0f / 50;
    body.setAngularVelocity(spin);
    btTransform predicted;
    body.predictIntegratedTransform(dt, predicted);
    // btTransformUtil::integrateTransform's steps, with the game's functions by name.
    const btScalar angle = spin.length();
    // The sine is divided by the angle before it scales the vector; another grouping could round
    // differently and break the comparison of bits.
    const btVector3 axis = spin * (engine::math::sin(btScalar(0.5) * angle * dt) / angle);
    const btQuaternion turn(axis.x(), axis.y(), axis.z(), engine::math::cos(angle * dt * btScalar(0.5)));
    btQuaternion turned = turn * body.getWorldTransform().getRotation();
    turned.safeNormalize();
    btTransform expected;
    expected.setRotation(turned);
    // Both rotations have been through a btTransform's matrix and are read back by the same
    // conversion, so that rounding is equal on both sides.
    const btQuaternion a = predicted.getRotation(), b = expected.getRotation();
    ASSERT_EQ(bitsOf(a.w()), bitsOf(b.w())) << i;
    ASSERT_EQ(bitsOf(a.x()), bitsOf(b.x())) << i;
    ASSERT_EQ(bitsOf(a.y()), bitsOf(b.y())) << i;
  }
}

}  // namespace
