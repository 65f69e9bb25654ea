#include "render/pdf_export.h"

#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <span>

#include "core/files/file_system.h"
#include "render/page_painter.h"

namespace zid::render {

QPageLayout pdfLayout(print::Paper paper, bool landscape) {
    return QPageLayout(QPageSize(paper == print::Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

QString writePdf(const print::PrintDocument& document, const QPageLayout& layout,
                 const QString& path, const std::string& stamp, const LanguageTexts& texts) {
    // Made in memory, then saved as data files are: complete or not at all, a link's file
    // replaced, a device written through.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    constexpr int kResolution = 600;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(kDocumentName);
        writer.setCreator(kDocumentName);
        writer.setResolution(kResolution);
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) {
            const std::string_view why = texts.text(1300);
            return QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size()));
        }
        for (int i = 0; i < document.pageCount(); ++i) {
            if (i > 0) writer.newPage();
            paintPage(painter, document.compose(i, stamp), kResolution, kResolution);
        }
        painter.end();
    }
    buffer.close();
    const std::filesystem::path target = pathFromUtf8(path.toStdString());
    const SaveOutcome saved = replaceFileContents(
        target, std::span(reinterpret_cast<const std::uint8_t*>(pdf.constData()),
                          static_cast<std::size_t>(pdf.size())));
    if (saved.result != SaveResult::Written)
        return QString::fromStdString(saveProblemText(texts, target, saved));
    return {};
}

std::unique_ptr<QGuiApplication> headlessApplication() {
    if (QCoreApplication::instance()) return nullptr;
    // A terminal tool draws into files only: no display is asked for even when one exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session the platform would warn about its runtime folder on every run.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + "/zid-runtime-" + QString::number(getuid());
        if (QDir().mkpath(runtime) &&
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    static int argc = 1;
    static char name[] = "zid-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace zid::render
