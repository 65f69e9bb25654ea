#include "core/features/model_info.h"

#include <algorithm>

#include "core/areas/function_ports.h"
#include "core/areas/key_defaults.h"
#include "core/features/configuration.h"
#include "core/model/model_tables.h"
#include "core/model/records.h"

namespace zid {

using namespace layout;

ModelInfoState readModelInfo(const RadioImage& image) {
    ModelInfoState s;
    s.secondHead = hasSecondHead(image);
    s.head1Type = headIsType1(image, 0) ? 1 : 0;
    s.head2Type = headIsType1(image, 1) ? 1 : 0;
    s.secondBand = hasSecondBand(image);
    s.model1 = findModel(image).value_or(kVhf);
    s.type1 = typeIndex(image, 0);
    s.type2 = typeIndex(image, 1);
    s.model2 = s.type2 ? frequencyTypeTable()[static_cast<std::size_t>(*s.type2)].family : kUhf;
    s.option1 = optionChoice(image, 0);
    s.option2 = optionChoice(image, 1);
    return s;
}

void chooseSecondBand(ModelInfoState& s, bool on) {
    s.secondBand = on;
    if (!on) return;
    if (s.model2 == s.model1) {
        s.type2.reset();
        s.model2 = s.model1 == kUhf ? kVhf : kUhf;
    }
    if (!s.type2 || frequencyTypeTable()[static_cast<std::size_t>(*s.type2)].family != s.model2)
        s.type2 = defaultTypeIndex(s.model2);
}

void chooseModel(ModelInfoState& s, int band, int model) {
    if (band == 0) {
        s.model1 = model;
        s.type1 = defaultTypeIndex(model);
    } else {
        s.model2 = model;
        s.type2 = defaultTypeIndex(model);
    }
}

ModelChange collectModelChange(const RadioImage& image, const ModelInfoState& s) {
    const ModelInfoState now = readModelInfo(image);
    ModelChange change;
    const bool headChange = s.secondHead != now.secondHead || s.head1Type != now.head1Type ||
                            (s.secondHead && s.head2Type != now.head2Type);
    if (s.model1 != now.model1 || s.secondBand != now.secondBand ||
        (s.secondBand && s.model2 != now.model2)) {
        change.texts.push_back(219);
        change.changeClass = headChange ? 10 : 2;
    } else if (headChange) {
        change.texts.push_back(242);
        change.changeClass = 4;
    }
    const bool secondHeadInvolved = headChange && (s.secondHead || now.secondHead);
    const bool type2Differs = s.secondBand && s.type2 != now.type2;
    if (secondHeadInvolved || type2Differs) {
        change.texts.push_back(226);
        change.changeClass |= 8;
    }
    return change;
}

namespace {

void setBit(std::uint8_t& byte, std::uint8_t bit, bool on) {
    byte = static_cast<std::uint8_t>(on ? (byte | bit) : (byte & ~bit));
}

// Writes the model, bands, types and heads into the record.
void writeRecord(RadioImage& image, const ModelInfoState& s) {
    setModel(image, s.model1);
    if (s.type1) setBand1Type(image, frequencyTypeTable()[static_cast<std::size_t>(*s.type1)].code);
    std::uint8_t& config = image.mainByte(kModelRecord + model::kConfig);
    setBit(config, model::kSecondBand, s.secondBand);
    setBit(config, model::kSecondHead, s.secondHead);
    setBit(config, model::kHead1Type1, s.head1Type == 1);
    setBit(config, model::kHead2Type1, s.secondHead && s.head2Type == 1);
    setBand2Type(image, s.secondBand && s.type2
                            ? frequencyTypeTable()[static_cast<std::size_t>(*s.type2)].code
                            : 0xFF);
}

}  // namespace

void applyModelChange(RadioImage& image, const ModelInfoState& s, int changeClass) {
    const ModelInfoState before = readModelInfo(image);
    const bool unsavedBefore = image.isModified();
    const bool wideBefore =
        headIsType1(image, 0) || (hasSecondHead(image) && headIsType1(image, 1));
    // The record is written first, so that a re-initialisation makes the defaults of the new
    // model (test frequencies of its type, keys of its heads), not of the old one.
    writeRecord(image, s);
    if (changeClass & 2) {
        const ModelRecordBytes record = currentModelRecord(image);
        image.blank();
        setModelRecord(image, record);
        applyNewConfigurationDefaults(image);
    }
    const bool wideAfter = headIsType1(image, 0) || (s.secondHead && headIsType1(image, 1));
    if (wideAfter != wideBefore) {
        image.mainByte(kCommon + common::kChannelNameLength) = wideAfter ? 14 : 8;
        image.mainByte(kCommon + common::kGroupNameLength) = 0;
    }
    if (s.secondHead != before.secondHead) {
        if (s.secondHead) {
            for (int key = 0; key < keyport::kKeysPerHead; ++key)
                image.mainByte(panelKeyOffset(1, key)) = keyDefault(image, 1, key);
            KeyPortArea(image).knob(1) = 0;
        } else {
            resetKeysHolding(image, {20, 27});
        }
    }
    if (changeClass == 4) clearFunctionPorts(image);
    // The lines of a head that goes go with it, so that no function is left on a port that
    // no longer exists (and looks assigned to the pre-write check).
    if (before.secondHead && !s.secondHead) releaseUnitPorts(image, kSecondHeadUnit);
    if (changeClass & 8) {
        for (int head = 0; head < (s.secondHead ? 2 : 1); ++head)
            for (int key = 0; key < 4; ++key)
                image.mainByte(panelKeyOffset(head, key)) = keyDefault(image, head, key);
    }
    // ID Format follows option choice 2 coming or going.
    const bool hadTwo = before.option1 == 2 || (before.secondBand && before.option2 == 2);
    const bool hasTwo = s.option1 == 2 || (s.secondBand && s.option2 == 2);
    std::uint8_t& idFormat = image.mainByte(kCommon + common::kIdFormat);
    if (hasTwo && !hadTwo) idFormat = 2;
    if (!hasTwo && idFormat == 2) idFormat = 0;
    setOptionChoice(image, 0, s.option1);
    if (s.secondBand) setOptionChoice(image, 1, s.option2);
    // Functions the new set-up no longer has leave the keys.
    if (!s.secondHead) resetKeysHolding(image, {20, 27});
    if (!s.secondBand) resetKeysHolding(image, {21});
    if (s.option1 != 1 && !(s.secondBand && s.option2 == 1)) resetKeysHolding(image, {24});
    const int maxText = (headIsType1(image, 0) || (s.secondHead && headIsType1(image, 1))) ? 14 : 8;
    for (std::size_t at : {common::kChannelNameLength, common::kGroupNameLength}) {
        std::uint8_t& length = image.mainByte(kCommon + at);
        if (length != 0xFF && length > maxText) length = static_cast<std::uint8_t>(maxText);
    }
    setupBandLimits(image);
    applyCapacityMode(image);
    // A re-initialised configuration has nothing left to save; otherwise edits made before
    // the dialog stay unsaved (closing must still ask), and a saved one stays saved.
    if ((changeClass & 2) || !unsavedBefore) image.takeSnapshot();
}

}  // namespace zid
