#pragma once

// The version of the simulation a recording was played on. A replay plays the same
// run only on the simulation that recorded it, so bump this whenever a change alters
// any stateHash (the pinned ones, or any other run's). Recordings that name none were
// made on version 1, before the game had its own sines and cosines; version 2 has them.
inline constexpr int kSimulationVersion = 2;
