#pragma once

namespace kestrin {

// Mouse messages of the notification-area icon, as the window's mouse-move event carries them
// in its x coordinate.
inline constexpr int TrayLeftButtonUp = 514;
inline constexpr int TrayLeftButtonDoubleClick = 515;
inline constexpr int TrayRightButtonUp = 517;
inline constexpr int TrayMiddleButtonUp = 520;

// Scale mode of a window whose coordinates are pixels already.
inline constexpr int ScaleModePixels = 3;

// The message code held in x: x itself in pixel scale, otherwise x divided by the screen's
// twips per pixel; rounded to the nearest whole number (halves to even).
int TrayMessageCode(double x, int scaleMode, double twipsPerPixel);

// Whether the message opens the pop-up menu: the left or the right button released.
bool TrayMessageOpensMenu(double x, int scaleMode, double twipsPerPixel);

} // namespace kestrin
