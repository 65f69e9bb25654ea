#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "features/configuration.h"

namespace zid::test {

ModelRecordBytes record(std::string_view code, int type1, std::uint8_t config, int type2,
                        std::uint8_t option1, std::uint8_t option2) {
    ModelRecordBytes r{};
    for (std::size_t i = 0; i < 5; ++i) r[i] = static_cast<std::uint8_t>(code[i]);
    r[5] = static_cast<std::uint8_t>(type1);
    r[6] = option1;
    r[7] = config;
    r[8] = static_cast<std::uint8_t>(type2);
    r[9] = option2;
    return r;
}

void makeNew(RadioImage& image, const ModelRecordBytes& r) {
    setModelRecord(image, r);
    buildNewConfiguration(image);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zid-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zid::test
