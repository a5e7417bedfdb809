#include "app/display.hpp"

#include "app/wayland_probe.hpp"
#include "windows/diagnostic.hpp"

#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace tintora::app {
namespace {

// How long a compositor may take to answer the first round trip; a live one answers at once.
constexpr std::chrono::seconds wayland_deadline{5};

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler passed_on = nullptr;               // the handler before the guard's: Qt's own
std::vector<HeldMessage>* held_messages = nullptr;  // until the platform is up

// Qt's Wayland client reports a broken connection from a thread of its own, while the main
// thread may be writing a message too: one message at a time, so that nothing comes after the
// line that ends the process.
std::mutex one_message_at_a_time;

// The last word of Qt's Wayland client before it ends the process with _exit(1), from whichever
// thread found the connection broken: "The Wayland connection broke. Did the Wayland compositor
// die?" for a hang-up, "The Wayland connection experienced a fatal error: ..." for a protocol
// error or a failed read or write.
bool wayland_connection_lost(QtMsgType type, const QString& text)
{
    return type == QtWarningMsg && text.startsWith(QLatin1StringView("The Wayland connection "));
}

void guard_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard<std::mutex> lock(one_message_at_a_time);
    if (wayland_connection_lost(type, text)) {
        windows::report(lost_display_message);
        std::_Exit(EXIT_FAILURE);
    }
    if (held_messages == nullptr) {
        passed_on(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt found no usable platform; it would abort() next.
        windows::report(no_display_message);
        std::_Exit(EXIT_FAILURE);
    }
    held_messages->push_back(
        {type, QString::fromUtf8(context.category ? context.category : ""), text});
}

void pass_on(const std::vector<HeldMessage>& messages)
{
    for (const HeldMessage& message : messages) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        passed_on(message.type, context, message.text);
    }
}

}  // namespace

bool prepare_display()
{
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    const bool x11_named = !environment("DISPLAY").empty();
    // With no platform named, this Qt tries its Wayland platform first where the session names
    // a compositor, then its X11 one where DISPLAY names a server; both need a display server's
    // address.
    const bool wayland_first = platform.empty() ? !environment("WAYLAND_DISPLAY").empty() ||
                                                      environment("XDG_SESSION_TYPE") == "wayland"
                                                : platform.starts_with("wayland");
    if (platform.empty() && !x11_named && !wayland_first) {
        return false;
    }
    if (!wayland_first) {
        return true;
    }
    // If nothing is there, Qt goes on to the next platform or gives up, and the guard reports
    // that. Something that is there but does not answer as a compositor, or one that lacks what
    // a window needs, would make Qt wait for ever, crash, or end the process without a word.
    switch (probe_wayland(wayland_deadline)) {
    case WaylandProbe::nothing_there:
    case WaylandProbe::compositor:
    case WaylandProbe::answered: return true;
    case WaylandProbe::no_window:
    case WaylandProbe::no_answer: break;
    }
    if (platform.empty() && x11_named) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    return false;
}

DisplayGuard::DisplayGuard()
{
    held_messages = new std::vector<HeldMessage>;
    passed_on = qInstallMessageHandler(guard_message);
}

DisplayGuard::~DisplayGuard()
{
    started();
    qInstallMessageHandler(passed_on);
}

void DisplayGuard::started()
{
    const std::lock_guard<std::mutex> lock(one_message_at_a_time);
    if (held_messages == nullptr) {
        return;
    }
    const std::vector<HeldMessage> messages = std::move(*held_messages);
    delete held_messages;
    held_messages = nullptr;
    pass_on(messages);
}

}  // namespace tintora::app
