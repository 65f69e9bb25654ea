/*
 * Lays out the Channel Information pages. packChannelPages splits the channels of each group in
 * use into pages by count alone. channelPageLines turns one such page into BodyLines: on a group's
 * first page, a caption and the group's fields, then for each channel a gap, a caption and its CSV
 * column values. Both the group fields and the channel values go through appendPairs, which sets
 * label/value pairs two to a line in the two halves of the body.
 */
#include "core/print/channel_pages.h"

#include <algorithm>

#include "core/channels/channel_fields.h"
#include "core/channels/channel_store.h"
#include "core/channels/csv_columns.h"
#include "core/channels/group_fields.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid::print {

namespace {
constexpr int kRowHeight = 18, kBlockGap = 8;

// Label/value pairs two to a line.
void appendPairs(const std::vector<std::pair<std::string, std::string>>& pairs,
                 const PageGeometry& g, BodyLines& lines) {
    // Half the body width, where each pair's column starts: 353 on portrait Letter.
    const int half = (g.right() - kBodyLeft) / 2;
    // Labels longer than their column (a language with longer words) take room from the
    // values as long as every value still fits.
    int labelNeed = 0, valueNeed = 0;
    for (const auto& [label, value] : pairs) {
        labelNeed = std::max(labelNeed, estimatedWidth(FontRole::Body, label) + 10);
        valueNeed = std::max(valueNeed, estimatedWidth(FontRole::Body, value.empty() ? kNoContent : value) + 25);
    }
    // The label width is at least 11/20 of the half (194 of 353), and grows up to labelNeed while
    // the widest value still fits. With labelNeed 250 and valueNeed 80 it is 250. With valueNeed
    // 200 the cap is 153, so the floor of 194 wins.
    const int labelWidth = std::max(half * 11 / 20, std::min(labelNeed, half - valueNeed));
    // An odd count leaves one pair alone on the last line.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        BodyLine line{kRowHeight, {}};
        for (std::size_t k = i; k < std::min(i + 2, pairs.size()); ++k) {
            const int x = kBodyLeft + 20 + static_cast<int>(k - i) * half;
            const auto& [label, value] = pairs[k];
            line.runs.push_back({x, 0, label, FontRole::Body, Align::Left, labelWidth - 10});
            line.runs.push_back({x + labelWidth, 0, value.empty() ? std::string(kNoContent) : value,
                                 FontRole::Body, Align::Left, half - labelWidth - 25});
        }
        lines.push_back(std::move(line));
    }
}
}  // namespace

std::vector<ChannelPage> packChannelPages(const RadioImage& image, int first, int last,
                                          bool landscape) {
    const ChannelStore store = ChannelStore::reader(image);
    const std::size_t firstFull = landscape ? 1 : 2, nextFull = landscape ? 2 : 3;
    std::vector<ChannelPage> pages;
    // The 1-based first..last becomes a zero-based g, with a first below 1 counted as 1 and last
    // capped at the group count.
    for (int g = std::max(first, 1) - 1; g < std::min(last, layout::kGroupCount); ++g) {
        if (!store.groupInUse(g)) continue;
        ChannelPage page{true, g, {}};
        for (const int c : store.channelIndexes(g)) {
            page.channels.push_back(c);
            // A full page is stored and a continuation page for the same group is started. A group
            // in use with no channels gives no page.
            if (page.channels.size() == (page.firstOfGroup ? firstFull : nextFull)) {
                pages.push_back(page);
                page = ChannelPage{false, g, {}};
            }
        }
        if (!page.channels.empty()) pages.push_back(page);
    }
    return pages;
}

BodyLines channelPageLines(FeatureContext& context, const ChannelPage& page,
                           const PageGeometry& g) {
    const auto text = [&](int n) { return std::string(context.texts.text(n)); };
    // Made 1-based for the captions.
    const long long groupNumber = page.group + 1;
    BodyLines lines;
    if (page.firstOfGroup) {
        lines.push_back(captionLine(formatText(
            context.texts, msg::kPageCaption,
            {text(256), formatText(context.texts, msg::kGroupNumber, {groupNumber})})));
        const GroupFields fields(context.image, context.texts);
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const GroupField f : kGroupFields)
            pairs.emplace_back(text(groupFieldLabel(f)), fields.text(page.group, f));
        appendPairs(pairs, g, lines);
    }
    ChannelFields fields(context.image, context.texts);
    for (const int c : page.channels) {
        lines.push_back({kBlockGap, {}});
        lines.push_back(
            captionLine(formatText(context.texts, msg::kGroupChannel, {groupNumber, c + 1LL})));
        CsvChannel channel{context.image, fields, context.texts, page.group, c};
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const CsvColumn& column : csvColumns())
            if (column.role != CsvRole::Group && column.role != CsvRole::Channel)
                pairs.emplace_back(text(column.headerText), column.text(channel));
        appendPairs(pairs, g, lines);
    }
    return lines;
}

}  // namespace zid::print
