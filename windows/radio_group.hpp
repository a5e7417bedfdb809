#pragma once

#include <QButtonGroup>

class QRadioButton;
class QWidget;

namespace tintora::windows {

// A row of radio buttons that is one Tab stop, as on the desktops: Tab reaches the checked
// button only. The arrow keys check the previous (Left, Up) or the next (Right, Down) button,
// round from the last to the first and back, and take the focus with them. A click checks a
// button as ever.
class RadioGroup : public QButtonGroup {
public:
    explicit RadioGroup(QWidget& window);

    // Adds the next button of the row, with its value.
    void add(QRadioButton& button, int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tintora::windows
