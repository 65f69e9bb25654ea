// zid-cli print: the print-out of a data file as a PDF, without a display.
#include <QGuiApplication>
#include <iostream>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/print/page_header.h"
#include "core/print/print_document.h"
#include "render/page_painter.h"
#include "render/pdf_export.h"

namespace zid::cli {

// The callback captures the areas, paper and language option pointers and tests count() on them.
// This tells an option given with an empty value apart from one not given.
void addPrintCommand(CLI::App& app, int& exitCode) {
    struct Options {
        std::string file, output, areas, channels, paper, language;
        bool landscape = false;
        bool largeCapacity = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "print", "Write the print-out of a data file as a PDF, as the window prints it");
    cmd->add_option("file", o->file, "Data file")->required();
    cmd->add_option("-o,--output", o->output, "PDF file to write")->required();
    CLI::Option* areas =
        cmd->add_option("--areas", o->areas,
                        "Areas to print, comma separated (default: all): " + print::areaNames());
    cmd->add_option("--channels", o->channels,
                    "Groups whose channels are printed, FIRST-LAST (default: 1-160)");
    cmd->add_flag("--landscape", o->landscape, "Paper on its side");
    addCapacityOption(cmd, o->largeCapacity);
    CLI::Option* paperOption = cmd->add_option(
        "--paper", o->paper,
        "a4 or letter (default: the paper of the locale, LC_PAPER: US Letter in the "
        "US and Canada, A4 elsewhere)");
    CLI::Option* languageOption = cmd->add_option(
        "--language", o->language,
        "Language of the print-out's texts: en, or the code of a file in the languages folder "
        "beside the language file (default: en)");
    cmd->callback([o, areas, paperOption, languageOption, &exitCode] {
        const auto opened = openDataFile(o->file, capacityFlags(o->largeCapacity), exitCode);
        if (!opened) return;
        // The language is loaded only when --language is given; otherwise the texts that came with
        // the opened data file are used.
        if (languageOption->count() > 0 && !loadLanguage(opened->texts, o->language, exitCode))
            return;
        // Starts from printing everything. The area list replaces only the sections, and the
        // channel range narrows the selection in place.
        print::PrintSelection selection = print::everything(opened->image);
        std::string problem;
        // Given empty, the list names no area: refused like an empty name inside it.
        if (areas->count() > 0) {
            const auto bits = print::parseAreaList(o->areas, problem);
            if (!bits) {
                error(problem);
                exitCode = kExitUsage;
                return;
            }
            selection.sections = *bits;
        }
        // Unlike --areas, an empty --channels counts as not given.
        if (!o->channels.empty() && !print::parseChannelRange(o->channels, selection, problem)) {
            error(problem);
            exitCode = kExitUsage;
            return;
        }
        // The locale's paper holds unless --paper names another.
        print::Paper paper = print::localePaper();
        if (paperOption->count() > 0) {
            const auto named = print::parsePaper(o->paper);
            if (!named) {
                error("--paper: \"" + o->paper + "\" is neither a4 nor letter");
                exitCode = kExitUsage;
                return;
            }
            paper = *named;
        }
        // The headless application is made before the layout, document and PDF are built, and is
        // kept alive in this variable until the callback ends.
        const auto application = render::headlessApplication();
        const QPageLayout layout = render::pdfLayout(paper, o->landscape);
        // The pages are laid out with the geometry of the PDF page layout itself, so the page
        // count printed below matches the file.
        const print::PrintDocument document(opened->image, opened->texts, selection,
                                            render::pageGeometry(layout));
        const QString failed = render::writePdf(document, layout, QString::fromStdString(o->output),
                                                print::printStamp());
        // An empty text means the PDF was written; any other text is the failure, reported with
        // kExitFile.
        if (!failed.isEmpty()) {
            error(o->output + ": " + failed.toStdString());
            exitCode = kExitFile;
            return;
        }
        std::cout << o->output << ": " << document.pageCount() << " pages\n";
        exitCode = kExitOk;
    });
}

}  // namespace zid::cli
