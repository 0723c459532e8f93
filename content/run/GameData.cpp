/*
 * Reads the tuning values of a run from a JSON file, holds each number to a range and copies the
 * lot into the run object. Loading has two phases: every value goes into a local first, where a
 * bad key ends the load by exception, and the fields of the run are assigned only after the last
 * check. A failed load therefore leaves the run as it was.
 */
#include "content/run/GameData.h"

#include "game/run/Game.h"

namespace content {

namespace {
// The race starts at z 50 and finishes at the gate at z 8000: the distance-left
// read-out reaches 0 exactly at the finish only with this length.
constexpr double kRaceLength = 7950;

int getInt(const DataNode& root, const char* key, int min, int max) {
  return static_cast<int>(root.getInt(key, min, max));
}

// The range is checked in double and the result is rounded to float afterwards, so a stored value
// can differ from the file's in the last digits.
float getFloat(const DataNode& root, const char* key, double min, double max) {
  return static_cast<float>(root.getFloat(key, min, max));
}
}  // namespace

void loadGameData(Game& game, const std::string& directory) {
  const DataFile file = DataFile::load(kGameDataFile, directory);
  const DataNode& root = file.root();
  // Everything is read and checked before the run is touched.
  const bool _modoDebug = root.getBool("_modoDebug");
  const float MaxHealth = getFloat(root, "MaxHealth", 1, 10000);
  const int MinVelocityOverTake = getInt(root, "MinVelocityOverTake", 0, 1000);
  const int MinVelocityHighSpeed = getInt(root, "MinVelocityHighSpeed", 0, 1000);
  const int MinVelocityOppositeDistance = getInt(root, "MinVelocityOppositeDistance", 0, 1000);
  const int ScoreOverTake = getInt(root, "ScoreOverTake", 0, 1000000);
  const int ScoreHighSpeedTime = getInt(root, "ScoreHighSpeedTime", 0, 1000000);
  const int ScoreDistance = getInt(root, "ScoreDistance", 0, 1000000);
  const int ScoreOppositeDistance = getInt(root, "ScoreOppositeDistance", 0, 1000000);
  const int ScoreCheckpoint = getInt(root, "ScoreCheckpoint", 0, 1000000);
  const int ScoreWinRace = getInt(root, "ScoreWinRace", 0, 1000000);
  const int MaxIACarPool = getInt(root, "MaxIACarPool", 0, 200);
  const float InitialTime = getFloat(root, "InitialTime", 0.1, 3600);
  const float CheckpointTime = getFloat(root, "CheckpointTime", 0.1, 3600);
  const float RaceDistance = getFloat(root, "RaceDistance", 0, 1e6);
  // The float compares exactly here, since 7950 is a whole number that float holds without
  // rounding. Floats near it are about 0.0005 apart, so 7950.0001 in the file rounds to 7950 and
  // passes, while 7950.001 fails.
  if (RaceDistance != kRaceLength) {
    root.member("RaceDistance").fail("must be 7950, the distance from the start at z 50 to the finish at z 8000");
  }
  const float CoeficienteMoneyDay = getFloat(root, "CoeficienteMoneyDay", 0, 100);
  const float CoeficienteMoneyNight = getFloat(root, "CoeficienteMoneyNight", 0, 100);
  const float AnchoRoad = getFloat(root, "AnchoRoad", 4, 200);
  // The race places its two cars in the second and third lanes.
  const int CantidadCarriles = getInt(root, "CantidadCarriles", 3, 12);

  // Only plain copies follow. A new field has to be read and checked above this point, or a
  // failure could leave the run half filled.
  game._modoDebug = _modoDebug;
  game.MaxHealth = MaxHealth;
  game.MinVelocityOverTake = MinVelocityOverTake;
  game.MinVelocityHighSpeed = MinVelocityHighSpeed;
  game.MinVelocityOppositeDistance = MinVelocityOppositeDistance;
  game.ScoreOverTake = ScoreOverTake;
  game.ScoreHighSpeedTime = ScoreHighSpeedTime;
  game.ScoreDistance = ScoreDistance;
  game.ScoreOppositeDistance = ScoreOppositeDistance;
  game.ScoreCheckpoint = ScoreCheckpoint;
  game.ScoreWinRace = ScoreWinRace;
  game.MaxIACarPool = MaxIACarPool;
  game.InitialTime = InitialTime;
  game.CheckpointTime = CheckpointTime;
  game.RaceDistance = RaceDistance;
  game.CoeficienteMoneyDay = CoeficienteMoneyDay;
  game.CoeficienteMoneyNight = CoeficienteMoneyNight;
  game.AnchoRoad = AnchoRoad;
  game.CantidadCarriles = CantidadCarriles;
}

}  // namespace content
