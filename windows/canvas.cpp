#include "windows/canvas.hpp"

#include <QPainter>

namespace tintora::windows {

Canvas::Canvas(QWidget& parent, QPoint pos, QSize size, const QColor& background)
    : QWidget(&parent), m_background(background),
      // A ground in the window's own colour is left to the window: painting it again would change
      // no pixel, but would cover the end of a label that reaches in under the canvas.
      m_paints_ground(background != parent.palette().color(parent.backgroundRole()))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, m_paints_ground);  // then it covers every pixel
    setGeometry(QRect(pos, size));
}

void Canvas::add_polygon(const QPolygon& points, const QColor& fill, const QColor& outline)
{
    m_items.push_back({points, fill, outline});
    update();
}

void Canvas::add_rectangle(QPoint from, QPoint to, const QColor& fill, const QColor& outline)
{
    add_polygon(QPolygon({from, QPoint(to.x(), from.y()), to, QPoint(from.x(), to.y())}), fill,
                outline);
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_paints_ground) {
        painter.fillRect(rect(), m_background);
    }
    for (const Item& item : m_items) {
        painter.setPen(QPen(item.outline, 0));  // cosmetic: one pixel wide at any scale
        painter.setBrush(item.fill);
        painter.drawPolygon(item.points);
    }
}

}  // namespace tintora::windows
