#pragma once
// What the desktop benchmarks share: prompts that answer nothing, and milliseconds.
#include <QElapsedTimer>

#include "app/prompts.h"

namespace zid::gui::bench {

class SilentPrompts : public Prompts {
  public:
    Answer ask(QWidget*, const QString&, const QString&, Icon, const std::vector<Answer>& b,
               Answer d) override {
        return b.size() == 1 ? b.front() : d;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

inline double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace zid::gui::bench
