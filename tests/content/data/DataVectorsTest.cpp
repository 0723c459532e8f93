/*
 * Reads vectors and colours out of a small JSON file and checks that a bad vector raises an error
 * naming both the file and the key.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/data/DataVectors.h"
#include "tests/support/TestRuntime.h"

TEST(DataVectors, ReadVectorsAndColoursAndNameTheKeyWhenWrong) {
  testing_support::TempDir dir;
  {
    std::ofstream(dir.file("v.json"))
        << R"({"at": [1, 2, 3], "size": [4, 5], "paint": [1, 0.5, 0], "glass": [0, 0, 0, 0.3],
    "short": [1, 2], "far": [1, 2, 900], "word": ["a", 1, 2]})";
  }
  const auto file = content::DataFile::load("v.json", dir.path());
  const auto& root = file.root();
  EXPECT_EQ(content::getVec3(root, "at", -10, 10), (engine::vec3{1, 2, 3}));
  EXPECT_EQ(content::getVec2(root, "size", 0, 10), (engine::vec2{4, 5}));
  // A colour of three numbers gets an alpha of 1; glass below gives a fourth number, which becomes
  // w.
  EXPECT_EQ(content::getColour(root, "paint"), (engine::vec4{1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(content::getColour(root, "glass").w, 0.3f);
  // Each key breaks a different rule: short has two numbers instead of three, far holds 900
  // against a limit of 10, word starts with a string, and missing is not in the file.
  for (const char* key : {"short", "far", "word", "missing"}) {
    try {
      content::getVec3(root, key, -10, 10);
      ADD_FAILURE() << key;
    } catch (const content::DataFileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("v.json"), std::string::npos) << message;
      EXPECT_NE(message.find(key), std::string::npos) << message;
    }
  }
}
