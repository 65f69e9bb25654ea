/*
 * Builds the Embedded Message form: a single page with two fixed-pitch edit rows over two
 * consecutive text fields, each kEmbeddedLineSize bytes long. The first field starts at
 * kEmbeddedMessage in the image's main area and the second follows straight after it.
 */
#include "core/features/embedded_message.h"

#include "core/features/editor_list.h"
#include "core/features/row_builders.h"
#include "core/grid/char_filter.h"
#include "core/model/text_field.h"

namespace zid {

using namespace layout;

namespace {

constexpr int kHelp = 45;
constexpr int kCaption = 167;

// A line of the message; the second has no label of its own.
struct LineFields {
    int label = 0;
    int id = 0;
    std::size_t offset = 0;
};
FeatureRow line(const LineFields& f) {
    const int labelText = f.label, id = f.id;
    const std::size_t offset = f.offset;
    FeatureRow r;
    // A label control id is derived only when there is a label text, for example value id 1010
    // gives label id 1110. The second line passes no label, so it gets 0.
    r.labelId = labelText ? id + 100 : 0;
    r.valueId = id;
    r.labelText = labelText;
    r.kind = RowKind::Edit;
    r.filter = filter::kAll;
    r.fixedPitch = true;
    r.maxLength = rowbuild::fixedLength(static_cast<int>(kEmbeddedLineSize));
    r.help = kHelp;
    r.text = [offset](const FeatureContext& c) {
        return readTextField(c.image.mainSpan(offset, kEmbeddedLineSize), kEmbeddedLineSize);
    };
    // Every text is accepted; writeTextField decides how it fills the field.
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        writeTextField(c.image.mainSpan(offset, kEmbeddedLineSize), t);
        return CommitOutcome{};
    };
    return r;
}

}  // namespace

FeatureViewTable embeddedMessageTable() {
    FeaturePage page{kCaption, {}};
    page.rows.push_back(line({.label = kCaption, .id = 1010, .offset = kEmbeddedMessage}));
    page.rows.push_back(
        line({.label = 0, .id = 1009, .offset = kEmbeddedMessage + kEmbeddedLineSize}));
    // Both lines are shown again from the image after either is stored.
    page.rows[0].dependents = page.rows[1].dependents = {1010, 1009};
    return FeatureViewTable{command::kEmbeddedMessage, kCaption, kHelp, {page}};
}

}  // namespace zid
