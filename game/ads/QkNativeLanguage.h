#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The ads library's source of native texts. There is no native text source on this
// platform, so every text reads as empty; the first instance stays for the whole
// program and any later one removes itself.
class QkNativeLanguage : public engine::Component {
 public:
  static QkNativeLanguage* Instance() { return s_instance.get(); }
  void awake() override;

  std::string GetLanguageValue(const std::string& property) const { return ""; }
  void SetApplicationLanguage(const std::string& aLanguage) {}

 private:
  static inline engine::Ref<QkNativeLanguage> s_instance;
};
