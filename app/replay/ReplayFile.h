#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/RunChoices.h"
#include "app/replay/RecordedHttp.h"
#include "engine/core/Math.h"

// A recorded window run, as `skarvel --record` writes it and `--replay` reads it:
//
//   skarvel-replay 1                  the format and its version
//   game 0.9.0                        the game that recorded it, for reading
//   simulation 1                      its kSimulationVersion (none: 1)
//   seed 7                            the run choices, one line each in the order of
//   scene SceneInGame                 runChoiceFields() (the scene only when given);
//   mode twoway                       mode, night and car as the run was played,
//   night true                        wherever they were chosen, and with them the
//   car 5                             car's paint and the input scheme (1..3, 0 for
//   paint 2                           another); those lines keep a fixed width, so
//   input 1                           the recorder writes them again once the run opens
//   offline false
//   file preferences.json "{...}"     the data files the run started from, as JSON strings
//   address ads-server http://...     the http(s) addresses the command line gave, so that
//                                     the replay's requests are the recorded ones
//   0 screen 1280 768 96              then, frame by frame, what the player did before it
//   2.51 down 0 1178,215              in the input script's form: time, action, its details
//   2.52 frame 0.0069444444444444441  and the real time of the frame itself
//   2.53 http 0 200 ok 1 {"body":"...","error":"","url":"http://..."}
//                                     an answer the network gave the game in the frame
//
// Actions: `down F X,Y` / `move F X,Y` (finger F at a position in pixels from the
// bottom-left), `up F`, `cancel F`, `back`, `tilt X Y Z`, `pause`, `resume`, `adclose`,
// `screen W H DPI`; `http N STATUS ok|failed PLACE {...}` (RecordedHttp.h). Their time is the frame's start in seconds of
// real time, for reading; the `frame` lines decide which frame an action comes before. Numbers are written so that they
// read back to the same bits.
struct ReplayEvent {
  enum class Kind { Down, Move, Up, Cancel, Back, Tilt, Pause, Resume, AdClose, Screen };
  Kind kind = Kind::Down;
  int finger = 0;             // Down, Move, Up, Cancel
  engine::vec2 position{0};   // Down, Move
  engine::vec3 tilt{0};       // Tilt
  int width = 0, height = 0;  // Screen
  float dpi = 0;              // Screen
};

struct ReplayFrame {
  std::vector<ReplayEvent> before;      // applied, in order, before the frame runs
  std::vector<RecordedAnswer> answers;  // handed to the game as the frame starts
  double seconds = 0;                   // the real time handed to the frame
};

// How the run was played: the choices of the command line or of the menus.
struct PlayedRun {
  std::string mode = "oneway";
  bool night = false;
  int car = 0;
  int paint = 0;
  int input = 0;  // the input scheme, Common::inputSchemeOf
};

struct Recording {
  std::string gameVersion;  // empty when the recording names none
  int simulationVersion = 1;
  RunChoices choices;
  PlayedRun played;
  int sceneLine = 0;                         // the line of the `scene` setting, for messages about it
  std::map<std::string, std::string> files;  // data file name -> contents
  std::string adsServer, remoteConfig;       // the command line's addresses; never fetched by a replay
  std::vector<ReplayFrame> frames;
  // Set when the file ends inside a line (a run that crashed): what was left out,
  // naming the line. The frames up to the last whole one are kept.
  std::string cutWarning;
};

class ReplayFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The recorder copies no data file larger than this; the reader refuses one.
inline constexpr std::size_t kLargestRecordedFile = 1u << 20;

// Data files land in a scratch directory when replayed: a plain name, never a path.
bool isPlainDataFileName(const std::string& name);

// Reads a recording; errors name the source and the line ("file:12: ...").
Recording parseRecording(std::string_view text, const std::string& sourceName);
Recording loadRecording(const std::string& path);

// The lines the recorder writes, each with its newline. The header's run choices are
// `choices` but for mode, night and car, which are `played`'s.
std::string recordingHeader(const RunChoices& choices, const PlayedRun& played,
                            const std::map<std::string, std::string>& files);
// The header's lines of `played`, always of the same length: where they are in the
// header they can be written over.
std::string playedRunLines(const PlayedRun& played);
// The header's `address` lines of the command line's http(s) addresses (a file is none).
std::string addressLines(const std::string& adsServer, const std::string& remoteConfig);
std::string recordingLine(double at, const ReplayEvent& event);
std::string frameLine(double at, double seconds);
