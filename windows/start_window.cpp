#include "windows/start_window.hpp"

#include "conversion/systems.hpp"
#include "text/number_text.hpp"
#include "text/quote.hpp"
#include "windows/diagnostic.hpp"
#include "windows/radio_group.hpp"
#include "windows/stage.hpp"
#include "windows/tk_look.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>
#include <string_view>

namespace tintora::windows {
namespace {

// clang-format off
constexpr int radio_x[conversion::system_count] = {30, 110, 190, 280, 360, 440, 520};
constexpr int row_y[3] = {300, 340, 380};
// clang-format on

// Object names of the value fields and of the labels of their rows: the slots they feed.
constexpr const char* slot_names[3] = {"K1", "L1", "M1"};

// The seven radio buttons of `variable` ("selectionO", "selectionT"), named after it and their
// value: "selectionO_1" to "selectionO_7". A screen reader hears each with its group's heading
// ("Target System: HSV"), since the two groups show the same seven names.
RadioGroup* radio_group(QWidget& window, const QString& heading, const QString& variable, int y,
                        int selected)
{
    auto* group = new RadioGroup(window);
    for (const conversion::ColourSystem& system : conversion::colour_systems) {
        QRadioButton* button =
            tk::radio(window, tk::text_of(system.name), QPoint(radio_x[system.number - 1], y));
        button->setAccessibleName(heading + QStringLiteral(": ") + button->text());
        button->setObjectName(variable + QLatin1Char('_') + QString::number(system.number));
        group->add(*button, system.number);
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
    return last ? QString::fromStdString(text::format_shortest(*last)) : QString();
}

// "R value, 0 to 255", "a* value, -128 to 127": the field's meaning for a screen reader.
QString field_name(std::string_view letter, std::string_view range)
{
    QString bounds = tk::text_of(range);
    bounds.replace(QStringLiteral(" ~ "), QStringLiteral(" to "));
    return tk::text_of(letter) + QStringLiteral(" value, ") + bounds;
}

// What a field that RUN refused says, until its text changes.
const QString not_a_number_note =
    QStringLiteral("This text is not a number. Type a decimal number, such as 12.5, -30 or 1e2.");

void mark_not_a_number(QLineEdit& field)
{
    field.setToolTip(not_a_number_note);
    field.setAccessibleDescription(not_a_number_note);
}

// A paste or a key that the field refused, because its text would have grown past what a field
// takes: the field says why until its text changes, and so does one line on standard error.
void mark_too_long(QLineEdit& field, std::string_view letter)
{
    const QString most = QLocale(QLocale::English).toString(tk::field_max_chars);  // 100,000
    const QString note = QStringLiteral("Refused: the text would be longer than %1 characters. "
                                        "The field keeps its text.")
                             .arg(most);
    field.setToolTip(note);
    field.setAccessibleDescription(note);
    report("the " + std::string(letter) + " value refused a paste or typing: its text would be " +
           "longer than " + most.toStdString() + " characters; the field keeps its text");
}

// Whatever changed the field's text (a key, or a text set whole by an assistive tool), a note about
// the text it had no longer holds. A field without one is left alone: a screen reader hears of no
// description that did not change.
void clear_note(QLineEdit& field)
{
    if (!field.toolTip().isEmpty() || !field.accessibleDescription().isEmpty()) {
        field.setToolTip(QString());
        field.setAccessibleDescription(QString());
    }
}

}  // namespace

StartWindow::StartWindow(app::ProgramState& state) : m_state(state)
{
    tk::top_level(*this, QStringLiteral("Color System Transformation"), QSize(630, 500),
                  QPoint(50, 20));
    tk::label(*this, QStringLiteral("Tintora (D65)"), 30, QPoint(190, 10), 18, true)
        ->setObjectName(QStringLiteral("heading"));
    const QString original = QStringLiteral("Original System");
    const QString target = QStringLiteral("Target System");
    tk::label(*this, original, 19, QPoint(20, 60), 14)
        ->setObjectName(QStringLiteral("original_system"));
    m_selection_o =
        radio_group(*this, original, QStringLiteral("selectionO"), 90, m_state.Original_System_No);
    tk::label(*this, target, 19, QPoint(20, 140), 14)
        ->setObjectName(QStringLiteral("target_system"));
    m_selection_t =
        radio_group(*this, target, QStringLiteral("selectionT"), 170, m_state.Target_System_No);
    QPushButton* ok = tk::button(*this, QStringLiteral("OK ?"), QPoint(40, 220));
    ok->setObjectName(QStringLiteral("ok"));
    connect(ok, &QPushButton::clicked, this, &StartWindow::get_system);
    m_selection_o->checkedButton()->setFocus(Qt::OtherFocusReason);  // the keyboard starts here
}

void StartWindow::get_system()
{
    // The two numbers change together, whether or not RUN follows.
    m_state.Original_System_No = selection_or(*m_selection_o, m_state.Original_System_No);
    m_state.Target_System_No = selection_or(*m_selection_t, m_state.Target_System_No);
    remove_parameter_area();
    build_parameter_area();
    // On to the first value, ready to be typed over.
    m_rows[0].field->setFocus(Qt::OtherFocusReason);
    m_rows[0].field->selectAll();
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
        const QString slot = QLatin1String(slot_names[n]);
        row.letter = tk::label(*this, tk::text_of(system.letters[n]) + QStringLiteral(" ="), 5,
                               QPoint(40, y));
        row.letter->setObjectName(slot + QStringLiteral("_label"));
        const std::string_view letter = system.letters[n];
        row.field = tk::field(
            *this, prefill(*lasts[n]), 10, QPoint(85, y), field_name(letter, range),
            [letter](QLineEdit& field) { mark_too_long(field, letter); }, clear_note);
        row.field->setObjectName(slot);
        row.range =
            tk::label(*this, QStringLiteral("( ") + tk::text_of(range) + QStringLiteral(" )"), 12,
                      QPoint(180, y));
        row.range->setObjectName(slot + QStringLiteral("_range"));
        connect(row.field, &QLineEdit::returnPressed, this, &StartWindow::get_parameter);
    }
    m_run = tk::button(*this, QStringLiteral("RUN"), QPoint(40, 430));
    m_run->setObjectName(QStringLiteral("run"));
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
        const std::optional<double> number = text::parse_number(text);
        if (!number) {
            // The fields before this one stay stored; no box, the window stays as it is. The
            // field says what is wrong, too, for a user with no terminal to read.
            report("the " + std::string(system.letters[n]) +
                   " value is not a number: " + text::quote_text(text));
            QLineEdit& field = *m_rows[n].field;
            mark_not_a_number(field);
            field.setFocus(Qt::OtherFocusReason);
            field.selectAll();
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

}  // namespace tintora::windows
