#pragma once
// Channel Information on paper: the channels of each group packed onto pages, the group's
// fields on its first page, each channel's fields as its windows show them.
#include <vector>

#include "core/print/body_lines.h"

namespace zid::print {

struct ChannelPage {
    bool firstOfGroup = true;
    int group = 0;              // zero-based
    std::vector<int> channels;  // zero-based channel numbers, in slot order
};

// Groups first..last (1-based, as the range edits hold them) that have channels; a group's
// first page takes 2 channels in portrait and 1 in landscape, its further pages 3 and 2.
std::vector<ChannelPage> packChannelPages(const RadioImage& image, int first, int last,
                                          bool landscape);

BodyLines channelPageLines(FeatureContext& context, const ChannelPage& page, const PageGeometry& g);

}  // namespace zid::print
