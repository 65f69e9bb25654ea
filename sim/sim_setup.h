#pragma once
// Builds a simulated radio from what its users give: a model record or a data file.
#include <memory>
#include <string>

#include "sim/sim_radio.h"

namespace zid::sim {

// A radio holding a new configuration of `record` (identification = record).
std::unique_ptr<SimRadio> radioFromRecord(const ModelRecordBytes& record, SimOptions options);
// Fills a new configuration with a few groups of named channels with tones, through the
// same channel and group rules as the windows; frequencies lie in band 1 of the model.
void addSampleConfiguration(RadioImage& image);
// The radio behind the port "sim" when nothing else is asked for: a new configuration of
// `record` holding the sample, so that a first read shows something.
std::unique_ptr<SimRadio> sampleRadio(const ModelRecordBytes& record, SimOptions options);
// A radio holding a data file's configuration; nullptr with a reason when the file is unusable.
std::unique_ptr<SimRadio> radioFromFile(const std::string& path, SimOptions options,
                                        std::string* error);

}  // namespace zid::sim
