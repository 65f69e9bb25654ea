/*
 * Runs one write job over several radios at once from a modal dialog. The table lists the
 * machine's serial ports followed by simulated ones, each with a check box and a progress bar.
 * start gathers the checked ports and the form's options, validates them and hands them to a
 * FleetRun on a worker thread. The worker reports through Relay, which queues each report to the
 * dialog's thread, where showPhase, showProgress and showResult write into the rows, and finished
 * joins the thread and unlocks the form. While a run is going, closing the window or pressing Esc
 * only asks it to stop.
 */
#include "gui/link/fleet_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/channels/csv_report.h"
#include "core/files/file_system.h"
#include "core/fleet/fleet_report.h"
#include "core/link/serial_system.h"
#include "gui/services/help_window.h"
#include "gui/services/qt_text.h"
#include "gui/services/radio_records.h"
#include "sim/sim_port.h"

namespace zid::gui {

namespace {

// The simulated radios offered beside the machine's serial devices.
constexpr int kSimulatedPorts = 4;

// Waiting through Removing each map to a language text; Finished gives an empty string, as does
// any value outside the enumeration.
QString phaseText(const AppContext& context, PortPhase phase) {
    switch (phase) {
        case PortPhase::Waiting:
            return context.text(1421);
        case PortPhase::Reading:
            return context.text(1422);
        case PortPhase::Writing:
            return context.text(1423);
        case PortPhase::Verifying:
            return context.text(1424);
        case PortPhase::Removing:
            return context.text(1425);
        case PortPhase::Finished:
            return {};
    }
    return {};
}

}  // namespace

// Carries what the ports' threads say over to the window's thread.
class FleetDialog::Relay : public FleetObserver {
  public:
    // The relay keeps a plain pointer back to its dialog.
    explicit Relay(FleetDialog* dialog) : dialog_(dialog) {}
    // Called on the ports' threads; each report becomes a lambda queued to the dialog, so the
    // dialog's widgets are touched only on its own thread.
    void phase(std::size_t port, PortPhase phase, std::optional<std::size_t> row) override {
        // port, phase and row are copied into the lambda, which runs after this call has returned.
        post([=, this] { dialog_->showPhase(port, phase, row); });
    }
    // The text argument is dropped; only the counts reach the dialog.
    void progress(std::size_t port, std::string_view, int total, int position) override {
        post([=, this] { dialog_->showProgress(port, total, position); });
    }
    void finished(const RadioResult& result) override {
        // result is captured by value, so the queued call has its own copy whatever becomes of the
        // caller's object.
        post([result, this] { dialog_->showResult(result); });
    }

  private:
    template <typename F>
    void post(F f) {
        // Qt::QueuedConnection posts the call to the event loop of dialog_'s thread, even when
        // called from that thread.
        QMetaObject::invokeMethod(dialog_, std::move(f), Qt::QueuedConnection);
    }
    FleetDialog* dialog_;
};

FleetDialog::FleetDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), relay_(std::make_unique<Relay>(this)) {
    setObjectName("FleetDialog");
    setWindowTitle(context.text(1400));
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName("ports");
    table_->setHorizontalHeaderLabels({context.text(1402), context.text(1403), context.text(1404),
                                       context.text(1405), context.text(1406)});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are added before the port column is fitted to them.
    addPorts();
    table_->resizeColumnToContents(kPort);
    table_->setColumnWidth(kProgress, 160);

    identities_ = new QLineEdit(this);
    identities_->setObjectName("identities");
    identities_->setPlaceholderText(context.text(1407));
    auto* browse = new QPushButton(context.text(1408), this);
    browse->setObjectName("browse");
    connect(browse, &QPushButton::clicked, this, &FleetDialog::browse);
    auto* csvRow = new QHBoxLayout;
    csvRow->addWidget(identities_, 1);
    csvRow->addWidget(browse);
    keep_ = new QLineEdit(this);
    keep_->setObjectName("keepIdentity");
    keep_->setPlaceholderText(context.text(1409));
    verify_ = new QCheckBox(context.text(1410), this);
    verify_->setObjectName("verify");
    // Verification starts on; the other options start off.
    verify_->setChecked(true);
    continuous_ = new QCheckBox(context.text(1411), this);
    continuous_->setObjectName("continuous");
    // A radio too old for some settings asks before it is written; no one is there to answer.
    older_ = new QCheckBox(context.text(1412), this);
    older_->setObjectName("older");
    auto* form = new QFormLayout;
    auto* csvLabel = new QLabel(context.text(1413), this);
    // The buddy lets the label's shortcut move focus to the path field.
    csvLabel->setBuddy(identities_);
    form->addRow(csvLabel, csvRow);
    form->addRow(context.text(1414), keep_);
    form->addRow(verify_);
    form->addRow(continuous_);
    form->addRow(older_);

    auto* buttons = new QDialogButtonBox(this);
    start_ = buttons->addButton(context.text(1415), QDialogButtonBox::ActionRole);
    start_->setObjectName("start");
    stop_ = buttons->addButton(context.text(1416), QDialogButtonBox::ActionRole);
    stop_->setObjectName("stop");
    close_ = buttons->addButton(QDialogButtonBox::Close);
    close_->setObjectName("close");
    auto* help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName("help");
    connect(help, &QPushButton::clicked, this,
            [this] { HelpWindow::showPage(this, "fleet.html"); });
    connect(start_, &QPushButton::clicked, this, &FleetDialog::start);
    connect(stop_, &QPushButton::clicked, this, &FleetDialog::stop);
    // Close goes through reject, which is overridden below.
    connect(close_, &QPushButton::clicked, this, &FleetDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Sets the idle state: Start on, Stop off, form editable.
    setRunning(false);
    resize(720, 420);
}

FleetDialog::~FleetDialog() {
    // Asks the run to stop, then waits for its thread, so the worker never outlives the dialog and
    // relay it uses.
    if (run_) run_->stopFlag() = true;
    if (worker_.joinable()) worker_.join();
}

void FleetDialog::addPorts() {
    std::vector<SerialPortInfo> ports = listSerialPorts();
    // The simulated ports follow the real ones: the first keeps the base name, and the others add
    // their number, 2 to 4.
    for (int n = 1; n <= kSimulatedPorts; ++n)
        ports.push_back({n == 1 ? std::string(sim::kSimPortName)
                                : std::string(sim::kSimPortName) + std::to_string(n),
                         TextMessage{1417, {}}});
    for (const SerialPortInfo& port : ports) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        auto* item = new QTableWidgetItem(toQString(port.path));
        // Only the port cell is checkable; checking it picks that port for the next run.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(toQString(formatText(context_.texts, port.description)));
        table_->setItem(row, kPort, item);
        auto* bar = new QProgressBar(table_);
        // A range of 0 to 1 at 0 shows an empty bar until the run reports its real total.
        bar->setRange(0, 1);
        bar->setValue(0);
        table_->setCellWidget(row, kProgress, bar);
        // Every cell gets an item now, so later setText calls never meet a null item.
        for (int c : {kModel, kIdentity, kResult}) table_->setItem(row, c, new QTableWidgetItem);
    }
}

