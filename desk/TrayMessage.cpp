/*
 * Recovers the notification icon's mouse message from a coordinate that may have been scaled to
 * twips, and tells which messages open the menu.
 */
#include "desk/TrayMessage.h"

#include <cmath>

namespace kestrin {

int TrayMessageCode(double x, int scaleMode, double twipsPerPixel)
{
    // Example: at 15 twips per pixel, x = 7710 gives 514, the left button released.
    const double pixels = scaleMode == ScaleModePixels ? x : x / twipsPerPixel;
    return int(std::nearbyint(pixels));
}

bool TrayMessageOpensMenu(double x, int scaleMode, double twipsPerPixel)
{
    const int code = TrayMessageCode(x, scaleMode, twipsPerPixel);
    return code == TrayLeftButtonUp || code == TrayRightButtonUp;
}

} // namespace kestrin
