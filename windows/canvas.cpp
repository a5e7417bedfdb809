#include "windows/canvas.hpp"

#include <QPainter>
#include <QPalette>

namespace windows {

Canvas::Canvas(QWidget& parent, QPoint pos, QSize size, const QColor& background)
    : QWidget(&parent)
{
    setFocusPolicy(Qt::NoFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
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
    for (const Item& item : m_items) {
        painter.setPen(QPen(item.outline, 0));  // cosmetic: one pixel wide at any scale
        painter.setBrush(item.fill);
        painter.drawPolygon(item.points);
    }
}

}  // namespace windows
