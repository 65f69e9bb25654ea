/*
 * Draws the program's icons on a transparent 32-pixel canvas with QPainter. Editor windows get a
 * sheet whose colour and drawing depend on the command. standardIcon hands seven of the Fusion
 * style's standard pixmaps to an engine that loads each size of the style's image files only on
 * first use; every other case is passed straight to the style. The printer icon prefers the
 * desktop theme's icon and uses the drawn one only as a fallback.
 */
#include "gui/shell/app_icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPaintDevice>
#include <QPixmap>

#include "gui/services/editor_registry.h"

namespace zid::gui {

namespace {

// Every drawn icon is this square, and all coordinates below assume a 32 by 32 canvas.
constexpr int kSize = 32;

QPixmap canvas() {
    QPixmap pixmap(kSize, kSize);
    // Starts transparent, so the area outside the rounded shapes shows whatever lies behind the
    // icon.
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
    // A strip one pixel inside the border, along the top of the sheet, takes the window colour at
    // full strength.
    p.fillRect(QRectF(4, 3, 24, 6), colour);
    p.setPen(QPen(colour.darker(130), 1.2));
    if (grid) {
        // Grid: four rows at y 14, 18, 22 and 26, crossed by one column line at x 12.
        for (int y = 14; y <= 26; y += 4) p.drawLine(6, y, 26, y);
        p.drawLine(12, 11, 12, 27);
    } else {
        // Form: rows at y 13, 19 and 25, each a short line on the left with a 7 by 4 box on the
        // right.
        for (int y = 13; y <= 25; y += 6) {
            p.drawLine(6, y, 16, y);
            p.drawRect(QRectF(19, y - 2, 7, 4));
        }
    }
    return QIcon(pixmap);
}

// The style's image files of one icon, 16, 32 and 128 pixels square, each read when first
// drawn. A size is chosen as the style's own icon chooses among its images: the smallest
// at least as large as asked for, else the largest.
class DeferredFileIcon : public QIconEngine {
public:
    explicit DeferredFileIcon(QString stem) : stem_(std::move(stem)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return image(size).pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return image(size).actualSize(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Asks for device pixels. A 16-pixel rect on a screen with ratio 2 requests 32 by 32, so
        // the 32-pixel file is used. Without a paint device the ratio is 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        painter->drawPixmap(rect, drawn);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kSides) sizes << QSize(side, side);
        return sizes;
    }
    QString key() const override { return QStringLiteral("DeferredFileIcon"); }
    QIconEngine* clone() const override { return new DeferredFileIcon(*this); }

    static constexpr int kSides[] = {16, 32, 128};

private:
    QIcon& image(const QSize& size) {
        // Compares areas in 64 bits, so any request is matched by pixel count. A 20x20 request
        // wants 400; the first side whose square reaches that is 32 (1024), index 1. A 200x200
        // request exceeds 128 squared and keeps the default, the last index.
        const qint64 wanted = qint64(size.width()) * size.height();
        std::size_t chosen = std::size(kSides) - 1;
        for (std::size_t i = 0; i < std::size(kSides); ++i)
            if (qint64(kSides[i]) * kSides[i] >= wanted) {
                chosen = i;
                break;
            }
        QIcon& icon = images_[chosen];
        // An empty slot is filled from its own file, for example stem + "32.png". Later requests
        // for that size reuse the slot.
        if (icon.isNull())
            icon.addFile(stem_ + QString::number(kSides[chosen]) + ".png",
                         QSize(kSides[chosen], kSides[chosen]));
        return icon;
    }

    QString stem_;
    // One lazily filled slot per entry of kSides, indexed as image chooses.
    QIcon images_[std::size(kSides)];
};

}  // namespace

QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap which) {
    // Only these seven pixmaps map to file stems; a request for any other pixmap falls through to
    // the style.
    const std::pair<QStyle::StandardPixmap, const char*> files[] = {
        {QStyle::SP_FileIcon, "file-"},
        {QStyle::SP_DialogOpenButton, "standardbutton-open-"},
        {QStyle::SP_DialogSaveButton, "standardbutton-save-"},
        {QStyle::SP_ArrowDown, "down-"},
        {QStyle::SP_ArrowUp, "up-"},
        {QStyle::SP_ArrowBack, "left-"},
        {QStyle::SP_ArrowForward, "right-"}};
    // Only where the style is known to take these icons from its own files: a desktop icon
    // theme, another style or a right-to-left layout gets the style's icon as it is.
    const bool ownFiles = style->name().compare("fusion", Qt::CaseInsensitive) == 0 &&
                          QIcon::themeName().isEmpty() &&
                          QGuiApplication::layoutDirection() == Qt::LeftToRight;
    // The Qt resource folder the engine reads from. A stem is used only if its 16-pixel file
    // exists there, so a missing resource falls back to the style's icon.
    const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    for (const auto& [pixmap, stem] : files)
        if (ownFiles && pixmap == which && QFile::exists(folder + stem + "16.png"))
            return QIcon(new DeferredFileIcon(folder + stem));
    return style->standardIcon(which);
}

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
    // Three circles of 4 pixels, at x 8, 14 and 20.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(8 + i * 6, 21, 4, 4));
    return QIcon(pixmap);
}

QIcon editorIcon(int command) {
    // Each listed command gets its own colour and drawing; any other command gets a form sheet in
    // a fallback colour.
    switch (command) {
        case cmd::kChannelInformation:
            // Channel information and channel edit share this blue and differ only by grid versus
            // form.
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
    // When the theme has no print icon, fromTheme returns the drawn pixmap.
    return QIcon::fromTheme("document-print", QIcon(pixmap));
}

}  // namespace zid::gui
