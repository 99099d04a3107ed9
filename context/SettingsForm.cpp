/*
 * Supplies the settings window's field labels, translated at each call, and the form the window
 * shows when no settings file exists.
 */
#include "context/SettingsForm.h"

#include <QCoreApplication>

namespace kestrin {

QString SettingsForm::label(int field)
{
    // The untranslated sources, in the order of the Field enumerators, marked so the translation
    // tools find them; at() throws std::out_of_range for an index outside 0 to 8.
    static const std::array<const char*, FieldCount> Labels{
        QT_TRANSLATE_NOOP("SettingsForm", "Host name"),
        QT_TRANSLATE_NOOP("SettingsForm", "Porta"),
        QT_TRANSLATE_NOOP("SettingsForm", "URI"),
        QT_TRANSLATE_NOOP("SettingsForm", "Account"),
        QT_TRANSLATE_NOOP("SettingsForm", "Password"),
        QT_TRANSLATE_NOOP("SettingsForm", "Hotel ID"),
        QT_TRANSLATE_NOOP("SettingsForm", "Portals ID"),
        QT_TRANSLATE_NOOP("SettingsForm", "Cod. Arr."),
        QT_TRANSLATE_NOOP("SettingsForm", "Cod. Add.")};
    return QCoreApplication::translate("SettingsForm", Labels.at(field));
}

SettingsForm SettingsForm::designDefaults()
{
    // Only host name, port and URI get values; the other six fields stay empty and the check box
    // unchecked.
    SettingsForm form;
    form.fields[HostName] = QStringLiteral("https://inventory.velmora.example/wbservices/");
    form.fields[Port] = QStringLiteral("443");
    form.fields[Uri] = QStringLiteral("/wbservices/");
    return form;
}

} // namespace kestrin
