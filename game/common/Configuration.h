#pragma once

#include <string>

#include "game/common/GameEnums.h"
#include "game/common/ObjectNames.h"

// The player's settings and choices, one instance for the whole program; the
// durable ones live in the engine's preferences store (int entries).
class Configuration {
 public:
  static Configuration& Instance();
  // Forgets the instance so that the next Instance() reads the store afresh (a new
  // program start in tests).
  static void DiscardInstance();

  void loadData();
  void resetGame();

  sInputMode getInputMode() const { return _inputMode; }
  void setTurnMode(eInputMode mode);
  void setAccelerationMode(eInputMode mode);

  eGameMode getGameMode() const { return _gameMode; }
  void setGameMode(eGameMode mode) { _gameMode = mode; }

  ePlayerCarType getPlayerCarType() const { return _playerCarType; }
  void setPlayerCarType(ePlayerCarType type);

  void setIndexCarSelected(int index);
  int getIndexCarSelect() const;

  int getPlayerCarColor(ePlayerCarType type) const;
  void setPlayerCarColor(ePlayerCarType type, int IdColor);

  eCamara getCamara() const;
  void setCamara(eCamara camara);

  void setInputSelectionShowed();
  bool getInputSelectionShowed() const;

  // An addition: the player's best score ("BestScore"), whole points, for the end screen.
  int getBestScore() const;
  void setBestScore(int score);

  void changeSound();
  void changeMusic();
  bool getSound() const { return _soundEnabled; }
  bool getMusic() const { return _musicEnabled; }

  // Frames a second the window holds: kDisplayFrameRate (the display's, with vsync: the
  // default), 0 as many as it can, else that many.
  static constexpr int kDisplayFrameRate = -1;
  static constexpr int kHighestFrameRate = 1000;
  static constexpr int kFrameRateChoices[] = {kDisplayFrameRate, 30, 60, 120, 0};
  int getFrameRate() const { return _frameRate; }
  // The next of the choices, stored at once.
  void changeFrameRate();
  // Whether the program holds the rate itself (a window of its own, not a browser's page):
  // only then do the options offer it.
  bool isFrameRateChoosable() const { return _frameRateChoosable; }
  void setFrameRateChoosable(bool choosable) { _frameRateChoosable = choosable; }

  // The online boards: whether a server is known ("LeaderboardServer", the address last
  // given on the command line) and whether they are used ("OnlineBoards", on unless the
  // options switched them off). Read from the store each time, as the service writes it.
  bool hasLeaderboardServer() const;
  bool getOnlineBoards() const;
  // Switches them, stored at once; the next run's end and the next boards go by it.
  void changeOnlineBoards();

  bool getNightMode() const { return _nightMode; }
  void setNightMode(bool night) { _nightMode = night; }

  bool getLoginLeaderboardShowed() const;
  void setLoginLeaderboardShowed();

  float getScaleXFactor() const;
  float getScaleYFactor() const { return 1.0f; }
  // The horizontal factor for a screen of this many pixels.
  static float scaleXFactorFor(int width, int height);

  void loadIngame();

  static std::string colorKey(ePlayerCarType type);

 private:
  Configuration() = default;

  sInputMode _inputMode;
  ePlayerCarType _playerCarType = ePlayerCarType::CarPontiac;
  eGameMode _gameMode = eGameMode::OneWay;
  bool _soundEnabled = true;
  bool _musicEnabled = true;
  int _frameRate = kDisplayFrameRate;
  bool _frameRateChoosable = false;
  bool _nightMode = false;
};
