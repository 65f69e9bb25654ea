#pragma once
// A model record as text: the 20 hexadecimal digits that the command lines take and show.
#include <optional>
#include <string>
#include <string_view>

#include "core/model/model_tables.h"

namespace zid {

// 20 hexadecimal digits (either case) -> 10 bytes; nothing for any other text.
std::optional<ModelRecordBytes> parseHexRecord(std::string_view text);
// 10 bytes -> 20 upper-case hexadecimal digits.
std::string hexRecord(const ModelRecordBytes& record);

}  // namespace zid
