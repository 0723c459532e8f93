#pragma once

// The transcendental functions the simulation uses, the same to the bit on every build.
// The C libraries (glibc natively, musl in the browser) round a few results in a hundred
// differently, and the last bits grow into other runs; these are computed in double
// precision with only + - * / and sqrt, which IEEE 754 rounds the same everywhere, and
// rounded to float once at the end, so they are correctly rounded but for rare ties of
// the last bit. sqrt, fabs, fmod, floor and the like are exact in every library: use the
// standard ones.
//
// sin, cos and tan are accurate for |x| < 2^20 radians; beyond, their range reduction
// loses bits (still the same on every build).
namespace engine::math {

float sin(float x);
float cos(float x);
float tan(float x);
float asin(float x);
float acos(float x);
float atan(float x);
float atan2(float y, float x);
float exp(float x);
float log(float x);
float pow(float x, float y);

}  // namespace engine::math

// PortableMath.cpp also defines sinf, cosf, sincosf, tanf, asinf, acosf, atanf, atan2f,
// expf, logf and powf, which take the C library's place for the whole program: the
// game's std:: calls, GLM and Bullet's libraries (Debian's shared ones natively, the
// static ones built for the browser) all reach these.