void FleetDialog::browse() {
    const QString path =
        context_.prompts->openFileName(this, context_.text(1418), identities_->text());
    // An empty path, as after cancelling, keeps what was already typed.
    if (!path.isEmpty()) identities_->setText(path);
}

bool FleetDialog::prepare(IdentityTable& identities, FleetOptions& options) {
    // Shows the text as a stop message and makes prepare return false.
    auto refuse = [&](const QString& text) {
        context_.prompts->inform(this, text, context_.text(204), Icon::Stop);
        return false;
    };
    // The identity file is optional; a blank field leaves the table empty.
    if (!identities_->text().trimmed().isEmpty()) {
        const std::string path = identities_->text().trimmed().toStdString();
        std::string csv;
        if (std::string problem = readCsvFile(context_.texts, pathFromUtf8(path), csv);
            !problem.empty())
            return refuse(toQString(problem));
        // Parsing gets a copy of the image, so nothing it does reaches context_.image.
        RadioImage copy = context_.image;
        const std::string problem =
            parseIdentities(csv, FeatureContext{copy, context_.texts}, identities);
        if (!problem.empty()) return refuse(context_.text(1419, {path, problem}));
    }
    // A comma list, trimmed, with blank entries skipped: " a, ,b" gives a and b.
    for (const QString& address : keep_->text().split(',', Qt::SkipEmptyParts))
        if (!address.trimmed().isEmpty())
            options.keepIdentity.push_back(address.trimmed().toStdString());
    options.verify = verify_->isChecked();
    options.continuous = continuous_->isChecked();
    // The older-radio box becomes options.yes for the run.
    options.yes = older_->isChecked();
    options.backupFolder = pathFromUtf8(backupFolder(context_).toStdString());
    return true;
}

void FleetDialog::start() {
    if (running()) return;
    std::vector<std::string> ports;
    // rowOfPort_ is filled in step with ports, so entry i of both refers to the same table row.
    rowOfPort_.clear();
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (table_->item(row, kPort)->checkState() != Qt::Checked) continue;
        ports.push_back(table_->item(row, kPort)->text().toStdString());
        rowOfPort_.push_back(row);
        // The checked rows are cleared before any check below, so a refused start also leaves them
        // blank.
        for (int c : {kModel, kIdentity, kResult}) table_->item(row, c)->setText({});
        static_cast<QProgressBar*>(table_->cellWidget(row, kProgress))->setValue(0);
    }
    IdentityTable identities;
    FleetOptions options;
    // Three gates in order (the form, checkFleet, confirmOutOfBand); any refusal returns before a
    // run or thread exists.
    if (!prepare(identities, options)) return;
    if (const auto refusal =
            checkFleet(context_.image, context_.texts, ports, identities, options)) {
        context_.prompts->inform(this, toQString(*refusal), context_.text(204), Icon::Stop);
        return;
    }
    if (!confirmOutOfBand(this, context_)) return;
    // A provider set in the context takes precedence over the system's serial ports.
    SerialDeviceProvider& provider =
        context_.provider ? *context_.provider : systemSerialProvider();
    run_ = std::make_unique<FleetRun>(context_.image, context_.texts, provider, ports,
                                      std::move(identities), std::move(options));
    setRunning(true);
    // The worker's last act is to queue finished to the dialog's thread, where the join takes
    // place.
    worker_ = std::thread([this] {
        run_->run(*relay_);
        QMetaObject::invokeMethod(
            this, [this] { finished(); }, Qt::QueuedConnection);
    });
}

