#pragma once

// A traffic car as the player's car meets it: the horn asks it to give way, and a
// crash stops it for good and is charged to the player only once. Implemented by the
// traffic car component; found with getComponent on objects tagged "IACar".
class ITrafficCarContact {
 public:
  virtual ~ITrafficCarContact() = default;

  // Change lane half a second from now (a later call restarts the wait).
  virtual void darLugar() = 0;
  virtual bool getCollision() const = 0;
  // Stops the car for good; it becomes a heavy physical body.
  virtual void setCollision() = 0;
  virtual bool getPlayerCarCollision() const = 0;
  virtual void setPlayerCarCollision() = 0;
};
