/*
 * Starts from the system's fixed-pitch font and switches its family to Courier New only when the
 * font database lists that family.
 */
#include "gui/FixedPitchFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace kestrin {

QFont FixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontDatabase::families().contains(QStringLiteral("Courier New")))
        font.setFamily(QStringLiteral("Courier New"));
    // The style hint and fixed pitch keep any fallback for the chosen family monospaced.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace kestrin
