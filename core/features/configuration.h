#pragma once
// Whole-configuration operations: the defaults of a new configuration, the capacity
// mode, and the completion of an image that came from a file or a radio.
#include <optional>
#include <string>
#include <string_view>

#include "core/model/radio_image.h"

namespace zid {

struct DefaultsOptions {
    bool atStartup = false;
    // At start-up: whether the model record from the settings was valid.
    bool settingsRecordValid = true;
};

// Applies every default of a new configuration to the working copy, in order.
void applyNewConfigurationDefaults(RadioImage& image, const DefaultsOptions& options = {});

// The New command on the image: keep the model record, blank, restore it, apply the
// defaults, the option-choice rule for the ID format, and take the snapshot.
void buildNewConfiguration(RadioImage& image);

// Start-up: blank, take `record` (or the default record when it is not valid), apply the
// start-up defaults, renew the band limits, take the snapshot.
void initialiseAtStartup(RadioImage& image, std::span<const std::uint8_t> record);

// Brings an image made with or without the large capacity in line with this run.
void applyCapacityMode(RadioImage& image);
// OST Name Display "On" lasts only with the large capacity: without it the capacity mode
// turns it off on every open and read.
bool keepsOstNameDisplay(const RadioImage& image);

// What the standard capacity takes from a configuration made with the larger one.
struct CapacityLoss {
    bool madeLarge = false;  // marked as made with the larger capacity
    int channels = 0;        // channels deleted: numbered above 160, or beyond the 160th
    int groups = 0;          // groups that lose channels
    int settings = 0;        // keys and OST settings that only the larger capacity offers
};
// What opening or reading `loaded` (a transfer copy) with the standard capacity takes from
// it. Worked out on a copy: nothing of `loaded` changes.
CapacityLoss standardCapacityLoss(const ImageCopy& loaded);
// The loss when `image` runs with the standard capacity and its transfer copy was made with
// the larger one (adopting it would then delete or reset what the loss counts); otherwise
// nothing.
std::optional<CapacityLoss> lossOnAdopting(const RadioImage& image);

// Repairs what an image from a file or a radio may lack.
void completeLoadedImage(RadioImage& image);

// Where a transfer copy came from: a completed radio read or an opened data file.
enum class ImageSource { Radio, DataFile };

// Adopts the transfer copy as the configuration: transfer to working, completion, capacity
// mode, band limits, name padding, snapshot; the same steps whatever the source. Returns
// the file name the configuration goes by from now on (`openedFileName` for a data file).
std::string adoptTransferCopy(RadioImage& image, ImageSource source,
                              std::string_view openedFileName = {});

// Fills the name bytes beyond the name lengths with blanks in every name record in use.
void padNames(RadioImage& image);

// The names whose text is longer than the name length of their kind (a text size of None
// is 0): padNames, and so every save, cuts them.
struct NamesCut {
    int channels = 0;
    int groups = 0;
    bool operator==(const NamesCut&) const = default;
};
NamesCut namesCutBySave(const RadioImage& image);

}  // namespace zid
