#include "render/page_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <map>

namespace zid::render {

namespace {

// The role's height is the height of a whole line of the font, ascent to descent, as the
// page was composed; Qt's pixel size is the smaller em.
QFont fontFor(print::FontRole role, double dotsPerUnit) {
    using print::FontRole;
    QFont font(print::fixedPitch(role) ? QStringLiteral("Courier New") : QStringLiteral("Arial"));
    font.setStyleHint(print::fixedPitch(role) ? QFont::TypeWriter : QFont::SansSerif);
    font.setItalic(role == FontRole::Title);
    font.setBold(role == FontRole::Caption);
    // The em of a line one pixel high, measured once per role for the run of the program.
    static std::map<print::FontRole, double> emPerLine;
    auto em = emPerLine.find(role);
    if (em == emPerLine.end()) {
        constexpr int kProbe = 100;
        font.setPixelSize(kProbe);
        em = emPerLine.emplace(role, kProbe / QFontMetricsF(font).height()).first;
    }
    font.setPixelSize(std::max(1, qRound(print::fontHeight(role) * dotsPerUnit * em->second)));
    return font;
}

}  // namespace

void paintPage(QPainter& painter, const print::PageComposition& page, double dpiX, double dpiY) {
    const double sx = dpiX / 100.0, sy = dpiY / 100.0;
    painter.save();
    painter.setPen(QPen(Qt::black, std::max(1.0, sy)));
    for (const print::Rule& rule : page.rules)
        painter.drawLine(QPointF(rule.x1 * sx, rule.y * sy), QPointF(rule.x2 * sx, rule.y * sy));
    // Fonts and their metrics once per page, not per text.
    std::map<print::FontRole, std::pair<QFont, QFontMetrics>> fonts;
    const print::FontRole* current = nullptr;
    for (const print::TextRun& run : page.texts) {
        auto font = fonts.find(run.font);
        if (font == fonts.end()) {
            const QFont made = fontFor(run.font, sy);
            font = fonts.emplace(run.font, std::pair{made, QFontMetrics(made, painter.device())})
                       .first;
        }
        if (!current || *current != run.font) painter.setFont(font->second.first);
        current = &font->first;
        const QFontMetrics& metrics = font->second.second;
        const double width = run.width * sx;
        double left = run.x * sx;
        Qt::Alignment align = Qt::AlignLeft;
        if (run.align == print::Align::Right) {
            left -= width;
            align = Qt::AlignRight;
        } else if (run.align == print::Align::Centre) {
            left -= width / 2;
            align = Qt::AlignHCenter;
        }
        const QString text = metrics.elidedText(QString::fromStdString(run.text), Qt::ElideRight,
                                                static_cast<int>(width));
        painter.drawText(QRectF(left, run.y * sy, width, metrics.height()),
                         align | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    painter.restore();
}

print::PageGeometry pageGeometry(const QPageLayout& layout) {
    const QSizeF inches = layout.fullRect(QPageLayout::Inch).size();
    return {qRound(inches.width() * 100), qRound(inches.height() * 100)};
}

}  // namespace zid::render