void FleetDialog::stop() {
    // Only sets the flag; the run winds down on its own thread, and finished restores the buttons.
    if (run_) run_->stopFlag() = true;
    // Stop is greyed so it is not pressed twice.
    stop_->setEnabled(false);
}

void FleetDialog::finished() {
    // The worker queued this call as its last step, so the join waits at most for it to return.
    if (worker_.joinable()) worker_.join();
    setRunning(false);
    // Done: Enter closes, rather than landing on Help as the disabled buttons hand on the focus.
    close_->setDefault(true);
    close_->setFocus(Qt::OtherFocusReason);
}

void FleetDialog::setRunning(bool running) {
    start_->setEnabled(!running);
    stop_->setEnabled(running);
    close_->setEnabled(!running);
    identities_->setEnabled(!running);
    keep_->setEnabled(!running);
    verify_->setEnabled(!running);
    continuous_->setEnabled(!running);
    older_->setEnabled(!running);
    for (int row = 0; row < table_->rowCount(); ++row) {
        QTableWidgetItem* item = table_->item(row, kPort);
        // While running, the check boxes are locked, so the set of ports cannot change under the
        // run.
        item->setFlags(running ? item->flags() & ~Qt::ItemIsUserCheckable
                               : item->flags() | Qt::ItemIsUserCheckable);
    }
}

void FleetDialog::showPhase(std::size_t port, PortPhase phase, std::optional<std::size_t> row) {
    // Finished sets no text; the outcome arrives through showResult.
    if (phase == PortPhase::Finished) return;
    const int r = tableRow(port);
    table_->item(r, kResult)->setText(phaseText(context_, phase));
    // The identity column is filled once the run names the identity row for this port.
    if (row) table_->item(r, kIdentity)->setText(toQString(rowName(run_->identities(), *row)));
    // Waiting clears the model name left by the previous radio on this port.
    if (phase == PortPhase::Waiting) table_->item(r, kModel)->setText({});
}

void FleetDialog::showProgress(std::size_t port, int total, int position) {
    auto* bar = static_cast<QProgressBar*>(table_->cellWidget(tableRow(port), kProgress));
    // The range is set on every report; a total of 0 makes QProgressBar show a busy bar.
    bar->setRange(0, total);
    bar->setValue(position);
}

void FleetDialog::showResult(const RadioResult& result) {
    const int r = tableRow(result.port);
    table_->item(r, kModel)->setText(toQString(result.model));
    table_->item(r, kIdentity)->setText(toQString(identityText(run_->identities(), result)));
    // Without a detail the outcome word stands alone; with one, a language text joins the word and
    // the detail.
    const QString text =
        result.detail.empty()
            ? QString::fromLatin1(outcomeWord(result.outcome))
            : context_.text(1420, {std::string(outcomeWord(result.outcome)), result.detail});
    table_->item(r, kResult)->setText(text);
    // The tooltip repeats the text for when the column is too narrow.
    table_->item(r, kResult)->setToolTip(text);
}

void FleetDialog::closeEvent(QCloseEvent* event) {
    // The radios are mid-write: the run is stopped first, and the window stays until it is.
    if (running()) {
        stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FleetDialog::keyPressEvent(QKeyEvent* event) {
    // F1 opens the same help page as the Help button.
    if (event->key() == Qt::Key_F1) {
        HelpWindow::showPage(this, "fleet.html");
        return;
    }
    QDialog::keyPressEvent(event);
}

void FleetDialog::reject() {
    // Esc while running stops the run instead of closing.
    if (running()) {
        stop();
        return;
    }
    QDialog::reject();
}

}  // namespace zid::gui

namespace zid::gui {

void addFleetWriteEntry(QMenu* program, AppContext& context, QWidget* parent) {
    // Each trigger builds a new modal dialog on the stack and waits in exec; context is captured
    // by reference and must outlive the action.
    QAction* action = program->addAction(context.text(1401), parent, [&context, parent] {
        FleetDialog dialog(context, parent);
        dialog.exec();
    });
    action->setObjectName("fleetWrite");
}

}  // namespace zid::gui
