#include "windows/start_window.hpp"

#include "conversion/number_text.hpp"
#include "conversion/systems.hpp"
#include "windows/diagnostic.hpp"
#include "windows/stage.hpp"
#include "windows/tk_look.hpp"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>

namespace windows {
namespace {

// clang-format off
constexpr int radio_x[conversion::system_count] = {30, 110, 190, 280, 360, 440, 520};
constexpr int row_y[3] = {300, 340, 380};
// clang-format on

// One radio button per system; a screen reader hears each with its group's heading
// ("Target System: HSV"), since the two groups show the same seven names.
QButtonGroup* radio_group(QWidget& window, const QString& heading, int y, int selected)
{
    auto* group = new QButtonGroup(&window);
    for (const conversion::ColourSystem& system : conversion::colour_systems) {
        QRadioButton* button = tk::radio(
            window, tk::text_of(system.name),
            QPoint(radio_x[system.number - 1], y));
        button->setAccessibleName(heading + QStringLiteral(": ") + button->text());
        group->addButton(button, system.number);
        button->setChecked(system.number == selected);
    }
    return group;
}

// A selection outside 1 to 7 cannot come from the radio buttons; keep the state's number then.
int selection_or(const QButtonGroup& group, int current)
{
    const int id = group.checkedId();
    return conversion::is_system_number(id) ? id : current;
}

QString prefill(const std::optional<double>& last)
{
    return last ? QString::fromStdString(conversion::format_shortest(*last)) : QString();
}

// "R value, 0 to 255", "a* value, -128 to 127": the field's meaning for a screen reader.
QString field_name(std::string_view letter, std::string_view range)
{
    QString bounds = tk::text_of(range);
    bounds.replace(QStringLiteral(" ~ "), QStringLiteral(" to "));
    return tk::text_of(letter) + QStringLiteral(" value, ") + bounds;
}

}  // namespace

StartWindow::StartWindow(app::ProgramState& state) : m_state(state)
{
    tk::top_level(*this, QStringLiteral("Color System Transformation"), QSize(630, 500),
                  QPoint(50, 20));
    tk::label(*this, QStringLiteral("Tintora (D65)"), 30, QPoint(190, 10), 18, true);
    const QString original = QStringLiteral("Original System");
    const QString target = QStringLiteral("Target System");
    tk::label(*this, original, 19, QPoint(20, 60), 14);
    m_selection_o = radio_group(*this, original, 90, m_state.Original_System_No);
    tk::label(*this, target, 19, QPoint(20, 140), 14);
    m_selection_t = radio_group(*this, target, 170, m_state.Target_System_No);
    QPushButton* ok = tk::button(*this, QStringLiteral("OK ?"), QPoint(40, 220));
    connect(ok, &QPushButton::clicked, this, &StartWindow::get_system);
}

void StartWindow::get_system()
{
    // The two numbers change together, whether or not RUN follows.
    m_state.Original_System_No = selection_or(*m_selection_o, m_state.Original_System_No);
    m_state.Target_System_No = selection_or(*m_selection_t, m_state.Target_System_No);
    remove_parameter_area();
    build_parameter_area();
}

void StartWindow::remove_parameter_area()
{
    for (ParameterRow& row : m_rows) {
        delete row.letter;
        delete row.field;
        delete row.range;
        row = {};
    }
    delete m_run;
    m_run = nullptr;
}

void StartWindow::build_parameter_area()
{
    const conversion::ColourSystem& system = conversion::system_row(m_state.Original_System_No);
    const std::array<const std::optional<double>*, 3> lasts{&m_state.K1_last, &m_state.L1_last,
                                                            &m_state.M1_last};
    for (std::size_t n = 0; n < m_rows.size(); ++n) {
        const int y = row_y[n];
        const std::string_view range = n == 0 ? system.first_range_text : system.range_text;
        ParameterRow& row = m_rows[n];
        row.letter = tk::label(*this, tk::text_of(system.letters[n]) + QStringLiteral(" ="), 5,
                               QPoint(40, y));
        row.field = tk::field(*this, prefill(*lasts[n]), 10, QPoint(85, y),
                              field_name(system.letters[n], range));
        row.range = tk::label(*this, QStringLiteral("( ") + tk::text_of(range) + QStringLiteral(" )"),
                              12, QPoint(180, y));
        connect(row.field, &QLineEdit::returnPressed, this, &StartWindow::get_parameter);
    }
    m_run = tk::button(*this, QStringLiteral("RUN"), QPoint(40, 430));
    connect(m_run, &QPushButton::clicked, this, &StartWindow::get_parameter);
    for (ParameterRow& row : m_rows) {
        row.letter->show();
        row.field->show();
        row.range->show();
    }
    m_run->show();
}

void StartWindow::get_parameter()
{
    if (m_run == nullptr) {
        return;  // no parameter area yet
    }
    const conversion::ColourSystem& system = conversion::system_row(m_state.Original_System_No);
    const std::array<double*, 3> values{&m_state.K1, &m_state.L1, &m_state.M1};
    const std::array<std::optional<double>*, 3> lasts{&m_state.K1_last, &m_state.L1_last,
                                                      &m_state.M1_last};
    for (std::size_t n = 0; n < m_rows.size(); ++n) {
        const std::string text = m_rows[n].field->text().toStdString();
        const std::optional<double> number = conversion::parse_number(text);
        if (!number) {
            // The fields before this one stay stored; no box, the window stays as it is.
            report("the " + std::string(system.letters[n]) +
                   " value is not a number: " + conversion::quote_text(text));
            return;
        }
        *values[n] = *number;
        *lasts[n] = *number;
    }
    if (!conversion::in_range(m_state.Original_System_No, m_state.K1, m_state.L1, m_state.M1)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                        QStringLiteral("Out of Range"), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    close();
}

void run_start_window(app::ProgramState& state)
{
    run_stage(new StartWindow(state));
}

}  // namespace windows
