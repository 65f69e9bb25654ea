// Every window of the program in each language shipped: its words fit, none is left in
// English where the language has its own, and no menu gives one letter to two entries.
#include <QDir>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "core/text/language.h"
#include "gui/shell/screenshots.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/text_fit.h"

namespace zid::gui {

namespace {

QString plainText(std::string_view text) {
    QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    t.remove(QRegularExpression("\\t.*$"));
    t.replace("&&", "\x01").remove('&').replace("\x01", "&");
    return t.trimmed();
}

// The English texts that must not be seen: those the language says otherwise, unless the
// language uses the same words elsewhere.
QSet<QString> englishLeft(const LanguageTexts& texts) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    QSet<QString> left, own;
    auto each = [&](int n) {
        if (!texts.hasOwnText(n)) return;
        const QString mine = plainText(texts.text(n));
        const QString theirs = plainText(english.text(n));
        own << mine;
        if (!theirs.isEmpty() && theirs != mine) left << theirs;
    };
    for (int n = 0; n < kLanguageTextCount; ++n) each(n);
    for (int n = kFirstNumberedText; n <= kLastNumberedText; ++n) each(n);
    for (const QString& t : own) left.remove(t);
    return left;
}

}  // namespace

class LanguageFitTest : public QObject {
    Q_OBJECT
  private slots:
    void everyWindowShowsItsWordsWhole_data() {
        QTest::addColumn<QString>("file");
        const QString res = QStringLiteral(ZID_SOURCE_DIR) + "/res/";
        QTest::newRow("en") << res + "vrt58m.lng";
        for (const QFileInfo& f : QDir(res + "languages").entryInfoList({"*.lng"}, QDir::Files))
            QTest::newRow(qPrintable(f.baseName())) << f.filePath();
    }
    void everyWindowShowsItsWordsWhole() {
        QFETCH(QString, file);
        test::Program p({}, file.toStdString());
        const QSet<QString> english = englishLeft(p.context.texts);
        QStringList problems;
        // ZID_KEEP_PICTURES=DIR keeps the pictures drawn, one folder per language, to look at.
        QTemporaryDir temporary;
        const QString keep = qEnvironmentVariable("ZID_KEEP_PICTURES");
        const QString pictures =
            keep.isEmpty() ? temporary.path() : keep + "/" + QFileInfo(file).baseName();
        renderScreenshots(*p.frame, pictures, [&](QWidget& window, const QString& name) {
            for (const QString& cut : test::cutTexts(window)) problems << name + ": cut " + cut;
            for (const QString& text : test::shownTexts(window))
                if (english.contains(text)) problems << name + ": in English '" + text + "'";
        });
        for (const QString& clash : test::accelClashes(*p.frame->menuBar()))
            problems << "accelerators of " + clash;
        problems.removeDuplicates();
        for (const QString& problem : problems) qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(), qPrintable(QString("%1 problems, listed above").arg(problems.size())));
    }
};

}  // namespace zid::gui

QTEST_MAIN(zid::gui::LanguageFitTest)
#include "language_fit_test.moc"
