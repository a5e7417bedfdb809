#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace tintora::test_support {

// Plays steps against the windows of a running stage, from inside whatever event loop runs:
// each step waits until a visible top-level window with its title exists, then acts on it. A
// step that opens a modal box returns only when the box is gone; the steps after it are played
// from the box's own loop.
// If the steps are not all played within the time limit, it gives up: it records the failure
// and closes every window it sees, so that the stages return and the test can report.
class ScriptedUser {
public:
    using Step = std::function<void(QWidget&)>;

    explicit ScriptedUser(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        m_deadline.start();
        m_limit = limit;
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }

    void then(const QString& title, Step step) { m_steps.push_back({title, std::move(step)}); }

    [[nodiscard]] bool finished() const { return m_steps.empty(); }
    [[nodiscard]] const std::string& failure() const { return m_failure; }

private:
    struct Entry {
        QString title;
        Step step;
    };

    static QWidget* shown_window(const QString& title)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == title) {
                return widget;
            }
        }
        return nullptr;
    }

    void poll()
    {
        if (m_deadline.elapsed() > m_limit.count()) {
            if (m_failure.empty()) {
                m_failure =
                    "gave up waiting for a window titled \"" +
                    (m_steps.empty() ? std::string("?") : m_steps.front().title.toStdString()) +
                    "\"";
            }
            m_steps.clear();
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible()) {
                    widget->close();
                }
            }
            return;
        }
        if (m_steps.empty()) {
            return;
        }
        QWidget* window = shown_window(m_steps.front().title);
        if (window == nullptr) {
            return;
        }
        if (m_step_pending) {
            return;
        }
        // Qt fires no timer while its own timeout is still being handled, so a step runs from a
        // timer of its own: this one then keeps polling inside a modal box's loop.
        m_step_pending = true;
        QTimer::singleShot(
            0, [this, step = std::move(m_steps.front().step), target = QPointer<QWidget>(window)] {
                m_step_pending = false;
                if (target) {
                    step(*target);  // may open a modal box, whose loop plays the next steps
                }
            });
        m_steps.pop_front();
    }

    QTimer m_timer;
    QElapsedTimer m_deadline;
    std::chrono::milliseconds m_limit{};
    std::deque<Entry> m_steps;
    std::string m_failure;
    bool m_step_pending = false;
};

}  // namespace tintora::test_support
