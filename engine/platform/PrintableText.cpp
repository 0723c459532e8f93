/*
 * Makes untrusted text fit to quote by walking it byte by byte: plain ASCII is copied, whole UTF-8
 * sequences recognised by utf8Length pass unchanged, and other bytes become hex escapes.
 */
#include "engine/platform/PrintableText.h"

namespace engine {

namespace {
// The length of the UTF-8 sequence at the start of `text`, or 0 when none starts there.
std::size_t utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                             : lead >= 0xe0 && lead <= 0xef ? 3
                             : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                            : 0;
  // A sequence cut off by the end of the text counts as none, which also keeps the loop below
  // inside the view. The caller must pass at least one byte.
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
  }
  return length;
}
}  // namespace

std::string printableText(std::string_view text, std::size_t longest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  std::size_t i = 0;
  // The limit is tested between characters, so no escape or sequence is split: with 159 of 160
  // bytes written, an escape byte still adds its four.
  while (i < text.size() && out.size() < longest) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      if (c == '\\') out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = c >= 0x80 ? utf8Length(text.substr(i)) : 0; length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
      ++i;
    }
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace engine
