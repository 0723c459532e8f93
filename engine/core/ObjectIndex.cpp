/*
 * Keeps one list of objects per string key, sorted by serial, so a lookup costs one hash and gives
 * creation order. add and remove find an object's place by binary search on that serial. Destroyed
 * objects leave in two steps: markDestroyed queues their list, and prune sweeps the queued lists.
 */
#include "engine/core/ObjectIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
const std::vector<GameObject*> kNone;

bool madeBefore(const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); }
}  // namespace

const std::vector<GameObject*>& ObjectIndex::at(std::string_view key) const {
  const auto found = lists_.find(key);
  return found == lists_.end() ? kNone : found->second.objects;
}

ObjectIndex::List& ObjectIndex::listOf(std::string_view key) {
  auto found = lists_.find(key);
  if (found == lists_.end()) found = lists_.emplace(std::string(key), List{}).first;
  return found->second;
}

void ObjectIndex::add(std::string_view key, GameObject& object) {
  std::vector<GameObject*>& objects = listOf(key).objects;
  // New objects come last; a renamed one goes back to its place among the others.
  if (objects.empty() || madeBefore(objects.back(), &object)) {
    objects.push_back(&object);
  } else {
    objects.insert(std::lower_bound(objects.begin(), objects.end(), &object, madeBefore), &object);
  }
}

void ObjectIndex::remove(std::string_view key, GameObject& object) {
  const auto found = lists_.find(key);
  if (found == lists_.end()) return;
  std::vector<GameObject*>& objects = found->second.objects;
  const auto at = std::lower_bound(objects.begin(), objects.end(), &object, madeBefore);
  // lower_bound stops at the first serial not below the object's, so without the identity test
  // removing an absent object would erase its neighbour.
  if (at != objects.end() && *at == &object) objects.erase(at);
}

void ObjectIndex::markDestroyed(std::string_view key) {
  List& list = listOf(key);
  if (list.holdsDestroyed) return;
  list.holdsDestroyed = true;
  // The pointer stays valid as keys are added, because unordered_map does not move its elements
  // when it rehashes.
  withDestroyed_.push_back(&list);
}

// Reads alive() on the listed objects, so it must run before their memory is freed.
void ObjectIndex::prune() {
  for (List* list : withDestroyed_) {
    std::erase_if(list->objects, [](const GameObject* object) { return !object->alive(); });
    list->holdsDestroyed = false;
  }
  withDestroyed_.clear();
}

}  // namespace engine
