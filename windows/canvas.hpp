#pragma once

#include <QColor>
#include <QPolygon>
#include <QWidget>

#include <vector>

namespace tintora::windows {

// A drawing area of fixed size in one background colour, holding filled polygons drawn with a
// one-pixel outline and no smoothing, as a Tk canvas draws them. No border, no focus ring. It
// paints its background itself, so that it needs no palette of its own; a background in the
// window's colour it leaves to the window.
class Canvas : public QWidget {
public:
    Canvas(QWidget& parent, QPoint pos, QSize size, const QColor& background);

    void add_polygon(const QPolygon& points, const QColor& fill, const QColor& outline);
    // The rectangle with corners `from` and `to`, both included.
    void add_rectangle(QPoint from, QPoint to, const QColor& fill, const QColor& outline);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Item {
        QPolygon points;
        QColor fill;
        QColor outline;
    };
    QColor m_background;
    bool m_paints_ground;
    std::vector<Item> m_items;
};

}  // namespace tintora::windows
