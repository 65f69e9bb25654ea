#pragma once
// The grid's Copy, Paste and Delete of whole channel rows: one buffer for the program.
#include <array>
#include <cstdint>
#include <vector>

#include "core/channels/channel_store.h"

namespace zid {

class RowBuffer {
  public:
    struct Entry {
        bool exists = false;
        std::array<std::uint8_t, 16> record{};
        std::array<std::uint8_t, 16> name{};
    };

    // Rows are 0-based channel indexes, first..last inclusive.
    void copy(const RadioImage& image, int g, int first, int last);
    // Pastes from row `first` on (count = selected rows, or 0 for as many as the buffer
    // holds); false when no record was free (the paste stopped there).
    bool paste(RadioImage& image, int g, int first, int count = 0) const;
    static void remove(RadioImage& image, int g, int first, int last);

    bool valid() const { return valid_; }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
    bool valid_ = false;
};

}  // namespace zid
