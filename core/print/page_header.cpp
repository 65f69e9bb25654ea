/*
 * Draws the page header into a PageComposition and supplies the font metrics that the body layout
 * uses. composeHeader puts the title and the date/page stamp at the top with a rule under them. If
 * the selection includes them, it then adds the model block and the embedded message lines,
 * followed by a second rule. Its return value is the y where the body begins. The stamp is passed
 * in rather than read here, so the caller decides when the time is taken.
 */
#include "core/print/page_header.h"

#include <algorithm>

#include <ctime>

#include "core/features/editor_list.h"
#include "core/model/model_tables.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid::print {

namespace {
constexpr int kModelLabelText = 99, kRangeLabelText = 100, kTitleText = 101;
constexpr int kDeckTexts[2] = {519, 520};
constexpr int kMessageLineIds[2] = {1010, 1009};
constexpr int kLabelX = 100, kBandX[2] = {400, 580};
}  // namespace

int fontHeight(FontRole role) {
    switch (role) {
        case FontRole::Title:
            return 25;
        case FontRole::Stamp:
            // 12/72 inch is about 17 hundredths.
            return 17;  // 12 points
        case FontRole::Message:
            return 19;
        default:
            return 14;
    }
}

bool fixedPitch(FontRole role) {
    return role == FontRole::Message || role == FontRole::Fixed;
}

int estimatedWidth(FontRole role, std::string_view text) {
    // A line is about 1.13 em (Courier New) to 1.15 em (Arial) high.
    const double em = fontHeight(role) / 1.14;
    // With em = height / 1.14, a Body character comes to 0.57 × 14 / 1.14 = 7 units and a Fixed
    // one to about 7.37.
    const double perCharacter = fixedPitch(role) ? 0.6 : role == FontRole::Caption ? 0.65 : 0.57;
    // Characters, not bytes: a language's letters may take two or three bytes of UTF-8.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // Rounded up, so 10 Fixed characters need 73.7 and get 74.
    return static_cast<int>(static_cast<double>(characters) * perCharacter * em + 0.999);
}

std::string printStamp() {
    const std::time_t now = std::time(nullptr);
    char text[128] = {};
    std::tm local{};
    localtime_r(&now, &local);
    // %x and %X are the locale's date and time forms.
    std::strftime(text, sizeof text, "%x %X", &local);
    return text;
}

std::string stampLine(const LanguageTexts& texts, const std::string& stamp, int pageNumber) {
    return formatText(texts, msg::kPageStamp, {stamp, pageNumber});
}

int composeHeader(const FeatureContext& context, const PrintSelection& selection,
                  const PageGeometry& g, const std::string& stamp, int pageNumber,
                  PageComposition& page) {
    const auto text = [&](int n) { return std::string(context.texts.text(n)); };
    const int h = fontHeight(FontRole::Stamp);
    page.texts.push_back({(g.left() + g.right()) / 2, g.top() + 15,
                          formatText(context.texts, msg::kPageTitle, {kProgramCaption, text(kTitleText)}),
                          FontRole::Title, Align::Centre, g.right() - g.left()});
    page.texts.push_back(
        {g.right(), g.top(), stampLine(context.texts, stamp, pageNumber), FontRole::Stamp, Align::Right, 300});
    // With h = 17 the rule lies at 80 and the next line starts at 82.
    page.rules.push_back({g.left(), g.right(), 63 + h});
    int y = 65 + h;
    const auto put = [&](int x, int top, std::string s, FontRole font, int width) {
        page.texts.push_back({x, top, std::move(s), font, Align::Left, width});
    };
    if (selection.has(section::kModel)) {
        const int bands = hasSecondBand(context.image) ? 2 : 1;
        const auto valueWidth = [&](int b) {
            // A band's value stops 10 before the next band (580 - 400 - 10 = 170), and the last
            // band runs to the right edge.
            return b + 1 < bands ? kBandX[b + 1] - kBandX[b] - 10 : g.right() - kBandX[b];
        };
        // With two bands, a line of deck names comes first, over the band columns.
        if (bands == 2) {
            for (int b = 0; b < 2; ++b)
                put(kBandX[b], y, text(kDeckTexts[b]), FontRole::Stamp, valueWidth(b));
            y += h + 3;
        }
        put(kLabelX, y, text(kModelLabelText), FontRole::Stamp, kBandX[0] - kLabelX - 10);
        for (int b = 0; b < bands; ++b)
            put(kBandX[b], y, modelAndBandText(context.image, b), FontRole::Stamp, valueWidth(b));
        y += h + 3;
        put(kLabelX, y, text(kRangeLabelText), FontRole::Stamp, kBandX[0] - kLabelX - 10);
        for (int b = 0; b < bands; ++b) {
            const auto type = typeIndex(context.image, b);
            put(kBandX[b], y, type ? typeText(*type) : std::string(), FontRole::Stamp,
                valueWidth(b));
        }
        y += h + 3;
    }
    if (selection.has(section::kEmbeddedMessage)) {
        const int m = fontHeight(FontRole::Message);
        put(kLabelX, y, text(167), FontRole::Stamp, kBandX[0] - kLabelX - 10);
        // The lines as the message's own window shows them, once that window's table exists.
        const FeatureViewTable* view = featureView(command::kEmbeddedMessage);
        for (const int id : kMessageLineIds) {
            // Without the view or the row, the line is left empty but still takes its height.
            const FeatureRow* row = view ? findRow(*view, id) : nullptr;
            put(kBandX[0], y, row ? row->text(context) : std::string(), FontRole::Message,
                g.right() - kBandX[0]);
            y += m + 3;
        }
    }
    y += 2;
    page.rules.push_back({g.left(), g.right(), y});
    // For example, with one band and the model only, y goes 82, 102, 122, then 124 for the rule,
    // and the body starts at 136.
    return y + 12;
}

}  // namespace zid::print
