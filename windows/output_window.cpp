#include "windows/output_window.hpp"

#include "conversion/number_text.hpp"
#include "conversion/systems.hpp"
#include "windows/canvas.hpp"
#include "windows/stage.hpp"
#include "windows/tk_look.hpp"

#include <QLabel>
#include <QPushButton>

#include <string_view>

namespace windows {
namespace {

QString value_text(double value, int decimals = 2)
{
    return QString::fromStdString(conversion::format_fixed(value, decimals));
}

constexpr int row_y[3] = {100, 130, 160};

// One side of the window: "Original System = RGB" and its three rows of letter and value.
void triple_column(QWidget& window, const QString& heading, const QString& side,
                   const conversion::ColourSystem& system, const conversion::Triple& values,
                   int x)
{
    tk::label(window, heading + tk::text_of(system.name), 22, QPoint(x, 70));
    for (std::size_t n = 0; n < values.size(); ++n) {
        const QString letter = tk::text_of(system.letters[n]);
        tk::label(window, letter + QStringLiteral(" = "), 7, QPoint(x + 30, row_y[n]));
        tk::value_label(window, value_text(values[n]), 7, QPoint(x + 70, row_y[n]),
                        side + QLatin1Char(' ') + tk::text_of(system.name) + QLatin1Char(' ') +
                            letter);
    }
}

// The arrow from the source side to the target side.
void arrow(QWidget& window)
{
    auto* canvas = new Canvas(window, QPoint(225, 80), QSize(100, 100),
                              tk::colour(tk::window_background));
    canvas->add_polygon(QPolygon({{10, 40}, {50, 40}, {50, 25}, {80, 50}, {50, 75}, {50, 60},
                                  {10, 60}}),
                        tk::colour("#5A9AF3"), tk::colour("#0000FF"));
}

// The colour on a ground of `background`.
void swatch(QWidget& window, const conversion::CycleResult& result, QPoint pos,
            const char* background, const QString& ground)
{
    const QString sample = QString::fromStdString(result.sample_color);
    const QColor colour = tk::colour(result.sample_color.c_str());
    auto* canvas = new Canvas(window, pos, QSize(230, 200), tk::colour(background));
    canvas->add_rectangle(QPoint(30, 30), QPoint(200, 170), colour, colour);
    canvas->setAccessibleName(QStringLiteral("Sample colour ") + sample + QStringLiteral(" on ") +
                              ground);
    if (result.fitted) {
        canvas->setToolTip(
            QStringLiteral("This colour lies outside the sRGB gamut; it is shown fitted into it."));
    }
}

}  // namespace

OutputWindow::OutputWindow(app::ProgramState& state, const conversion::CycleResult& result)
    : m_state(state)
{
    tk::top_level(*this, QStringLiteral("Result"), QSize(560, 640), QPoint(60, 30));
    tk::label(*this, QStringLiteral("Results"), 6, QPoint(240, 20), 16, true);

    const conversion::ColourSystem& source = conversion::system_row(state.Original_System_No);
    const conversion::ColourSystem& target = conversion::system_row(state.Target_System_No);
    triple_column(*this, QStringLiteral("Original System = "), QStringLiteral("Original"), source,
                  {state.K1, state.L1, state.M1}, 50);
    arrow(*this);
    triple_column(*this, QStringLiteral("Target System = "), QStringLiteral("Target"), target,
                  result.target, 350);
    if (result.uv) {
        tk::label(*this, QStringLiteral("u' ="), 6, QPoint(380, 190));
        tk::value_label(*this, value_text(result.uv->u), 7, QPoint(420, 190),
                        QStringLiteral("u prime times 100"));
        tk::label(*this, QStringLiteral("v' ="), 6, QPoint(380, 220));
        tk::value_label(*this, value_text(result.uv->v), 7, QPoint(420, 220),
                        QStringLiteral("v prime times 100"));
    }

    swatch(*this, result, QPoint(30, 290), "#ffffff", QStringLiteral("white"));
    swatch(*this, result, QPoint(300, 290), "#000000", QStringLiteral("black"));
    tk::label(*this, QStringLiteral("HEX = "), 6, QPoint(250, 510));
    tk::value_label(*this, QString::fromStdString(result.sample_color), 7, QPoint(305, 510),
                    QStringLiteral("Sample colour text"));
    tk::label(*this, QStringLiteral("Dominant Wavelength = "), 20, QPoint(250, 540));
    tk::value_label(*this, value_text(result.dw, 1), 5, QPoint(420, 540),
                    QStringLiteral("Dominant wavelength in nanometres"));
    tk::label(*this, QStringLiteral("nm"), 3, QPoint(470, 540));

    QPushButton* retry_button = tk::button(*this, QStringLiteral("ReTry"), QPoint(400, 590));
    connect(retry_button, &QPushButton::clicked, this, &OutputWindow::retry);
    QPushButton* quit_button = tk::button(*this, QStringLiteral("QUIT"), QPoint(480, 590));
    connect(quit_button, &QPushButton::clicked, this, &OutputWindow::end);
}

void OutputWindow::retry()
{
    m_state.RetryFlag = 1;
    close();
}

void OutputWindow::end()
{
    m_state.RetryFlag = 0;
    close();
}

void run_output_window(app::ProgramState& state, const conversion::CycleResult& result)
{
    run_stage(new OutputWindow(state, result));
}

}  // namespace windows
