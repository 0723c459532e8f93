/*
 * Loads the player cars' records from cars.json and ties each one to its car type by position.
 * Entry i must name the type that the selection order holds at i, so an index into that order is
 * also an index into the result. Each record is read section by section: the getters enforce plain
 * ranges, while relations between values, such as falling gear ratios or minRPM against maxRPM,
 * are tested here. The first fault throws, so no partly read list reaches the caller.
 */
#include "content/vehicles/CarData.h"

#include <array>

#include "content/data/DataVectors.h"
#include "content/vehicles/PlayerCarTemplates.h"

namespace content {

namespace {

// Sizes both the name table and the list the file must hold, so a new car type needs its name, its
// place in the selection order and its record together.
constexpr std::size_t kCarCount = static_cast<std::size_t>(ePlayerCarType::MaxCars);
constexpr std::size_t kMaxPaints = 12;

CarSpoiler spoilerOf(const DataNode& look) {
  const std::string name = look.getString("spoiler", 1, 16);
  // The match is exact, letter case included. A word that is not in this table falls through to
  // fail, which throws, so no return follows it.
  static const std::pair<const char*, CarSpoiler> kinds[] = {{"none", CarSpoiler::None}, {"lip", CarSpoiler::Lip},
                                                             {"wing", CarSpoiler::Wing}, {"blade", CarSpoiler::Blade},
                                                             {"rack", CarSpoiler::Rack}, {"bed", CarSpoiler::Bed}};
  for (const auto& [kindName, kind] : kinds) {
    if (name == kindName) return kind;
  }
  look.member("spoiler").fail("expected none, lip, wing, blade, rack or bed, got \"" + name + "\"");
}

// Shares run from 0 to 1. sideGlass is not read from the file and keeps its default of 1.
CarRecord::Look readLook(const DataNode& look) {
  CarRecord::Look l;
  auto share = [&](const char* key) { return static_cast<float>(look.getFloat(key, 0, 1)); };
  l.noseDrop = share("noseDrop");
  l.tailDrop = share("tailDrop");
  l.rake = share("rake");
  l.rearSlope = share("rearSlope");
  // The lower bound keeps this factor away from zero: CarLook's cabin outline divides by the
  // roof's half width, which is a product of it.
  l.roofWidth = static_cast<float>(look.getFloat("roofWidth", 0.3, 1));
  l.spoiler = spoilerOf(look);
  l.stripes = static_cast<int>(look.getInt("stripes", 0, 2));
  l.roundel = look.getBool("roundel");
  l.twoTone = look.getBool("twoTone");
  l.formula = look.getBool("formula");
  l.tyreWidth = static_cast<float>(look.getFloat("tyreWidth", 0.1, 0.6));
  l.wheelOut = static_cast<float>(look.getFloat("wheelOut", 0, 0.4));
  l.lamp = getVec2(look, "lamp", 0.02f, 1);
  return l;
}

// The lower bound of 0.001 keeps out zero as well as negative values.
float getPositive(const DataNode& node, const std::string& key, double max) {
  return static_cast<float>(node.getFloat(key, 0.001, max));
}

std::vector<float> gearRatiosOf(const DataNode& car) {
  std::vector<float> ratios = getFloats(car, "gearRatios", 0.1f, 20, 1, 8);
  // The gear rule shifts up to the lowest fitting gear: the ratios must fall.
  for (std::size_t g = 1; g < ratios.size(); ++g) {
    // Equal ratios fail too: 3.2, 2.1, 2.1 stops at g = 2. A single gear has nothing to compare
    // and passes.
    if (ratios[g] >= ratios[g - 1]) {
      car.member("gearRatios")
          .fail("expected ratios falling from gear 0, but gear " + std::to_string(g) + " is not below gear " +
                std::to_string(g - 1));
    }
  }
  return ratios;
}

// The type is checked before anything else is read, so a misplaced record is reported as such and
// its numbers never end up under another car's type.
CarRecord readCar(const DataNode& car, ePlayerCarType expected) {
  CarRecord record;
  const std::string type = car.getString("type", 1, 32);
  if (type != carTypeName(expected)) {
    car.member("type").fail(std::string("expected \"") + carTypeName(expected) +
                            "\" at this position of the selection order, got \"" + type + "\"");
  }
  record.type = expected;
  record.name = car.getString("name", 1, 32);
  record.gearRatios = gearRatiosOf(car);
  record.force = getPositive(car, "force", 100000);
  record.maxRPM = static_cast<float>(car.getFloat("maxRPM", 1500, 30000));
  record.minRPM = static_cast<float>(car.getFloat("minRPM", 1000, 30000));
  // The two ranges overlap, so they alone would let minRPM exceed maxRPM. With a maxRPM of 7000,
  // minRPM must stay below 5600.
  if (record.minRPM >= record.maxRPM * 0.8f) {
    car.member("minRPM").fail("expected well below maxRPM (under 80 per cent of it), got " +
                              std::to_string(record.minRPM));
  }
  record.breakForce = getPositive(car, "breakForce", 1000);
  record.handlingForce = getPositive(car, "handlingForce", 1000);
  record.mass = static_cast<float>(car.getFloat("mass", 100, 20000));
  record.forwardGrip = static_cast<float>(car.getFloat("forwardGrip", 0.1, 10));
  record.sidewaysGrip = static_cast<float>(car.getFloat("sidewaysGrip", 0.1, 10));

  // By colour index, as the player picks them.
  for (const DataNode& paint : car.getArray("paints", 1, kMaxPaints)) {
    // Both lists grow in the same pass, which keeps a paint and its name at one index.
    record.paintNames.push_back(paint.getString("name", 1, 32));
    record.paints.push_back(getColour(paint, "colour"));
  }
  record.racePaint = getColour(car, "racePaint");

  const DataNode body = car.getObject("body");
  record.bodySize = getVec3(body, "size", 0.2f, 20);
  // Zero is allowed here: a cabin without height makes CarLook leave the glasshouse out.
  record.cabinSize = getVec3(body, "cabin", 0, 20);
  record.cabinOffset = static_cast<float>(body.getFloat("cabinOffset", -10, 10));
  record.trimColour = getColour(body, "trim");

  const DataNode wheels = car.getObject("wheels");
  record.wheelRadius = static_cast<float>(wheels.getFloat("radius", 0.1, 2));
  record.suspensionDistance = static_cast<float>(wheels.getFloat("suspension", 0.01, 1));
  record.wheelTrack = static_cast<float>(wheels.getFloat("track", 0.2, 5));
  record.wheelFront = static_cast<float>(wheels.getFloat("front", 0.1, 10));
  // The front range is positive and this one negative, so the axles always lie on opposite sides
  // of the car's origin.
  record.wheelRear = static_cast<float>(wheels.getFloat("rear", -10, -0.1));
  record.wheelHeight = static_cast<float>(wheels.getFloat("height", 0.05, 3));

  const DataNode lights = car.getObject("lights");
  record.frontLight = getVec3(lights, "front", -10, 10);
  record.rearLight = getVec3(lights, "rear", -10, 10);
  record.look = readLook(car.getObject("look"));
  return record;
}

}  // namespace

const char* carTypeName(ePlayerCarType type) {
  // Indexed by enum value, so the names must follow the order of ePlayerCarType. Too many names
  // will not compile, but too few would leave null entries at the end.
  static constexpr std::array<const char*, kCarCount> names = {
      "CarPontiac", "CarHummer",  "CarShelby",    "CarTruck",   "CarF100",    "CarMercedes", "CarNascar",
      "CarMcLaren", "CarCharger", "CarAventador", "CarBugatti", "CarPorsche", "CarF1",       "CarFalcon"};
  const auto index = static_cast<std::size_t>(type);
  return index < names.size() ? names[index] : "unknown";
}

std::vector<CarRecord> loadCarData(const std::string& directory) {
  const DataFile file = DataFile::load(kCarsDataFile, directory);
  const auto& order = carSelectionOrder();
  std::vector<CarRecord> records;
  // The same number as minimum and maximum demands exactly one entry per type. The loop below
  // relies on the selection order being at least that long.
  const std::vector<DataNode> cars = file.root().getArray("cars", kCarCount, kCarCount);
  for (std::size_t i = 0; i < cars.size(); ++i) records.push_back(readCar(cars[i], order[i]));
  return records;
}

}  // namespace content
