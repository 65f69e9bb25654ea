#pragma once
// Builds a simulated radio from what its users give: a model record or a data file.
#include <memory>
#include <string>

#include "sim_radio.h"

namespace zid::sim {

// A radio holding a new configuration of `record` (identification = record).
std::unique_ptr<SimRadio> radioFromRecord(const ModelRecordBytes& record, SimOptions options);
// A radio holding a data file's configuration; nullptr with a reason when the file is unusable.
std::unique_ptr<SimRadio> radioFromFile(const std::string& path, SimOptions options,
                                        std::string* error);

}  // namespace zid::sim
