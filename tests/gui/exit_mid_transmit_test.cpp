// The program ends by exit() while test mode transmits, as Qt makes it end when the
// connection to the display breaks ("The X11 connection broke"): the stack is not unwound,
// so no window or caller gets to leave test mode. The transmitter must still go off and the
// port close. Exit status 0 when they did, 3 when the radio was left keyed, 4 when the port
// stayed open, 5 when the scene could not be set up.
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "gui/link/test_mode_dialog.h"
#include "tests/gui/gui_support.h"

using namespace zid::gui;

namespace {

test::Program* program = nullptr;

// Registered before test mode starts, so it runs after test mode's own exit handling.
void checkRadioAtExit() {
    const bool keyed = test::radioState(*program).transmitting;
    const bool open = program->context.link.isOpen();
    std::fprintf(stderr, "at exit: transmitting %d, port open %d\n", keyed, open);
    std::_Exit(keyed ? 3 : open ? 4 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    program = new test::Program;  // lives on into the exit handlers, as main's objects do
    program->context.link.setDevicePath("sim");
    std::atexit(checkRadioAtExit);
    const bool shown = test::runTestModeCommand(*program, [](CTestModeDlg* d) {
        d->findChild<QPushButton*>("1030")->click();  // Transmit
        if (!test::radioState(*program).transmitting) std::_Exit(5);
        std::exit(1);
    });
    std::fprintf(stderr, "test mode ended without exit() (dialog shown: %d)\n", shown);
    std::_Exit(5);
}
