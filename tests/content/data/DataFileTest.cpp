/*
 * Checks reading a JSON data file through DataFile and DataNode: values come out typed and
 * range-checked, and a fault is thrown as a DataFileError whose text starts with the file's path.
 * The fixture writes a text to tuning.json in its own temporary directory. errorOf then loads that
 * file, runs one read on its root and gives back the thrown message, so a row in the table of
 * faults needs only a text, a reader and the expected words.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "content/data/DataFile.h"
#include "tests/support/TestRuntime.h"

using content::DataFile;
using content::DataFileError;
using content::DataNode;

namespace {

// The directory belongs to the fixture, and googletest builds a new fixture for each test, so no
// test sees a file that another one wrote.
class DataFileTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned and a load can follow at once. Opening it truncates the file, so a
  // second call replaces the first text.
  std::string write(const std::string& text) {
    std::ofstream(dir_.file("tuning.json")) << text;
    return dir_.file("tuning.json");
  }
  // The message of the error that `read` throws on a file holding `text`; empty if none.
  std::string errorOf(const std::string& text, const std::function<void(const DataNode&)>& read) {
    write(text);
    try {
      // Load and read share one try block, so a fault in the JSON itself and a fault in one value
      // come back the same way. The reader should use the node only during the call and not keep
      // it, as the file is not held beyond this statement.
      read(DataFile::load("tuning.json", dir_.path()).root());
    } catch (const DataFileError& error) {
      // Only DataFileError is turned into a message; an exception of another type leaves this
      // method and fails the test.
      return error.what();
    }
    // A read that throws nothing gives an empty string, which cannot match a row of the table,
    // since each expected message starts with the path.
    return {};
  }
  testing_support::TempDir dir_;
};

}  // namespace

TEST_F(DataFileTest, ReadsRequiredValuesOfEveryKind) {
  write(R"({"name": "Skarvel", "lanes": 4, "width": 20.5, "night": true,
            "cars": [{"price": 100}, {"price": 250}], "road": {"length": {"meters": 120}}, "levels": [1, 2, 3]})");
  const DataFile file = DataFile::load("tuning.json", dir_.path());
  const DataNode& root = file.root();
  EXPECT_EQ(root.getString("name", 1, 10), "Skarvel");
  EXPECT_EQ(root.getInt("lanes", 1, 8), 4);
  EXPECT_EQ(root.getFloat("width", 0, 100), 20.5);
  // A whole number in the file is accepted where a float is asked for: lanes is written as 4 and
  // reads as 4.0. The reverse is refused, as the 1.5 row in the table of faults shows.
  EXPECT_EQ(root.getFloat("lanes", 0, 100), 4.0);
  EXPECT_TRUE(root.getBool("night"));
  const auto cars = root.getArray("cars", 1, 14);
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_EQ(cars[1].getInt("price", 0, 1000), 250);
  // An element's key carries its array's name and its index from zero, which is how a fault deep
  // in a file can be located.
  EXPECT_EQ(cars[1].key(), "cars[1]");
  EXPECT_EQ(root.getObject("road").getObject("length").getInt("meters", 0, 500), 120);
  // Elements that are plain values are read with asInt on the node itself, as they have no key to
  // look up. The equal limits 3, 3 ask for exactly three elements.
  EXPECT_EQ(root.getArray("levels", 3, 3)[2].asInt(0, 9), 3);
  EXPECT_EQ(file.path(), dir_.file("tuning.json"));
}

TEST_F(DataFileTest, EveryFaultIsOneMessageNamingTheFileAndTheKey) {
  const std::string path = dir_.file("tuning.json");
  struct Case {
    std::string text;
    std::function<void(const DataNode&)> read;
    std::string message;  // after "<path>: "
  };
  // Rows probe the edges of the checks. 100000001 is one above its upper limit;
  // 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer, yet must be printed in
  // full. The string of 100 x is cut to 60 characters, its opening quote and 59 x, before the
  // dots. In the nested road value five brackets are shown and the sixth level, [1], becomes dots.
  // The last row opens 2^20 = 1048576 arrays.
  const Case cases[] = {
      {R"({"cars": [{}, {}, {}, {"price": "abc"}]})",
       [](const DataNode& r) { r.getArray("cars", 0, 14)[3].getInt("price", 0, 100000000); },
       R"(cars[3].price: expected an integer in 0..100000000, got "abc")"},
      {R"({"cars": [{}]})", [](const DataNode& r) { r.getArray("cars", 0, 14)[0].getInt("price", 0, 9); },
       "cars[0].price: missing"},
      {R"({"price": 100000001})", [](const DataNode& r) { r.getInt("price", 0, 100000000); },
       "price: expected an integer in 0..100000000, got 100000001"},
      {R"({"price": 1.5})", [](const DataNode& r) { r.getInt("price", 0, 9); },
       "price: expected an integer in 0..9, got 1.5"},
      {R"({"price": 18446744073709551615})", [](const DataNode& r) { r.getInt("price", 0, 9); },
       "price: expected an integer in 0..9, got 18446744073709551615"},
      {R"({"price": -1})", [](const DataNode& r) { r.getInt("price", 0, 9); },
       "price: expected an integer in 0..9, got -1"},
      {R"({"grip": "x"})", [](const DataNode& r) { r.getFloat("grip", 0, 1); },
       R"(grip: expected a number in 0.0..1.0, got "x")"},
      {R"({"grip": 1.25})", [](const DataNode& r) { r.getFloat("grip", 0, 1); },
       "grip: expected a number in 0.0..1.0, got 1.25"},
      {R"({"night": 1})", [](const DataNode& r) { r.getBool("night"); }, "night: expected true or false, got 1"},
      {R"({"name": ""})", [](const DataNode& r) { r.getString("name", 1); },
       R"(name: expected a non-empty string, got "")"},
      {R"({"name": "abcdef"})", [](const DataNode& r) { r.getString("name", 1, 5); },
       R"(name: expected a string of 1 to 5 characters, got "abcdef")"},
      {R"({"name": 7})", [](const DataNode& r) { r.getString("name"); }, "name: expected a string, got 7"},
      {R"({"road": [1, 2]})", [](const DataNode& r) { r.getObject("road"); }, "road: expected an object, got [1,2]"},
      {R"({"road": {"length": {"meters": null}}})",
       [](const DataNode& r) { r.getObject("road").getObject("length").getInt("meters", 0, 500); },
       "road.length.meters: expected an integer in 0..500, got null"},
      {R"({"levels": [1, 2]})", [](const DataNode& r) { r.getArray("levels", 3, 3); },
       "levels: expected an array of 3, got 2 elements"},
      {R"({"levels": {"a": 1}})", [](const DataNode& r) { r.getArray("levels", 0, 3); },
       R"(levels: expected an array of 0 to 3, got {"a":1})"},
      {R"({"cars": [5]})", [](const DataNode& r) { r.getArray("cars", 0, 3)[0].getInt("price", 0, 9); },
       R"(cars[0]: expected an object with "price", got 5)"},
      {R"({"cars": [{"name": "Falcon"}]})",
       [](const DataNode& r) { r.getArray("cars", 0, 3)[0].member("name").fail("the car Falcon appears twice"); },
       "cars[0].name: the car Falcon appears twice"},
      {R"({"levels": [1, "two"]})", [](const DataNode& r) { r.getArray("levels", 2, 2)[1].asInt(0, 9); },
       R"(levels[1]: expected an integer in 0..9, got "two")"},
      {"[1]", [](const DataNode&) {}, "expected an object at the top, got [1]"},
      {std::string(R"({"name": ")") + std::string(100, 'x') + R"("})",
       [](const DataNode& r) { r.getInt("name", 0, 1); },
       "name: expected an integer in 0..1, got \"" + std::string(59, 'x') + "..."},
      // A value is shown a few levels deep, and a file nested a million deep is refused
      // before anything walks it.
      {R"({"road": [[[[[[1]]]], 2]]})", [](const DataNode& r) { r.getObject("road"); },
       "road: expected an object, got [[[[[...]]],2]]"},
      {R"({"road": )" + std::string(1u << 20, '[') + std::string(1u << 20, ']') + "}",
       [](const DataNode& r) { r.getObject("road"); }, "nested deeper than 32 levels"},
  };
  // The whole message is compared, not a part of it, so changing the wording or the way a value is
  // printed means changing the table too.
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.text, c.read), path + ": " + c.message) << c.text;
}

TEST_F(DataFileTest, AFileThatCannotBeReadOrParsedIsNamed) {
  // rfind with position 0 matches only at the very start, so this checks the prefix and leaves the
  // reason after it free. The three texts are an empty file, an object cut short, and a number
  // beyond the range of a double, which ends near 1.8e308.
  EXPECT_EQ(errorOf("", [](const DataNode&) {}).rfind(dir_.file("tuning.json") + ": not valid JSON: ", 0), 0u);
  EXPECT_EQ(errorOf("{\"a\": ", [](const DataNode&) {}).rfind(dir_.file("tuning.json") + ": not valid JSON: ", 0), 0u);
  EXPECT_EQ(errorOf("{\"a\": 1e400}", [](const DataNode&) {}).rfind(dir_.file("tuning.json") + ": not valid JSON: ", 0),
            0u);
  // errorOf cannot be used here because it writes tuning.json and loads that one; this load needs
  // a name that was never written.
  try {
    DataFile::load("absent.json", dir_.path());
    // Reached only if load returns. It records a failure without throwing, so the handler below
    // does not take it for the expected error.
    ADD_FAILURE() << "no error";
  } catch (const DataFileError& error) {
    EXPECT_EQ(std::string(error.what()), dir_.file("absent.json") + ": cannot be read");
  }
}
