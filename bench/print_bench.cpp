// The print-out of a full configuration (160 groups, 255 channels with "kwkw", two bands,
// two heads, every area): composing every page, the preview of every page appearing, and
// the PDF, in milliseconds, each against the time it must stay well under.
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "bench/bench_support.h"
#include "core/channels/channel_cells.h"
#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/model/model_record_text.h"
#include "core/print/print_document.h"
#include "gui/print/print_runner.h"
#include "gui/services/app_context.h"
#include "render/page_painter.h"
#include "render/pdf_export.h"

using namespace zid;

namespace {
// Puts one channel into column 0 of every group. It then scatters further channels until the
// model's channel limit is reached. Round i goes to group i*7 modulo the group count, at channel 1
// + i/40. For example, rounds 0 to 39 go to channel 1 of groups 0, 7, 14 and so on, and round 40
// starts on channel 2.
void fill(RadioImage& image, const LanguageTexts& texts) {
    setModelRecord(image, *parseHexRecord("513031323004F05406F0"));  // two heads, two bands
    buildNewConfiguration(image);
    ChannelCells cells(image, texts);
    for (int g = 0; g < layout::kGroupCount; ++g)
        cells.setCellText("150.0", g, 0, ChannelColumn::Receive, false);
    // The 999-round bound stops the loop even if the channel count never reaches the limit.
    for (int i = 0; ChannelStore(image).channelsInUse() < image.limits().maxChannels && i < 999;
         ++i)
        cells.setCellText("151.0", i * 7 % layout::kGroupCount, 1 + i / 40, ChannelColumn::Receive,
                          false);
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gui::AppContext context(StartupFlags{true, false});
    // This benchmark has no built-in fallback: without the language file it exits with 1.
    if (context.texts.load(languageSearchPath(QCoreApplication::applicationDirPath().toStdString(),
                                              ZID_DATA_DIR)) != LanguageLoadResult::Ok) {
        std::fprintf(stderr, "no language file\n");
        return 1;
    }
    // The silent prompts answer every question at once, so no dialog can block the run.
    context.prompts = std::make_unique<gui::bench::SilentPrompts>();
    fill(context.image, context.texts);
    const print::PrintSelection all = print::everything(context.image);

    QElapsedTimer t;
    t.start();
    // The timing covers building the document as well as composing each page.
    const print::PrintDocument document(context.image, context.texts, all, {});
    for (int i = 0; i < document.pageCount(); ++i) (void)document.compose(i, "stamp");
    const double compose = gui::bench::ms(t);
    std::printf("compose %d pages: %.1f ms   ratio to 1 s %.3f\n", document.pageCount(), compose,
                compose / 1000);

    QWidget window;
    gui::PrintRunner runner(context, &window);
    double preview = 0;
    int shown = 0;
    // The zero timer can only fire once an event loop runs. It reads the preview's page count,
    // stops the clock and rejects the dialog so that runner.preview can return. Until it fires,
    // shown and preview stay 0.
    QTimer::singleShot(0, [&] {
        auto* dialog = window.findChild<QPrintPreviewDialog*>();
        if (!dialog) return;
        shown = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
        preview = gui::bench::ms(t);
        dialog->reject();
    });
    // The clock restarts so that the preview time excludes composing.
    t.restart();
    runner.preview(all, &window);
    std::printf("preview of %d pages appearing: %.1f ms   ratio to 1 s %.3f\n", shown, preview,
                preview / 1000);

    // The PDF is written into a temporary folder that is removed when dir is destroyed.
    QTemporaryDir dir;
    t.restart();
    // An empty result is taken as success; any other text marks the line "(failed)".
    const QString failed =
        render::writePdf(document, render::pdfLayout(print::Paper::Letter, false),
                         dir.filePath("full.pdf"), "stamp");
    const double pdf = gui::bench::ms(t);
    std::printf("PDF of %d pages: %.1f ms   ratio to 2 s %.3f%s\n", document.pageCount(), pdf,
                pdf / 2000, failed.isEmpty() ? "" : "  (failed)");
    return 0;
}
