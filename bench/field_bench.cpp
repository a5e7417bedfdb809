// A value field of the start window holding a short number and the most it takes: what a cursor
// blink costs it at most (a repaint of the whole field, more than the blink's own rectangle),
// what a key costs (the text is laid out again), and what a paste far too long to take costs
// before the field refuses it (Qt 6.4 copies the part of it that fits once per character it
// inserts, so that this grows with the square of the room left in the field, not with the size
// of the paste; that room is counted in UTF-16 units, twice the characters a field takes and
// one more). On Qt's offscreen platform unless another one is named.
#include "windows/application.hpp"
#include "windows/tk_look.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace tintora {
namespace {

// A shown window with one field of `length` characters, the cursor in the middle.
struct FieldWindow {
    explicit FieldWindow(int length)
    {
        window.resize(630, 500);
        field = windows::tk::field(window, QString(length, QLatin1Char('5')), 10, QPoint(85, 300),
                                   QStringLiteral("R value, 0 to 255"));
        window.show();
        field->setFocus();
        field->setCursorPosition(length / 2);
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit* field = nullptr;
};

void BM_FieldRepaint(benchmark::State& state)
{
    FieldWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.field->repaint();
    }
}
BENCHMARK(BM_FieldRepaint)
    ->Arg(10)
    ->Arg(windows::tk::field_max_chars)
    ->Unit(benchmark::kMillisecond);

// A digit typed and taken back: two edits.
void BM_FieldKeyAndBackspace(benchmark::State& state)
{
    FieldWindow w(static_cast<int>(state.range(0)) - 1);
    for (auto _ : state) {
        QTest::keyClick(w.field, Qt::Key_7);
        QTest::keyClick(w.field, Qt::Key_Backspace);
    }
}
BENCHMARK(BM_FieldKeyAndBackspace)
    ->Arg(10)
    ->Arg(windows::tk::field_max_chars)
    ->Unit(benchmark::kMillisecond);

// Five million characters on the clipboard, pasted into a field that holds a short number.
void BM_RefusedPaste(benchmark::State& state)
{
    FieldWindow w(4);
    QApplication::clipboard()->setText(QString(5'000'000, QLatin1Char('9')));
    for (auto _ : state) {
        QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
    }
    if (w.field->text().size() != 4) {
        state.SkipWithError("the paste was taken");
    }
}
BENCHMARK(BM_RefusedPaste)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tintora

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    tintora::windows::prepare_application();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
