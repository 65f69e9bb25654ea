#pragma once
// Program > Fleet Write: the template (the configuration in the program) to the radios on
// every ticked port at once, each with its identity row and/or the settings it keeps of
// its own. A row per port shows its progress, the radio's model, its identity and the
// result. The run is the terminal's: the core's fleet run on threads of its own; this
// window only fills in and shows what the ports say.
#include <QDialog>
#include <atomic>
#include <memory>
#include <thread>

#include "core/fleet/fleet_run.h"
#include "gui/services/app_context.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zid::gui {

class FleetDialog : public QDialog {
    Q_OBJECT
  public:
    FleetDialog(AppContext& context, QWidget* parent);
    ~FleetDialog() override;

    bool running() const { return worker_.joinable(); }
    QTableWidget* table() const { return table_; }

    // Table columns.
    enum Column { kPort, kProgress, kModel, kIdentity, kResult, kColumns };

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void addPorts();
    void browse();
    void start();
    void stop();
    // From the ports' threads, carried over to this one.
    void showPhase(std::size_t port, PortPhase phase, std::optional<std::size_t> row);
    void showProgress(std::size_t port, int total, int position);
    void showResult(const RadioResult& result);
    void finished();
    bool prepare(IdentityTable& identities, FleetOptions& options);
    void setRunning(bool running);
    int tableRow(std::size_t port) const { return rowOfPort_.at(port); }

    class Relay;
    AppContext& context_;
    QTableWidget* table_;
    QLineEdit* identities_;
    QLineEdit* keep_;
    QCheckBox* verify_;
    QCheckBox* continuous_;
    QCheckBox* older_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* close_;
    std::unique_ptr<FleetRun> run_;
    std::unique_ptr<Relay> relay_;
    std::vector<int> rowOfPort_;  // the table row of each port of the run
    std::thread worker_;
};

}  // namespace zid::gui

class QMenu;

namespace zid::gui {

// Adds "Fleet Write..." to the Program menu; it opens the dialog over parent.
void addFleetWriteEntry(QMenu* program, AppContext& context, QWidget* parent);

}  // namespace zid::gui
