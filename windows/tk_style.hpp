#pragma once

#include <QProxyStyle>

// The look of every widget, set once for the whole application: the windows' colours as
// application palettes, and Fusion with push buttons drawn flat.
namespace tintora::windows::tk {

// Fusion, except that a push button is one flat fill of its palette's Button colour inside a
// one-pixel outline. Fusion paints a gradient instead, and caches its image in QPixmapCache
// under a key that includes the palette: a palette copied into every button of every cycle
// would add images to the cache cycle after cycle.
// Focus: a two-pixel ring in the WindowText colour, whether the focus came by keyboard or not.
// Pressed: the face darkens and the text moves one pixel right and down.
class FlatButtonStyle : public QProxyStyle {
public:
    FlatButtonStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
};

// The application's palettes: labels and radio buttons "#0738db" on "#dafaee" (also the
// windows' background), text fields "#0738db" on "#ffcccc", push buttons "#ff0335" on
// "#8cffa5". One palette per kind of widget, shared by every widget of every cycle.
// Call after QApplication::setStyle, which resets them.
void set_application_palettes();

}  // namespace tintora::windows::tk
