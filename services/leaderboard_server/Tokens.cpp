/*
 * Makes tokens, hashes bytes and takes a token out of an authorization header. New tokens and
 * digests share one hex writer, and the header parser accepts exactly the shape that writer gives
 * a token: fixed length, lower-case digits.
 */
#include "services/leaderboard_server/Tokens.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <array>
#include <cerrno>

namespace leaderboard_server {

namespace {

constexpr std::size_t kTokenBytes = 32;

std::string hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // The high half comes first, so the byte 0xAF is written "af".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

std::optional<std::string> newToken() {
  std::array<unsigned char, kTokenBytes> bytes{};
  std::size_t filled = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so it is called
  // until the array is full. A token is never made from a partly filled array.
  while (filled < bytes.size()) {
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    filled += static_cast<std::size_t>(got);
  }
  return hex(bytes.data(), bytes.size());
}

std::string sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr);
  return hex(digest.data(), size);
}

std::optional<std::string> bearerToken(const std::string& header) {
  static constexpr std::string_view kScheme = "Bearer ";
  // With 7 characters of scheme and 64 of token, only a header of exactly 71 characters passes.
  // The scheme is compared case-sensitively, with a single space.
  if (header.size() != kScheme.size() + kTokenBytes * 2 || header.compare(0, kScheme.size(), kScheme) != 0)
    return std::nullopt;
  std::string token = header.substr(kScheme.size());
  for (const char c : token) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return token;
}

}  // namespace leaderboard_server
