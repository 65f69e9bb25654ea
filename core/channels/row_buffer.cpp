/*
 * Keeps a copy of channel rows from one group so they can be pasted into any group. copy records
 * whether each row holds a channel, along with its 16-byte record and 16-byte name. paste replays
 * these through a ChannelStore and deletes channels where the copied row was empty. paste does
 * nothing until copy has run.
 */
#include "core/channels/row_buffer.h"

#include <algorithm>

namespace zid {

void RowBuffer::copy(const RadioImage& image, int g, int first, int last) {
    const ChannelStore store = ChannelStore::reader(image);
    entries_.clear();
    for (int c = first; c <= last; ++c) {
        Entry e;
        // Rows without a channel are kept as empty entries so paste clears those positions.
        e.exists = store.channelExists(g, c);
        if (e.exists) {
            const int id = store.findChannel(g, c);
            std::copy_n(image.channelRecord(id).begin(), 16, e.record.begin());
            std::copy_n(image.channelName(id).begin(), 16, e.name.begin());
        }
        entries_.push_back(e);
    }
    valid_ = true;
}

bool RowBuffer::paste(RadioImage& image, int g, int first, int count) const {
    // With nothing copied, paste changes nothing and reports success.
    if (!valid_) return true;
    ChannelStore store(image);
    // A count of 0 pastes the whole buffer; any count is also limited by the buffer size and by
    // maxChannelNumber.
    const int rows = count > 0 ? count : static_cast<int>(entries_.size());
    const int highest = image.limits().maxChannelNumber;
    for (int i = 0; i < rows && i < static_cast<int>(entries_.size()) && first + i < highest; ++i) {
        const int c = first + i;
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (!e.exists) {
            if (store.findSlot(g, c) >= 0) store.deleteChannel(g, c);
            continue;
        }
        const int id = store.replaceChannel(g, c);
        // A negative id means no record was free; rows pasted before this one stay.
        if (id < 0) return false;
        std::copy(e.record.begin(), e.record.end(), image.channelRecord(id).begin());
        std::copy(e.name.begin(), e.name.end(), image.channelName(id).begin());
    }
    return true;
}

void RowBuffer::remove(RadioImage& image, int g, int first, int last) {
    ChannelStore store(image);
    for (int c = first; c <= last; ++c)
        if (store.findSlot(g, c) >= 0) store.deleteChannel(g, c);
}

}  // namespace zid
