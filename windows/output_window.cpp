/*
 * Builds the result window of one conversion: the source system's three typed values on the left,
 * an arrow, the target system's three values on the right, u′ and v′ when the result has them, the
 * sample colour on a white and on a black ground with its hex text, and the dominant wavelength.
 * The source values come from the shared program state and everything else from the cycle result.
 * Each label and canvas gets an object name. The two buttons record in the state whether to run
 * again, then close the window.
 */
#include "windows/output_window.hpp"

#include "conversion/systems.hpp"
#include "text/number_text.hpp"
#include "windows/canvas.hpp"
#include "windows/stage.hpp"
#include "windows/tk_look.hpp"

#include <QLabel>
#include <QPushButton>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace tintora::windows {
namespace {

// Fixed-point text with two decimals unless told otherwise; only the dominant wavelength asks for
// one.
QString value_text(double value, int decimals = 2)
{
    return QString::fromStdString(text::format_fixed(value, decimals));
}

// The y of the three value rows, shared by both columns.
constexpr int row_y[3] = {100, 130, 160};
// Top-left corner of the arrow's canvas; its x also bounds the source column's values, so a long
// value stops where the arrow begins.
constexpr QPoint arrow_at(225, 80);

// One side of the window: "Original System = RGB" and its three rows of letter and value.
// `value_slots` names the value labels: "K1", "L1", "M1" or "K2", "L2", "M2"; a value too long
// is cut at `right_edge`. Returns the value labels.
std::array<QLabel*, 3> triple_column(QWidget& window, const QString& heading, const QString& side,
                                     const conversion::ColourSystem& system,
                                     const conversion::Triple& values,
                                     const std::array<const char*, 3>& value_slots, int x,
                                     int right_edge)
{
    // The heading's object name comes from the side: "Original" gives original_heading.
    tk::label(window, heading + tk::text_of(system.name), 22, QPoint(x, 70))
        ->setObjectName(side.toLower() + QStringLiteral("_heading"));
    std::array<QLabel*, 3> value_labels{};
    for (std::size_t n = 0; n < values.size(); ++n) {
        const QString letter = tk::text_of(system.letters[n]);
        const QString slot = QLatin1String(value_slots[n]);
        tk::label(window, letter + QStringLiteral(" = "), 7, QPoint(x + 30, row_y[n]))
            ->setObjectName(slot + QStringLiteral("_label"));
        // The value label sits 40 pixels right of its letter label; its accessible name joins
        // side, system name and letter, so the two columns' labels differ.
        value_labels[n] = tk::value_label(
            window, value_text(values[n]), 7, QPoint(x + 70, row_y[n]),
            side + QLatin1Char(' ') + tk::text_of(system.name) + QLatin1Char(' ') + letter,
            right_edge);
        value_labels[n]->setObjectName(slot);
    }
    return value_labels;
}

// What the dominant wavelength's text means where it is not a plain wavelength.
QString wavelength_note(double dw)
{
    // NaN is tested first because NaN < 0 is false, and a NaN would otherwise get the empty note.
    if (std::isnan(dw)) {
        return QStringLiteral("A grey or black has no dominant wavelength.");
    }
    if (dw < 0) {
        return QStringLiteral(
            "A negative wavelength is the complementary wavelength: this colour is a purple, "
            "and its line from the white meets the line of purples.");
    }
    // An empty text tells the constructor to give the label no tooltip or description.
    return QString();
}

// The arrow from the source side to the target side.
void arrow(QWidget& window)
{
    // A 100 by 100 canvas; the seven points make a shaft from x 10 to 50, 20 high, and a head
    // whose tip is at (80, 50).
    auto* canvas = new Canvas(window, arrow_at, QSize(100, 100), tk::colour(tk::window_background));
    canvas->setObjectName(QStringLiteral("arrow"));
    canvas->add_polygon(
        QPolygon({{10, 40}, {50, 40}, {50, 25}, {80, 50}, {50, 75}, {50, 60}, {10, 60}}),
        tk::colour("#5A9AF3"), tk::colour("#0000FF"));
}

// The colour on a ground of `background`.
void swatch(QWidget& window, const conversion::CycleResult& result, QPoint pos,
            const char* background, const QString& ground)
{
    const std::string hex = result.sample_color();
    const QString sample = QString::fromStdString(hex);
    const QColor colour = tk::colour(hex.c_str());
    auto* canvas = new Canvas(window, pos, QSize(230, 200), tk::colour(background));
    canvas->setObjectName(QStringLiteral("swatch_on_") + ground);
    // The outline is the fill colour, so the sample shows no edge of another colour on either
    // ground.
    canvas->add_rectangle(QPoint(30, 30), QPoint(200, 170), colour, colour);
    canvas->setAccessibleName(QStringLiteral("Sample colour ") + sample + QStringLiteral(" on ") +
                              ground);
    // Only a colour fitted into sRGB gets the tooltip, and both swatches of it carry the same one.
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
    tk::label(*this, QStringLiteral("Results"), 6, QPoint(240, 20), 16, true)
        ->setObjectName(QStringLiteral("heading"));

    // Both rows are looked up by the system numbers the state holds.
    const conversion::ColourSystem& source = conversion::system_row(state.Original_System_No);
    const conversion::ColourSystem& target = conversion::system_row(state.Target_System_No);
    const auto source_values =
        triple_column(*this, QStringLiteral("Original System = "), QStringLiteral("Original"),
                      source, {state.K1, state.L1, state.M1}, {"K1", "L1", "M1"}, 50,
                      arrow_at.x());  // a typed value can be long only after a failed RUN
    arrow(*this);
    // The target column's values may reach the window's right edge.
    const auto target_values =
        triple_column(*this, QStringLiteral("Target System = "), QStringLiteral("Target"), target,
                      result.target, {"K2", "L2", "M2"}, 350, width());
    // The value labels in the order Tab reaches them, after the two buttons.
    std::vector<QWidget*> values(source_values.begin(), source_values.end());
    values.insert(values.end(), target_values.begin(), target_values.end());
    // u′ and v′ appear only when the result has them, and then come after the six values in the
    // Tab order.
    if (result.uv) {
        tk::label(*this, QStringLiteral("u' ="), 6, QPoint(380, 190))
            ->setObjectName(QStringLiteral("u_label"));
        values.push_back(tk::value_label(*this, value_text(result.uv->u), 7, QPoint(420, 190),
                                         QStringLiteral("u prime times 100")));
        values.back()->setObjectName(QStringLiteral("u"));
        tk::label(*this, QStringLiteral("v' ="), 6, QPoint(380, 220))
            ->setObjectName(QStringLiteral("v_label"));
        values.push_back(tk::value_label(*this, value_text(result.uv->v), 7, QPoint(420, 220),
                                         QStringLiteral("v prime times 100")));
        values.back()->setObjectName(QStringLiteral("v"));
    }

    swatch(*this, result, QPoint(30, 290), "#ffffff", QStringLiteral("white"));
    swatch(*this, result, QPoint(300, 290), "#000000", QStringLiteral("black"));
    tk::label(*this, QStringLiteral("HEX = "), 6, QPoint(250, 510))
        ->setObjectName(QStringLiteral("hex_label"));
    // The hex text and the dominant wavelength are added last, so Tab reaches them last.
    values.push_back(tk::value_label(*this, QString::fromStdString(result.sample_color()), 7,
                                     QPoint(305, 510), QStringLiteral("Sample colour text")));
    values.back()->setObjectName(QStringLiteral("sample_color"));
    tk::label(*this, QStringLiteral("Dominant Wavelength = "), 20, QPoint(250, 540))
        ->setObjectName(QStringLiteral("dw_label"));
    // One decimal and five characters wide, against two decimals for every other value.
    QLabel* dw = tk::value_label(*this, value_text(result.dw, 1), 5, QPoint(420, 540),
                                 QStringLiteral("Dominant wavelength in nanometres"));
    dw->setObjectName(QStringLiteral("dw"));
    if (const QString note = wavelength_note(result.dw); !note.isEmpty()) {
        dw->setToolTip(note);
        dw->setAccessibleDescription(note);
    }
    values.push_back(dw);
    tk::label(*this, QStringLiteral("nm"), 3, QPoint(470, 540))
        ->setObjectName(QStringLiteral("unit_label"));

    QPushButton* retry_button = tk::button(*this, QStringLiteral("ReTry"), QPoint(400, 590));
    retry_button->setObjectName(QStringLiteral("retry"));
    connect(retry_button, &QPushButton::clicked, this, &OutputWindow::retry);
    QPushButton* quit_button = tk::button(*this, QStringLiteral("QUIT"), QPoint(480, 590));
    quit_button->setObjectName(QStringLiteral("quit"));
    connect(quit_button, &QPushButton::clicked, this, &OutputWindow::end);

    // The keyboard starts on "ReTry"; Tab goes on to QUIT, then through the values.
    QWidget* previous = quit_button;
    // Each value is chained after the one before, so Tab visits them in the vector's order after
    // QUIT.
    QWidget::setTabOrder(retry_button, quit_button);
    for (QWidget* value : values) {
        QWidget::setTabOrder(previous, value);
        previous = value;
    }
    retry_button->setFocus(Qt::OtherFocusReason);
}

void OutputWindow::retry()
{
    // 1 records a retry in the shared state before the window closes; end records 0 the same way.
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
    // The window is made on the heap and handed to run_stage.
    run_stage(new OutputWindow(state, result));
}

}  // namespace tintora::windows
