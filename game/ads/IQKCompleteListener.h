#pragma once

// Told once the ads framework has finished its initialisation.
class IQKCompleteListener {
 public:
  virtual ~IQKCompleteListener() = default;
  virtual void OnInitializationComplete() = 0;
};
