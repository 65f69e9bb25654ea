#include "sim_setup.h"

#include "features/configuration.h"
#include "files/data_file.h"

namespace zid::sim {

std::unique_ptr<SimRadio> radioFromRecord(const ModelRecordBytes& record, SimOptions options) {
    RadioImage image;
    setModelRecord(image, record);
    buildNewConfiguration(image);
    image.stampVersion();
    auto radio = std::make_unique<SimRadio>(record, std::move(options));
    radio->load(image.working());
    return radio;
}

std::unique_ptr<SimRadio> radioFromFile(const std::string& path, SimOptions options,
                                        std::string* error) {
    RadioImage image;
    LoadReport report;
    if (loadDataFile(image, path, &report) != LoadResult::Loaded) {
        if (error) *error = report.problem;
        return nullptr;
    }
    auto radio =
        std::make_unique<SimRadio>(currentModelRecordOf(image.transfer()), std::move(options));
    radio->load(image.transfer());
    return radio;
}

}  // namespace zid::sim
