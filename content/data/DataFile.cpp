/*
 * Loads a JSON file and hands out checked values whose errors name the file and the key path.
 * DataFile::load reads the text, measures its nesting, parses it and wraps the root in a DataNode;
 * each member or array element reached from there is a further DataNode that shares the parsed
 * document and carries a longer key. The get functions for single values find a member and pass it
 * to the matching as function, which tests type before range; getSecret does its own test.
 * Failures end in a DataFileError, mostly through expected, which quotes the value shortened, and
 * fail, which adds file and key.
 */
#include "content/data/DataFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonNesting.h"

namespace content {

namespace {
// Deeper than any data file needs; see engine::jsonNestingDepth.
constexpr int kMostNesting = 32;
// How much of an offending value a message shows.
constexpr std::size_t kLongestShown = 60;
// The outermost value is level 0, so an array nested five deep shows as [[[[[...]]]]].
constexpr int kDeepestShown = 4;

// Writes `value` into `text` until it holds more than kLongestShown characters;
// containers below kDeepestShown levels as "{...}" and "[...]".
void writeShort(const nlohmann::json& value, std::string& text, int depth) {
  if (!value.is_object() && !value.is_array()) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw in the middle of building an error message.
    text += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  const bool object = value.is_object();
  if (depth >= kDeepestShown) {
    text += object ? "{...}" : "[...]";
    return;
  }
  text += object ? '{' : '[';
  // The length is tested only between elements, so one long string can still overshoot; shown
  // makes the final cut.
  for (auto it = value.begin(); it != value.end() && text.size() <= kLongestShown; ++it) {
    if (it != value.begin()) text += ',';
    if (object) {
      text += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      text += ':';
    }
    writeShort(*it, text, depth + 1);
  }
  text += object ? '}' : ']';
}

// The offending value as the message shows it, cut short when long.
std::string shown(const nlohmann::json& value) {
  std::string text;
  writeShort(value, text, 0);
  if (text.size() > kLongestShown) text.replace(kLongestShown, std::string::npos, "...");
  return text;
}

std::string range(std::int64_t min, std::int64_t max) { return std::to_string(min) + ".." + std::to_string(max); }

// The JSON writer gives short forms, so 0.1 appears as 0.1 where std::to_string would give
// 0.100000.
std::string range(double min, double max) { return nlohmann::json(min).dump() + ".." + nlohmann::json(max).dump(); }

std::string stringWithLength(std::size_t minLength, std::size_t maxLength) {
  if (maxLength == DataNode::kAnyLength) {
    if (minLength == 0) return "a string";
    if (minLength == 1) return "a non-empty string";
    return "a string of at least " + std::to_string(minLength) + " characters";
  }
  return "a string of " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " characters";
}
}  // namespace

// value must point into document. Copies share ownership of it, so a node may outlive the DataFile
// it came from.
DataNode::DataNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value, std::string file,
                   std::string key)
    : document_(std::move(document)), value_(value), file_(std::move(file)), key_(std::move(key)) {}

void DataNode::fail(const std::string& message) const {
  // The root has an empty key, so its messages carry the file name alone.
  throw DataFileError(file_ + ": " + (key_.empty() ? std::string() : key_ + ": ") + message);
}

void DataNode::expected(const std::string& what) const { fail("expected " + what + ", got " + shown(*value_)); }

DataNode DataNode::member(const std::string& name) const {
  // Below cars[3], the name price gives cars[3].price; at the root it stays price.
  const std::string key = key_.empty() ? name : key_ + "." + name;
  // Tested before the lookup, because find on a value that is no object just returns end and the
  // message would wrongly say missing.
  if (!value_->is_object()) expected("an object with \"" + name + "\"");
  const auto found = value_->find(name);
  // Thrown directly, since fail would name this node's key and not that of the absent member.
  if (found == value_->end()) throw DataFileError(file_ + ": " + key + ": missing");
  return DataNode(document_, &*found, file_, key);
}

std::int64_t DataNode::asInt(std::int64_t min, std::int64_t max) const {
  const std::string what = "an integer in " + range(min, max);
  // Holds for signed and unsigned integers but not for 5.0, which the parser stores as a
  // floating-point number.
  if (!value_->is_number_integer()) expected(what);
  // Values above the signed maximum must be refused before the conversion: 18446744073709551615
  // would turn into -1 and could pass a range that includes -1.
  if (value_->is_number_unsigned() &&
      value_->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    expected(what);
  }
  const auto value = value_->get<std::int64_t>();
  if (value < min || value > max) expected(what);
  return value;
}

double DataNode::asFloat(double min, double max) const {
  const std::string what = "a number in " + range(min, max);
  // Integers count as numbers too, so 5 is accepted where 5.0 is.
  if (!value_->is_number()) expected(what);
  const auto value = value_->get<double>();
  // Both bounds are inclusive. NaN needs the isfinite test, as its comparisons with min and max
  // are both false.
  if (!std::isfinite(value) || value < min || value > max) expected(what);
  return value;
}

