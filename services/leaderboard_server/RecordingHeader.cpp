/*
 * Reads only the header of a recording, so no frame is parsed here. The text is taken line by
 * line, blank lines and lines starting with '#' are passed over, and the first remaining line must
 * be the format line. After it, unknown header lines are ignored, and reading stops at the first
 * line that begins like a number.
 */
#include "services/leaderboard_server/RecordingHeader.h"

#include <charconv>
#include <vector>

namespace leaderboard_server {

namespace {

// The newline is left out because lines are cut before they are split; '\r' is in, so a line ended
// by "\r\n" gives the same words.
constexpr std::string_view kSpace = " \t\r\v\f";

// The first `most` words of a line, split where the game's reader splits them.
std::vector<std::string_view> wordsOf(std::string_view line, std::size_t most) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (words.size() < most) {
    at = line.find_first_not_of(kSpace, at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(kSpace, at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

bool readVersion(std::string_view digits, int* version) {
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), *version);
  // Requiring the parse to stop at the last digit refuses "1x"; an empty or overflowing number
  // fails through the error code.
  return read.ec == std::errc() && read.ptr == digits.data() + digits.size() && *version >= 1;
}

}  // namespace

RecordingHeader readRecordingHeader(std::string_view text) {
  RecordingHeader header;
  bool sawFormat = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Three words are enough to tell a line of exactly two from a longer one: "simulation 2 x"
    // gives three and is refused below.
    const std::vector<std::string_view> words = wordsOf(text.substr(start, end - start), 3);
    start = end + 1;
    if (words.empty() || words.front().front() == '#') continue;
    if (!sawFormat) {
      int format = 0;
      if (words.size() != 2 || words[0] != "skarvel-replay" || !readVersion(words[1], &format) || format != 1) {
        header.problem = "it is not a Skarvel recording (it starts with \"skarvel-replay 1\")";
        return header;
      }
      sawFormat = true;
      continue;
    }
    // The frames start with a time: the header has ended.
    const char first = words.front().front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.') break;
    if (words[0] != "simulation") continue;
    if (words.size() != 2 || !readVersion(words[1], &header.simulation)) {
      header.problem = "its simulation line does not name a version";
      return header;
    }
  }
  if (!sawFormat) {
    header.problem = "it is empty";
    return header;
  }
  header.readable = true;
  return header;
}

}  // namespace leaderboard_server
