/*
 * Draws the program's icons at run time with QPainter on 32-pixel transparent pixmaps. canvas
 * gives each icon its blank square. sheet draws an editor window's page: a white rounded sheet
 * with a coloured title band, and either a grid or rows of form lines. editorIcon picks the colour
 * and the grid or form style by command. The printer is drawn only as the fallback for the desktop
 * theme's icon.
 */
#include "app/app_icons.h"

#include <QPainter>
#include <QPixmap>

#include "app/editor_registry.h"

namespace zid::gui {

namespace {

// Edge length of every icon; the drawing coordinates below, which reach 30, assume it.
constexpr int kSize = 32;

QPixmap canvas() {
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap's contents are undefined, so it is cleared first; otherwise the corners
    // outside the rounded shapes would not be see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A sheet in the window's colour with what the window shows drawn on it: a grid for the
// lists, lines with boxes for the forms.
QIcon sheet(QColor colour, bool grid) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 2, 26, 28), 3, 3);
    // The title band sits one pixel inside the sheet's frame, which spans 3 to 29 across.
    p.fillRect(QRectF(4, 3, 24, 6), colour);
    p.setPen(QPen(colour.darker(130), 1.2));
    if (grid) {
        // A grid of four rows at y 14, 18, 22 and 26, crossed by one column line at x 12.
        for (int y = 14; y <= 26; y += 4) p.drawLine(6, y, 26, y);
        p.drawLine(12, 11, 12, 27);
    } else {
        // Three form rows at y 13, 19 and 25, each a label line from x 6 to 16 and a 7-by-4 box
        // centred on the line to its right.
        for (int y = 13; y <= 25; y += 6) {
            p.drawLine(6, y, 16, y);
            p.drawRect(QRectF(19, y - 2, 7, 4));
        }
    }
    return QIcon(pixmap);
}

}  // namespace

QIcon programIcon() {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 24, 30), 1.5));
    p.drawLine(22, 8, 26, 1);  // antenna
    p.setBrush(QColor(48, 52, 60));
    p.drawRoundedRect(QRectF(4, 8, 24, 21), 4, 4);
    p.setBrush(QColor(130, 200, 130));
    p.drawRect(QRectF(8, 12, 16, 6));
    p.setBrush(QColor(200, 200, 206));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(8 + i * 6, 21, 4, 4));
    return QIcon(pixmap);
}

QIcon editorIcon(int command) {
    switch (command) {
        case cmd::kChannelInformation:
            return sheet(QColor(40, 110, 200), true);
        case cmd::kKeyAssignment:
            return sheet(QColor(200, 60, 60), true);
        case cmd::kChannelEdit:
            return sheet(QColor(40, 110, 200), false);
        case cmd::kGroupEdit:
            return sheet(QColor(30, 150, 150), false);
        case cmd::kScanInformation:
            return sheet(QColor(220, 140, 20), false);
        case cmd::kOptionalFeatures:
            return sheet(QColor(60, 150, 60), false);
        // Any command not listed above gets a purple form sheet. The two blue icons are told apart
        // only by grid or form.
        default:
            return sheet(QColor(120, 100, 170), false);
    }
}

QIcon printerIcon() {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 48), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));  // paper in
    p.setBrush(QColor(90, 96, 110));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));  // paper out
    p.drawLine(12, 23, 20, 23);
    p.drawLine(12, 26, 18, 26);
    // QIcon::fromTheme returns the drawn printer when the theme has no document-print icon.
    return QIcon::fromTheme("document-print", QIcon(pixmap));
}

}  // namespace zid::gui
