#pragma once
// The group edit form: name, time-out timer with its pre-alert, rekey and reset times,
// signalling and Group Add, as stored in the 8-byte group record.
#include <string>
#include <string_view>

#include "model/radio_image.h"

namespace zid {

class LanguageTexts;

namespace groupfield {
inline constexpr int kName = 0, kTimeOut = 1, kPreAlert = 2, kRekey = 3, kReset = 4,
                     kSignalling = 5, kGroupAdd = 6;
}

class GroupFields {
  public:
    GroupFields(RadioImage& image, const LanguageTexts& texts) : image_(image), texts_(texts) {}

    std::string text(int g, int f) const;
    // The character class and text limit of a field's edit (0 for the list and check box).
    static int filterOf(int f);
    int maxLength(int f) const;
    // Applies a typed value and returns what the field shows afterwards.
    std::string apply(int g, int f, std::string_view typed);
    void setSignalling(int g, int value);
    void setGroupAdd(int g, bool on);
    bool groupAdd(int g) const;
    // Spin steps on the stored values.
    void step(int g, int f, bool up);

  private:
    RadioImage& image_;
    const LanguageTexts& texts_;
};

}  // namespace zid
