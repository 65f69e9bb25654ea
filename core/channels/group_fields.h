#pragma once
// The group edit form: name, time-out timer with its pre-alert, rekey and reset times,
// signalling and Group Add, as stored in the 8-byte group record.
#include <string>
#include <string_view>

#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

// In form order; the times run from TimeOut to Reset.
enum class GroupField { Name, TimeOut, PreAlert, Rekey, Reset, Signalling, GroupAdd };
inline constexpr GroupField kGroupFields[] = {
    GroupField::Name,  GroupField::TimeOut,    GroupField::PreAlert, GroupField::Rekey,
    GroupField::Reset, GroupField::Signalling, GroupField::GroupAdd};

// The language text of a field's label in the group edit form.
inline constexpr int kGroupFieldLabels[] = {360, 361, 362, 363, 364, 365, 351};
inline int groupFieldLabel(GroupField f) {
    return kGroupFieldLabels[static_cast<int>(f)];
}

class GroupFields {
  public:
    GroupFields(RadioImage& image, const LanguageTexts& texts) : image_(image), texts_(texts) {}

    std::string text(int g, GroupField f) const;
    // The character class and text limit of a field's edit (0 for the list and check box).
    static int filterOf(GroupField f);
    int maxLength(GroupField f) const;
    // Applies a typed value and returns what the field shows afterwards.
    std::string apply(int g, GroupField f, std::string_view typed);
    void setSignalling(int g, int value);
    void setGroupAdd(int g, bool on);
    bool groupAdd(int g) const;
    // Spin steps on the stored values.
    void step(int g, GroupField f, bool up);

  private:
    RadioImage& image_;
    const LanguageTexts& texts_;
};

}  // namespace zid