bool DataNode::asBool() const {
  if (!value_->is_boolean()) expected("true or false");
  return value_->get<bool>();
}

std::string DataNode::asString(std::size_t minLength, std::size_t maxLength) const {
  const std::string what = stringWithLength(minLength, maxLength);
  if (!value_->is_string()) expected(what);
  const auto& text = value_->get_ref<const std::string&>();
  // size counts bytes, so a non-ASCII character in UTF-8 uses up more than one of the allowed
  // length.
  if (text.size() < minLength || text.size() > maxLength) expected(what);
  return text;
}

std::int64_t DataNode::getInt(const std::string& key, std::int64_t min, std::int64_t max) const {
  return member(key).asInt(min, max);
}

double DataNode::getFloat(const std::string& key, double min, double max) const {
  return member(key).asFloat(min, max);
}

bool DataNode::getBool(const std::string& key) const { return member(key).asBool(); }

std::string DataNode::getString(const std::string& key, std::size_t minLength, std::size_t maxLength) const {
  return member(key).asString(minLength, maxLength);
}

std::string DataNode::getSecret(const std::string& key, std::size_t minLength, std::size_t maxLength) const {
  // Does not go through asString, whose failure path quotes the value; the message built below
  // gives only its length or its type.
  const DataNode node = member(key);
  const nlohmann::json& value = *node.value_;
  if (value.is_string()) {
    const std::size_t length = value.get_ref<const std::string&>().size();
    if (length >= minLength && length <= maxLength) return value.get<std::string>();
  }
  const std::string got =
      value.is_string() ? "a string of " + std::to_string(value.get_ref<const std::string&>().size()) + " characters"
                        : std::string("a value of type ") + value.type_name();
  node.fail("expected " + stringWithLength(minLength, maxLength) + ", got " + got + " (a secret: never shown)");
}

DataNode DataNode::getObject(const std::string& key) const {
  DataNode node = member(key);
  if (!node.value_->is_object()) node.expected("an object");
  return node;
}

std::vector<DataNode> DataNode::getArray(const std::string& key, std::size_t minCount, std::size_t maxCount) const {
  const DataNode node = member(key);
  const std::string what = minCount == maxCount
                               ? "an array of " + std::to_string(minCount)
                               : "an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount);
  if (!node.value_->is_array()) node.expected(what);
  // Reports the number of elements instead of quoting the array, which shown might cut before the
  // count could be seen.
  if (node.value_->size() < minCount || node.value_->size() > maxCount) {
    node.fail("expected " + what + ", got " + std::to_string(node.value_->size()) + " elements");
  }
  std::vector<DataNode> elements;
  elements.reserve(node.value_->size());
  for (std::size_t i = 0; i < node.value_->size(); ++i) {
    // Element 3 of cars gets the key cars[3], so errors deeper down point to the exact entry.
    elements.push_back(DataNode(document_, &(*node.value_)[i], file_, node.key_ + "[" + std::to_string(i) + "]"));
  }
  return elements;
}

namespace {
// Process-wide: where this installation keeps its data does not change while it runs.
std::string& locatedDirectory() {
  // Built on first use, so it is ready even for a call made while other static objects are still
  // being initialised.
  static std::string directory;
  return directory;
}
}  // namespace

std::string DataFile::defaultDirectory() {
  return locatedDirectory().empty() ? buildTreeDirectory() : locatedDirectory();
}

// Reaches later calls that leave out their directory, because a default argument is evaluated at
// each call. Nodes already loaded keep their old path.
void DataFile::setDefaultDirectory(std::string directory) { locatedDirectory() = std::move(directory); }

std::string DataFile::buildTreeDirectory() { return SKARVEL_DATA_DIR; }

DataFile DataFile::load(const std::string& name, const std::string& directory) {
  const std::string path = engine::files::join(directory, name);
  const auto text = engine::files::readWhole(path);
  if (!text) throw DataFileError(path + ": cannot be read");
  // Measured on the raw text, so a document nested too deeply is refused before the parser builds
  // a tree from it.
  if (engine::jsonNestingDepth(*text) > kMostNesting) {
    throw DataFileError(path + ": nested deeper than " + std::to_string(kMostNesting) + " levels");
  }
  std::shared_ptr<nlohmann::json> document;
  try {
    document = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text));
  } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number no double holds
    throw DataFileError(path + ": not valid JSON: " + error.what());
  }
  if (!document->is_object()) throw DataFileError(path + ": expected an object at the top, got " + shown(*document));
  // The node takes shared ownership of the document, so the tree outlives this function; the empty
  // key marks the root.
  return DataFile(path, DataNode(document, document.get(), path, ""));
}

}  // namespace content
