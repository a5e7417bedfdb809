#include "windows/radio_group.hpp"

#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

namespace tintora::windows {
namespace {

// Only the checked button takes the focus from Tab; the others take it from a click.
void set_tab_stop(QAbstractButton& button, bool checked)
{
    button.setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

// -1 for the previous button, 1 for the next, 0 for a key that does not move the choice.
int step_of(const QKeyEvent& key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return 0;
    }
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: return -1;
    case Qt::Key_Right:
    case Qt::Key_Down: return 1;
    default: return 0;
    }
}

}  // namespace

RadioGroup::RadioGroup(QWidget& window) : QButtonGroup(&window)
{
    setExclusive(true);
    connect(this, &QButtonGroup::buttonToggled,
            [](QAbstractButton* button, bool checked) { set_tab_stop(*button, checked); });
}

void RadioGroup::add(QRadioButton& button, int id)
{
    addButton(&button, id);
    set_tab_stop(button, button.isChecked());
    button.installEventFilter(this);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int step = step_of(*static_cast<QKeyEvent*>(event));
    const QList<QAbstractButton*> row = buttons();
    const auto at = row.indexOf(qobject_cast<QAbstractButton*>(watched));
    if (step == 0 || at < 0) {
        return false;
    }
    QAbstractButton* next = row[(at + step + row.size()) % row.size()];
    next->setChecked(true);
    next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

}  // namespace tintora::windows
