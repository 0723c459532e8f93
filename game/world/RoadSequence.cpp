/*
 * Answers which type the next road piece has, from two constant tables indexed by sequence number.
 * `first` gives the opening stretch; `advance` then counts pieces within a stretch and asks `next`
 * for a successor only when the stretch is full. The class holds no state: the caller owns the
 * RoadProgress and must pass the same one back, unreset, for each further piece.
 */
#include "game/world/RoadSequence.h"

#include <array>
#include <string>
#include <stdexcept>
#include <vector>

namespace {

using R = eRoadType;

// One table row: when a stretch of `from` is complete, the stretch `to` follows.
struct Transition {
  eRoadType from;
  RoadRun to;
};

// Each opening type also needs a row in the same sequence of kTransitions, or the sequence would
// never leave its first stretch.
const std::array<RoadRun, RoadSequence::cCantidadSecuencias> kFirst = {{
    {R::RoadField, 10},
    {R::RoadFieldSem, 2},
    {R::RoadDesert2, 4},
    {R::RoadCity, 4},
    {R::RoadForest, 5},
}};

// The lookup goes by the current type alone, so a type can have only one successor per sequence; a
// second row with the same `from` would never be reached. Each list closes into a loop, and the
// return stretch may differ in length from the opening: sequence 4 opens with 5 RoadForest pieces
// but comes back to 4.
const std::array<std::vector<Transition>, RoadSequence::cCantidadSecuencias> kTransitions = {{
    {
        {R::RoadField, {R::RoadFieldEnd, 1}},
        {R::RoadFieldEnd, {R::RoadConstruction, 3}},
        {R::RoadConstruction, {R::RoadCity, 5}},
        {R::RoadCity, {R::RoadPort, 1}},
        {R::RoadPort, {R::RoadBridge, 10}},
        {R::RoadBridge, {R::RoadBridgeEnd, 1}},
        {R::RoadBridgeEnd, {R::RoadField, 10}},
    },
    {
        {R::RoadFieldSem, {R::RoadFieldSem2, 3}},
        {R::RoadFieldSem2, {R::RoadFieldSem3, 2}},
        {R::RoadFieldSem3, {R::RoadFieldSem4, 1}},
        {R::RoadFieldSem4, {R::RoadField, 2}},
        {R::RoadField, {R::RoadFieldEnd, 1}},
        {R::RoadFieldEnd, {R::RoadConstruction, 3}},
        {R::RoadConstruction, {R::RoadCity, 5}},
        {R::RoadCity, {R::RoadPort, 1}},
        {R::RoadPort, {R::RoadBridge, 10}},
        {R::RoadBridge, {R::RoadBridgeEnd, 1}},
        {R::RoadBridgeEnd, {R::RoadFieldSem, 2}},
    },
    {
        // The desert opens the sequence only: nothing leads back to it.
        {R::RoadDesert2, {R::RoadDesert3, 1}},
        {R::RoadDesert3, {R::RoadBridge, 10}},
        {R::RoadBridge, {R::RoadBridgeEnd, 1}},
        {R::RoadBridgeEnd, {R::RoadFieldSem, 2}},
        {R::RoadFieldSem, {R::RoadFieldSem4, 1}},
        {R::RoadFieldSem4, {R::RoadCity, 2}},
        {R::RoadCity, {R::RoadPort, 1}},
        {R::RoadPort, {R::RoadField, 8}},
        {R::RoadField, {R::RoadFieldEnd, 1}},
        {R::RoadFieldEnd, {R::RoadFieldSem, 2}},
    },
    {
        {R::RoadCity, {R::RoadBridge, 3}},
        {R::RoadBridge, {R::RoadBridgeEnd, 1}},
        {R::RoadBridgeEnd, {R::RoadForest, 6}},
        {R::RoadForest, {R::RoadConstruction, 3}},
        {R::RoadConstruction, {R::RoadCity, 4}},
    },
    {
        {R::RoadForest, {R::RoadBridge, 3}},
        {R::RoadBridge, {R::RoadBridgeEnd, 1}},
        {R::RoadBridgeEnd, {R::RoadCity, 6}},
        {R::RoadCity, {R::RoadConstruction, 3}},
        {R::RoadConstruction, {R::RoadBridgeDesert, 4}},
        {R::RoadBridgeDesert, {R::RoadBridgeDesertEnd, 1}},
        {R::RoadBridgeDesertEnd, {R::RoadForest, 4}},
    },
}};

// Guards both tables, which are indexed without a bounds check.
bool isSequence(int secuencia) { return secuencia >= 0 && secuencia < RoadSequence::cCantidadSecuencias; }

}  // namespace

RoadRun RoadSequence::first(int secuencia) {
  if (!isSequence(secuencia)) throw std::out_of_range("road sequence " + std::to_string(secuencia));
  return kFirst[static_cast<std::size_t>(secuencia)];
}

std::optional<RoadRun> RoadSequence::next(int secuencia, eRoadType current) {
  if (!isSequence(secuencia)) return std::nullopt;
  for (const Transition& transition : kTransitions[static_cast<std::size_t>(secuencia)]) {
    if (transition.from == current) return transition.to;
  }
  return std::nullopt;
}

eRoadType RoadSequence::advance(int secuencia, RoadProgress& progress) {
  // From 3 of 4 a call gives 4 of 4, and the call after that starts the next stretch at 1. The
  // count must not be above maxCount on entry, since the two would then never meet.
  if (progress.count != progress.maxCount) {
    ++progress.count;
    return progress.type;
  }
  // Without a successor the type and maxCount stay as they are, so the same stretch starts over.
  if (std::optional<RoadRun> following = next(secuencia, progress.type)) {
    progress.type = following->type;
    progress.maxCount = following->count;
  }
  progress.count = 1;
  return progress.type;
}
