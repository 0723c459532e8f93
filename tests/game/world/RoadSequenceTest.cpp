/*
 * Checks the order in which road types are laid, without a world. laid() plays a sequence the way
 * a run does, taking the first stretch from first() and each later piece from advance(), which
 * updates the progress passed to it. The expected list is built from runs of a type and a length:
 * an opening laid once, then a loop repeated until there are enough pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "game/world/RoadSequence.h"

namespace {

using R = eRoadType;

// The types laid from a run's start: the run lays the first piece, every spawner
// entered after that lays one more.
std::vector<R> laid(int secuencia, int pieces) {
  // The first piece is already down, so the progress starts with a count of 1 out of the stretch's
  // length, and advance() is called only for the pieces after it.
  const RoadRun start = RoadSequence::first(secuencia);
  RoadProgress progress{start.type, 1, start.count};
  std::vector<R> types{start.type};
  while (static_cast<int>(types.size()) < pieces) types.push_back(RoadSequence::advance(secuencia, progress));
  return types;
}

// Whole rounds of the loop are added until there are enough pieces, then the surplus is cut. The
// runs must hold at least one piece between them, or the outer loop would not end.
std::vector<R> expand(const std::vector<RoadRun>& runs, int pieces) {
  std::vector<R> types;
  while (static_cast<int>(types.size()) < pieces) {
    for (const RoadRun& run : runs) {
      for (int i = 0; i < run.count; ++i) types.push_back(run.type);
    }
  }
  types.resize(static_cast<std::size_t>(pieces));
  return types;
}

struct SequenceCase {
  int secuencia;
  std::vector<RoadRun> opening;  // laid once
  std::vector<RoadRun> loop;     // then repeated for ever
};

// Sequence 3 repeats every 4 + 3 + 1 + 6 + 3 = 17 pieces, so 40 pieces are two rounds and six
// more: four RoadCity and two RoadBridge. Sequence 4 opens with five RoadForest pieces, but its
// loop has four.
TEST(RoadSequenceTest, FirstFortyPiecesOfEverySequence) {
  const std::vector<SequenceCase> cases = {
      {0,
       {},
       {{R::RoadField, 10},
        {R::RoadFieldEnd, 1},
        {R::RoadConstruction, 3},
        {R::RoadCity, 5},
        {R::RoadPort, 1},
        {R::RoadBridge, 10},
        {R::RoadBridgeEnd, 1}}},
      {1,
       {},
       {{R::RoadFieldSem, 2},
        {R::RoadFieldSem2, 3},
        {R::RoadFieldSem3, 2},
        {R::RoadFieldSem4, 1},
        {R::RoadField, 2},
        {R::RoadFieldEnd, 1},
        {R::RoadConstruction, 3},
        {R::RoadCity, 5},
        {R::RoadPort, 1},
        {R::RoadBridge, 10},
        {R::RoadBridgeEnd, 1}}},
      {2,
       {{R::RoadDesert2, 4}, {R::RoadDesert3, 1}, {R::RoadBridge, 10}, {R::RoadBridgeEnd, 1}},
       {{R::RoadFieldSem, 2},
        {R::RoadFieldSem4, 1},
        {R::RoadCity, 2},
        {R::RoadPort, 1},
        {R::RoadField, 8},
        {R::RoadFieldEnd, 1}}},
      {3,
       {},
       {{R::RoadCity, 4}, {R::RoadBridge, 3}, {R::RoadBridgeEnd, 1}, {R::RoadForest, 6}, {R::RoadConstruction, 3}}},
      {4,
       {{R::RoadForest, 5},
        {R::RoadBridge, 3},
        {R::RoadBridgeEnd, 1},
        {R::RoadCity, 6},
        {R::RoadConstruction, 3},
        {R::RoadBridgeDesert, 4},
        {R::RoadBridgeDesertEnd, 1}},
       {{R::RoadForest, 4},
        {R::RoadBridge, 3},
        {R::RoadBridgeEnd, 1},
        {R::RoadCity, 6},
        {R::RoadConstruction, 3},
        {R::RoadBridgeDesert, 4},
        {R::RoadBridgeDesertEnd, 1}}},
  };
  constexpr int kPieces = 40;
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.secuencia);
    std::vector<R> expected;
    for (const RoadRun& run : c.opening) expected.insert(expected.end(), static_cast<std::size_t>(run.count), run.type);
    // A full 40 pieces of the loop are made whatever the opening's length, so the joined list is
    // long enough to be cut to 40.
    const std::vector<R> rest = expand(c.loop, kPieces);
    expected.insert(expected.end(), rest.begin(), rest.end());
    expected.resize(kPieces);
    EXPECT_EQ(laid(c.secuencia, kPieces), expected);
  }
}

TEST(RoadSequenceTest, DesertNeverReturnsInSequenceTwo) {
  const std::vector<R> types = laid(2, 600);
  // The opening of sequence 2 is 4 + 1 + 10 + 1 = 16 pieces and closes with its first
  // RoadBridgeEnd. The 584 pieces from there on cover more than 38 rounds of the 15-piece loop.
  const auto firstBridgeEnd = std::find(types.begin(), types.end(), R::RoadBridgeEnd);
  // Without this stop, a missing bridge end would leave the loop below with nothing to check and
  // the test would pass.
  ASSERT_NE(firstBridgeEnd, types.end());
  for (auto it = firstBridgeEnd; it != types.end(); ++it) {
    EXPECT_NE(*it, R::RoadDesert2);
    EXPECT_NE(*it, R::RoadDesert3);
  }
}

TEST(RoadSequenceTest, TypeWithoutEntryGoesOnWithItsLength) {
  // RoadDesert is in no sequence: a stretch of it restarts its count and keeps going.
  RoadProgress progress{R::RoadDesert, 3, 3};
  // The stretch is full at 3 of 3, so a new type is due. With none to follow it the type and the
  // length stay and the count begins again at 1.
  EXPECT_EQ(RoadSequence::advance(0, progress), R::RoadDesert);
  EXPECT_EQ(progress.count, 1);
  EXPECT_EQ(progress.maxCount, 3);
  // Sequence 3 has no RoadField and there is no sequence 7; both give an empty result, whereas
  // first() throws for an unknown sequence.
  EXPECT_FALSE(RoadSequence::next(3, R::RoadField).has_value());
  EXPECT_FALSE(RoadSequence::next(7, R::RoadField).has_value());
}

TEST(RoadSequenceTest, OnlyFiveSequencesHaveAStart) {
  // These are the nearest numbers on either side of the valid range, 0 to 4.
  for (int bad : {-1, 5}) EXPECT_THROW(RoadSequence::first(bad), std::out_of_range);
}

}  // namespace
